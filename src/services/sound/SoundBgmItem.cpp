#include "services/sound/SoundBgmItem.h"

#include "platform/scene/Transform.h"
#include "platform/ui/Toggle.h"
#include "requests/DownloadBundleRequest.h"
#include "requests/LoadFileRequest.h"
#include "services/sound/TrackFile.h"

SoundBgmItem::SoundBgmItem(QQuickItem* parent)
    : ListItemWrapper(parent)
{}

void SoundBgmItem::setToggle(Toggle* toggle)
{
    if (toggle_ == toggle)
        return;
    if (toggle_)
        toggle_->RemoveValueChangedListener(toggleListener_);
    toggle_ = toggle;
    if (toggle_)
        toggleListener_ = toggle_->AddValueChangedListener(this, [this](bool) {
            UpdateInteractable();
            if (!settingToggle_)
                emit toggled(this);
        });
    UpdateInteractable();
    emit partsChanged();
}

void SoundBgmItem::Setup(const BGMConfig::Item& config)
{
    if (nameLabel_)
        nameLabel_->setProperty("text", config.name);
    // A recycled entry forgets the track it showed before.
    StopRoutine(fetching_);
    fetching_ = StartRoutine(RoutineFetch(config.uri));
}

void SoundBgmItem::SetSelected(bool selected)
{
    if (!toggle_)
        return;
    settingToggle_ = true;
    // A track that cannot be had is never shown as chosen.
    toggle_->setIsOn(selected && state_ != State::Failed);
    settingToggle_ = false;
}

bool SoundBgmItem::On() const
{
    return toggle_ && toggle_->isOn();
}

Routine SoundBgmItem::RoutineFetch(QString uri)
{
    ShowState(State::Fetching);
    const std::shared_ptr<LoadFileRequest> local = LoadFileRequest::Make(uri);
    Routine read = local->WaitFinish();
    co_await read;
    if (const std::optional<QByteArray> bytes = local->Bytes()) {
        if (TrackFile::Opens(*bytes)) {
            ShowState(State::Ready);
            co_return;
        }
        // A damaged file must not look ready on every later opening.
        TrackFile::Discard(uri);
    }
    const std::shared_ptr<DownloadBundleRequest> download = DownloadBundleRequest::Make(uri);
    Routine fetched = download->WaitFinish();
    co_await fetched;
    if (!download->IsSuccess()) {
        ShowState(State::Failed);
        co_return;
    }
    // The earlier read found nothing; the music's own read must find the file now there.
    TrackFile::ForgetReads(uri);
    ShowState(State::Ready);
}

void SoundBgmItem::ShowState(State state)
{
    state_ = state;
    if (downloading_)
        SetActive(downloading_, state == State::Fetching);
    if (downloadFailed_)
        SetActive(downloadFailed_, state == State::Failed);
    if (state == State::Failed)
        SetSelected(false);
    UpdateInteractable();
}

void SoundBgmItem::UpdateInteractable()
{
    // The chosen entry takes no taps: the choice moves only by choosing another.
    if (toggle_)
        toggle_->setInteractable(state_ == State::Ready && !toggle_->isOn());
}
