/*
 * Keeps an on/off state that clicks and code both change through setIsOn, which emits valueChanged
 * after storing the new value.
 */
#include "platform/ui/Toggle.h"

Toggle::Toggle(QQuickItem* parent)
    : Selectable(parent)
{}

void Toggle::setIsOn(bool on)
{
    // Setting the current value again notifies nobody.
    if (isOn_ == on)
        return;
    isOn_ = on;
    emit valueChanged(isOn_);
}

QMetaObject::Connection Toggle::AddValueChangedListener(QObject* context, std::function<void(bool)> listener)
{
    return connect(this, &Toggle::valueChanged, context ? context : this, std::move(listener));
}

void Toggle::RemoveValueChangedListener(const QMetaObject::Connection& listener)
{
    disconnect(listener);
}

void Toggle::OnPointerClick(PointerEvent&)
{
    if (!IsInteractable())
        return;
    setIsOn(!isOn_);
}
