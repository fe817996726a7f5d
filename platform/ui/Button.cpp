#include "platform/ui/Button.h"

Button::Button(QQuickItem* parent)
    : Selectable(parent)
{}

QMetaObject::Connection Button::AddClickListener(QObject* context, std::function<void()> listener)
{
    return connect(this, &Button::clicked, context ? context : this, std::move(listener));
}

void Button::RemoveClickListener(const QMetaObject::Connection& listener)
{
    disconnect(listener);
}

void Button::OnPointerClick(PointerEvent&)
{
    if (!IsInteractable())
        return;
    emit clicked();
}
