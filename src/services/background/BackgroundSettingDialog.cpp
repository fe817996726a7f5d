/*
 * Lists the configured pictures and keeps the list, the large preview and the saved record in step
 * with the player's choice. OnAdd sizes and reloads the list, and reloaded entries come back
 * through OnReload, which fills them from the config by index. A toggle switched on leads to
 * OnSelect, which clears the other live entries, loads the large preview and saves the uri. The
 * config is looked up anew at each use, and a missing one gives an empty list.
 */
#include "services/background/BackgroundSettingDialog.h"

#include "database/records/Database.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ReloadedEntries.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"
#include "services/background/BackgroundConfig.h"
#include "services/background/BackgroundData.h"
#include "services/background/BackgroundItemView.h"
#include "services/background/BackgroundView.h"
#include "views/actions/ViewAnimations.h"
#include "views/core/Views.h"

namespace {

const BackgroundConfig* Config()
{
    return Database::Find<BackgroundConfig>();
}

} // namespace

void BackgroundSettingDialog::setScrollView(RecyclingList* list)
{
    // The entries' toggles reach the dialog through their reloads.
    const auto reloaded = [this](BackgroundItemView* entry) {
        // Entries are recycled, so the same one can be reloaded many times; the unique connection
        // keeps one switch of its toggle from reaching OnSelect more than once.
        connect(
            entry, &BackgroundItemView::selectEvent, this, &BackgroundSettingDialog::OnSelect, Qt::UniqueConnection);
        OnReload(entry);
    };
    if (KeepListReloading<BackgroundItemView>(this, scrollView_, list, reloaded))
        emit scrollViewChanged();
}

void BackgroundSettingDialog::OnAdd(const ViewArgumentPtr& argument)
{
    BaseView::OnAdd(argument);
    const BackgroundConfig* config = Config();
    if (scrollView_) {
        scrollView_->setCount(config ? config->count() : 0);
        scrollView_->Reload();
    }
    if (const BackgroundItem* selected = config ? config->ItemSelected() : nullptr)
        StartPreview(selected->uri);
}

void BackgroundSettingDialog::OnRemove(const ViewArgumentPtr& argument)
{
    BaseView::OnRemove(argument);
    if (auto* background = Views::FindView<BackgroundView>())
        background->Setup();
}

Routine BackgroundSettingDialog::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine BackgroundSettingDialog::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

void BackgroundSettingDialog::OnBackPressed()
{
    CloseDefault();
}

void BackgroundSettingDialog::OnReload(BackgroundItemView* item)
{
    const BackgroundConfig* config = Config();
    const BackgroundItem* shown = config ? config->GetAt(item->index()) : nullptr;
    if (!shown) {
        item->Invisible();
        return;
    }
    item->Setup(*shown);
    // The match is by address, not by uri: the entry is marked only when GetAt and ItemSelected
    // return the same item. The call is made for unselected items too, so a recycled entry loses
    // the mark of its former item.
    item->SetSelect(shown == config->ItemSelected());
}

void BackgroundSettingDialog::OnSelect(BackgroundItemView* item)
{
    if (!item->IsOn())
        return;
    const BackgroundConfig* config = Config();
    const BackgroundItem* chosen = config ? config->GetAt(item->index()) : nullptr;
    auto* data = Database::Find<BackgroundData>();
    // Checked before the other toggles, the preview and the record are touched, so a missing item
    // or record changes none of them.
    if (!chosen || !data)
        return;
    // One choice at a time: the entries' toggles exclude each other.
    if (scrollView_)
        for (QQuickItem* live : scrollView_->Items())
            if (auto* other = qobject_cast<BackgroundItemView*>(live); other && other != item)
                other->SetSelect(false);
    StartPreview(chosen->uri);
    data->Selected(chosen->uri);
}

void BackgroundSettingDialog::StartPreview(const QString& uri)
{
    // Only the latest choice may reach the preview, however the loads finish.
    if (previewing_.IsRunning())
        StopRoutine(previewing_);
    previewing_ = StartRoutine(RoutinePreview(uri));
}

Routine BackgroundSettingDialog::RoutinePreview(QString uri)
{
    const std::shared_ptr<TextureRequest> request
        = TextureRequest::Request(uri, TextureSize::Mid, TextureFormat::ARGB32);
    Routine wait = request->WaitFinish();
    co_await wait;
    // The preview item may have been destroyed while the load was awaited; its QPointer then reads
    // as null, so it is tested after the wait.
    if (!request->IsSuccess() || !preview_)
        co_return;
    preview_->SetSprite(request->CreateSprite());
    SetActive(preview_, true);
}
