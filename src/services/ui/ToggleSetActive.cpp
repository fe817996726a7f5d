/*
 * Mirrors a toggle's value onto two lists of items, shown and hidden in opposition. Awake makes
 * the connection without applying the current value.
 */
#include "services/ui/ToggleSetActive.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Toggle.h"

void ToggleSetActive::setToggle(Toggle* toggle)
{
    if (toggle_ == toggle)
        return;
    toggle_ = toggle;
    emit toggleChanged();
}

void ToggleSetActive::Awake()
{
    if (!toggle_)
        toggle_ = qobject_cast<Toggle*>(parentItem());
    if (toggle_)
        connect(toggle_, &Toggle::valueChanged, this, &ToggleSetActive::OnChangeValue);
}

void ToggleSetActive::OnChangeValue()
{
    // A toggle that no longer exists counts as off. An item in both lists ends up as the second
    // loop sets it.
    const bool on = toggle_ && toggle_->isOn();
    for (QQuickItem* item : std::as_const(enables))
        if (item)
            SetActive(item, on);
    for (QQuickItem* item : std::as_const(disables))
        if (item)
            SetActive(item, !on);
}
