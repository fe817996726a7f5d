/*
 * Turns an accepted pointer click into clicked() and remembers the connections made through
 * AddClickListener, so they can be removed together without touching other connections to the
 * signal.
 */
#include "platform/ui/Button.h"

Button::Button(QQuickItem* parent)
    : Selectable(parent)
{}

QMetaObject::Connection Button::AddClickListener(QObject* context, std::function<void()> listener)
{
    // Listeners whose context has gone are dropped here, so the list stays short.
    std::erase_if(listeners_, [](const QMetaObject::Connection& c) { return !c; });
    listeners_.push_back(connect(this, &Button::clicked, context ? context : this, std::move(listener)));
    return listeners_.back();
}

void Button::RemoveClickListener(const QMetaObject::Connection& listener)
{
    disconnect(listener);
    // Copies of a connection share its state, so the stored one now tests false and is dropped.
    std::erase_if(listeners_, [](const QMetaObject::Connection& c) { return !c; });
}

void Button::RemoveAllClickListeners()
{
    for (const QMetaObject::Connection& listener : listeners_)
        disconnect(listener);
    listeners_.clear();
}

void Button::OnPointerClick(PointerEvent&)
{
    if (!IsInteractable())
        return;
    emit clicked();
}
