/*
 * Holds a control's own click switch and combines it with the enabled and active states when asked
 * whether clicks count.
 */
#include "platform/ui/Selectable.h"

Selectable::Selectable(QQuickItem* parent)
    : Component(parent)
{}

void Selectable::setInteractable(bool interactable)
{
    if (interactable_ == interactable)
        return;
    interactable_ = interactable;
    emit interactableChanged();
}

bool Selectable::IsInteractable() const
{
    return interactable_ && isEnabled() && IsActive();
}
