/*
 * Fills one entry of the background list and reports the player's choice. Setup starts
 * RoutinePreview, which keeps the toggle locked until the picture is in place. SetSelect and the
 * player both change the toggle, and OnChangeValue tells the two apart by settingSelect_.
 */
#include "services/background/BackgroundItemView.h"

#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Toggle.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"
#include "services/background/BackgroundItem.h"

#include <utility>

BackgroundItemView::BackgroundItemView(QQuickItem* parent)
    : ListItemWrapper(parent)
{}

void BackgroundItemView::Setup(const BackgroundItem& item)
{
    SetActive(this, true);
    // Without the stop, a slower load of an earlier item could finish last and put its picture
    // over this one.
    if (loading_.IsRunning())
        StopRoutine(loading_);
    loading_ = StartRoutine(RoutinePreview(item.uri));
}

void BackgroundItemView::Invisible()
{
    SetActive(this, false);
}

void BackgroundItemView::SetSelect(bool on)
{
    if (!toggle_)
        return;
    // OnChangeValue reads this flag: a change notified while it is set still updates
    // toggleEnables_ but raises no selectEvent.
    settingSelect_ = true;
    toggle_->setIsOn(on);
    settingSelect_ = false;
}

bool BackgroundItemView::IsOn() const
{
    return toggle_ && toggle_->isOn();
}

void BackgroundItemView::OnChangeValue(bool)
{
    // The toggle's own state, not the notification's, in case another change followed it.
    const bool on = IsOn();
    for (QQuickItem* item : std::as_const(toggleEnables_))
        if (item)
            SetActive(item, on);
    if (!settingSelect_)
        emit selectEvent(this);
}

void BackgroundItemView::SetToggleInteractable(bool interactable)
{
    if (toggle_)
        toggle_->setInteractable(interactable);
}

Routine BackgroundItemView::RoutinePreview(QString uri)
{
    if (preview_)
        SetActive(preview_, false);
    SetToggleInteractable(false);
    const std::shared_ptr<TextureRequest> request
        = TextureRequest::Request(uri, TextureSize::Mid, TextureFormat::ARGB32);
    Routine wait = request->WaitFinish();
    co_await wait;
    // A failed load leaves here with the preview hidden and the toggle still locked.
    if (!request->IsSuccess())
        co_return;
    if (preview_) {
        preview_->SetSprite(request->CreateSprite());
        SetActive(preview_, true);
    }
    SetToggleInteractable(true);
}
