/*
 * Hides and shows a canvas group by switching its alpha, interactability and raycast blocking
 * together, so a transparent group cannot take input.
 */
#include "services/ui/InvisibleCanvasGroup.h"

#include "platform/ui/CanvasGroup.h"

void InvisibleCanvasGroup::setCanvasGroup(QQuickItem* group)
{
    if (canvasGroup_ == group)
        return;
    canvasGroup_ = group;
    emit canvasGroupChanged();
}

void InvisibleCanvasGroup::Awake()
{
    if (!canvasGroup_)
        canvasGroup_ = parentItem();
    // Comes after the parent fallback, because Show does nothing without a group.
    Disappear();
}

void InvisibleCanvasGroup::Disappear()
{
    Show(false);
}

void InvisibleCanvasGroup::Appear()
{
    Show(true);
}

void InvisibleCanvasGroup::Show(bool visible)
{
    if (!canvasGroup_)
        return;
    SetCanvasAlpha(canvasGroup_, visible ? 1.0f : 0.0f);
    SetInteractable(canvasGroup_, visible);
    SetBlocksRaycasts(canvasGroup_, visible);
}
