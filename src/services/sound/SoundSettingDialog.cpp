/*
 * Shows the sound record in two toggles and a recycled track list, and applies each change to both
 * the record and the running Sound. Changes stay in memory until OnRemove saves the record. A tap
 * on an entry goes through OnSelected to Selected, which stores the choice, asks for the track and
 * resets the toggles; entries the list reloads come through OnReload instead. Both ways use the
 * entry's index into displayItems_, so the list's count must match that copy.
 */
#include "services/sound/SoundSettingDialog.h"

#include "database/records/Database.h"
#include "framework/registry/Ref.h"
#include "platform/log/Log.h"
#include "platform/ui/ReloadedEntries.h"
#include "platform/ui/Toggle.h"
#include "services/sound/SoundBgmItem.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundData.h"
#include "views/actions/ViewAnimations.h"

SoundData* SoundSettingDialog::Data()
{
    auto* data = Database::Find<SoundData>();
    if (!data)
        Log::Error(u"The sound settings find no SoundData");
    return data;
}

// Asks GetBGM rather than reading the saved id, so the fallback first track counts as chosen when
// the saved id matches none.
bool SoundSettingDialog::IsChosen(const BGMConfig::Item& track)
{
    const BGMConfig* tracks = Sound::Tracks();
    const BGMConfig::Item* chosen = tracks ? tracks->GetBGM() : nullptr;
    return chosen && chosen->id == track.id;
}

void SoundSettingDialog::setScrollView(RecyclingList* list)
{
    // The entries' toggles reach the dialog through their reloads.
    const auto reloaded = [this](SoundBgmItem* entry) {
        // An entry can be reloaded many times; the unique connection keeps one tap from calling
        // OnSelected more than once.
        connect(entry, &SoundBgmItem::toggled, this, &SoundSettingDialog::OnSelected, Qt::UniqueConnection);
        OnReload(entry);
    };
    if (KeepListReloading<SoundBgmItem>(this, scrollView_, list, reloaded))
        emit partsChanged();
}

void SoundSettingDialog::OnAdd(const ViewArgumentPtr& argument)
{
    BaseView::OnAdd(argument);
    if (const SoundData* data = Data()) {
        if (sfx_)
            sfx_->setIsOn(data->sfx);
        if (bgm_)
            bgm_->setIsOn(data->bgm);
    }
    const BGMConfig* tracks = Sound::Tracks();
    displayItems_ = tracks ? tracks->DisplayItems() : std::vector<BGMConfig::Item>{};
    // The chosen track may be a hidden one: it is shown, but not offered in the list.
    if (const BGMConfig::Item* chosen = tracks ? tracks->GetBGM() : nullptr)
        Selected(*chosen);
    if (!scrollView_)
        return;
    // With the same number of tracks, say 5 and 5, the list is told to reload so its entries are
    // set up afresh; a different number goes in through setCount.
    if (scrollView_->count() == int(displayItems_.size()))
        scrollView_->Reload();
    else
        scrollView_->setCount(int(displayItems_.size()));
}

void SoundSettingDialog::OnRemove(const ViewArgumentPtr& argument)
{
    BaseView::OnRemove(argument);
    if (SoundData* data = Data())
        data->Save();
}

Routine SoundSettingDialog::AnimAppear()
{
    return BaseViewAnimExtension::MoveLeftToCenter(this);
}

Routine SoundSettingDialog::AnimDisappear()
{
    return BaseViewAnimExtension::MoveCenterToRight(this);
}

void SoundSettingDialog::OnBackPressed()
{
    CloseDefault();
}

void SoundSettingDialog::OnChangeSFX()
{
    SoundData* data = Data();
    // A toggle that agrees with the record changes nothing, so setting it from the record, as
    // OnAdd does, has no effect even if this handler runs.
    if (!data || !sfx_ || sfx_->isOn() == data->sfx)
        return;
    data->sfx = sfx_->isOn();
    if (auto* sound = Ref::Find<Sound>())
        sound->SetActiveSFX(data->sfx);
}

void SoundSettingDialog::OnChangeBGM()
{
    SoundData* data = Data();
    if (!data || !bgm_ || bgm_->isOn() == data->bgm)
        return;
    data->bgm = bgm_->isOn();
    if (auto* sound = Ref::Find<Sound>())
        sound->SetActiveBGM(data->bgm);
}

// OnAdd comes here too, so opening the dialog writes the fallback track's id into the record when
// the saved one matches none.
void SoundSettingDialog::Selected(const BGMConfig::Item& item)
{
    if (selectedBGM_)
        selectedBGM_->setProperty("text", item.name);
    // The record must change before UpdateToggles, which reads the choice back from it through
    // IsChosen; otherwise the previous entry would stay on.
    if (SoundData* data = Data())
        data->Select(item.id);
    if (auto* sound = Ref::Find<Sound>())
        sound->PlayBGM(item.id);
    UpdateToggles();
}

void SoundSettingDialog::OnSelected(SoundBgmItem* item)
{
    // The signal comes for both directions, and turning an entry off is not a choice.
    if (!item || !item->On())
        return;
    if (const BGMConfig::Item* track = TrackOf(item))
        Selected(*track);
}

void SoundSettingDialog::OnReload(SoundBgmItem* item)
{
    const BGMConfig::Item* track = TrackOf(item);
    if (!track)
        return;
    item->Setup(*track);
    item->SetSelected(IsChosen(*track));
}

const BGMConfig::Item* SoundSettingDialog::TrackOf(const SoundBgmItem* item) const
{
    const int index = item ? item->index() : -1;
    if (index < 0 || std::size_t(index) >= displayItems_.size())
        return nullptr;
    return &displayItems_[std::size_t(index)];
}

void SoundSettingDialog::UpdateToggles()
{
    if (!scrollView_)
        return;
    for (QQuickItem* item : scrollView_->Items()) {
        auto* entry = qobject_cast<SoundBgmItem*>(item);
        // Items to which the list gives no index are passed over, as are those whose index lies
        // outside displayItems_.
        const BGMConfig::Item* track = entry && scrollView_->IndexOf(item) >= 0 ? TrackOf(entry) : nullptr;
        if (track)
            entry->SetSelected(IsChosen(*track));
    }
}
