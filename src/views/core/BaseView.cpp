/*
 * Gives views their defaults: empty add and remove hooks and animations that finish at once, so a
 * subclass overrides just what it needs. Closing and builder lookup go through Views with this
 * view as the key.
 */
#include "views/core/BaseView.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "views/core/Views.h"

void BaseView::OnAdd(const ViewArgumentPtr&) {}

void BaseView::OnRemove(const ViewArgumentPtr&) {}

Routine BaseView::AnimAppear()
{
    co_return;
}

Routine BaseView::AnimDisappear()
{
    co_return;
}

void BaseView::SetBlockRayCast(bool block)
{
    SetBlocksRaycasts(this, block);
}

ViewBuilderPtr BaseView::Close(const ViewArgumentPtr& argument)
{
    return Views::Remove(this, argument);
}

void BaseView::CloseDefault()
{
    Close(nullptr);
}

ViewBuilderPtr BaseView::Builder()
{
    return Views::FindBuilder(this);
}

void BaseView::EventRemove(ViewBuilder::Action action)
{
    // Without a builder the action is dropped, not kept for a later opening.
    if (ViewBuilderPtr builder = Builder())
        builder->EventRemove(std::move(action));
}

TweenHandle BaseView::DOFade(float value, float time)
{
    return DoFade(this, value, time);
}
