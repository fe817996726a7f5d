/*
 * Turns effect names and track ids into clips on two audio sources. Awake publishes the component
 * and pushes the volumes; Start then sets the switches from the record and asks for the chosen
 * track. Effects are resolved and played at once, while a track goes through a routine that waits
 * for its bundle before touching the music source. With music on, bgm_ changes only after the
 * track has been handed to the source; with music off it just remembers the id, which ResumeBGM
 * later plays.
 */
#include "services/sound/Sound.h"

#include "database/records/Database.h"
#include "framework/registry/Ref.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"
#include "requests/AssetBundleRequest.h"
#include "services/sound/BGMConfig.h"
#include "services/sound/QtAudioSources.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/SoundData.h"

#include <QDir>

// Qt's sources make no audio object until they first sound, so making them here costs nothing.
Sound::Sound(QQuickItem* parent)
    : Component(parent)
    , bgmSource_(std::make_unique<QtMusicSource>())
    , sfxSource_(std::make_unique<QtEffectSource>())
{}

Sound::~Sound() = default;

SoundData* Sound::Data()
{
    return Database::Find<SoundData>();
}

BGMConfig* Sound::Tracks()
{
    return Database::Find<BGMConfig>();
}

SFXConfig* Sound::Effects()
{
    return Database::Find<SFXConfig>();
}

void Sound::setBgmVolume(float volume)
{
    if (bgmVolume_ == volume)
        return;
    bgmVolume_ = volume;
    if (bgmSource_)
        bgmSource_->SetVolume(volume);
    emit bgmVolumeChanged();
}

void Sound::setSfxVolume(float volume)
{
    if (sfxVolume_ == volume)
        return;
    sfxVolume_ = volume;
    if (sfxSource_)
        sfxSource_->SetVolume(volume);
    emit sfxVolumeChanged();
}

// A null argument keeps the source already there. Settings made on the old source are not carried
// over; Awake and Start put them on the new one.
void Sound::SetSources(std::unique_ptr<AudioSource> bgmSource, std::unique_ptr<AudioSource> sfxSource)
{
    if (bgmSource)
        bgmSource_ = std::move(bgmSource);
    if (sfxSource)
        sfxSource_ = std::move(sfxSource);
}

void Sound::Awake()
{
    Ref::Set<Sound>(this);
    bgmSource_->SetLooping(true);
    bgmSource_->SetVolume(bgmVolume_);
    sfxSource_->SetVolume(sfxVolume_);
}

void Sound::Start()
{
    const SoundData* data = Data();
    if (!data)
        Log::Warning(u"Sound found no SoundData record: effects and music stay off");
    // Without a record both switches are turned off, overriding the sources' enabled default.
    sfxSource_->SetEnabled(data && data->sfx);
    bgmSource_->SetEnabled(data && data->bgm);
    const BGMConfig* tracks = Tracks();
    const BGMConfig::Item* chosen = tracks ? tracks->GetBGM() : nullptr;
    if (chosen)
        PlayBGM(chosen->id);
}

// A relative clip such as "Sounds/a.wav" is joined to the content folder; an absolute path or one
// starting with ':' is used as it stands.
void Sound::PlaySFX(const QString& name)
{
    const SFXConfig* effects = Effects();
    const SFXConfig::Item* effect = effects ? effects->Find(name) : nullptr;
    if (!effect) {
        Log::Warning(u"Sound has no effect named {0}", name);
        return;
    }
    // Clips are files of the built-in content.
    const QString clip = QDir::isAbsolutePath(effect->clip) || effect->clip.startsWith(u':')
        ? effect->clip
        : QDir(DataPaths::ContentFolder()).filePath(effect->clip);
    sfxSource_->PlayOneShot(clip);
}

void Sound::PlayBGM(const QString& bgm)
{
    if (bgm == bgm_)
        return;
    // The record decides here, not the source's own switch.
    const SoundData* data = Data();
    if (data && data->bgm)
        StartRoutine(RoutinePlayBGM(bgm));
    else
        SetBgm(bgm);
}

void Sound::PlayBGM()
{
    const BGMConfig* tracks = Tracks();
    const BGMConfig::Item* chosen = tracks ? tracks->GetBGM() : nullptr;
    PlayBGM(chosen ? chosen->id : QString());
}

void Sound::SetActiveSFX(bool enable)
{
    sfxSource_->SetEnabled(enable);
}

void Sound::SetActiveBGM(bool enable)
{
    // ResumeBGM checks the switch just set, so turning music off ends there, and turning it on
    // loads and starts the remembered track.
    bgmSource_->SetEnabled(enable);
    ResumeBGM();
}

void Sound::ResumeBGM()
{
    if (bgmSource_->IsEnabled() && !bgm_.isEmpty())
        StartRoutine(RoutinePlayBGM(bgm_));
}

void Sound::SetBgm(const QString& bgm)
{
    if (bgm_ == bgm)
        return;
    bgm_ = bgm;
    Log::Info(u"Music track is {0}", bgm);
    emit bgmChanged();
}

// The id is taken by value because the coroutine goes on after its caller has returned, when a
// referenced string could have changed or gone.
Routine Sound::RoutinePlayBGM(QString bgm)
{
    const BGMConfig* tracks = Tracks();
    const BGMConfig::Item* track = tracks ? tracks->Find(bgm) : nullptr;
    if (!track) {
        Log::Warning(u"Sound has no music track {0}", bgm);
        co_return;
    }
    // Copied so that nothing after the wait depends on track, which points into the BGMConfig
    // record.
    const QString uri = track->uri;
    const std::shared_ptr<AssetBundleRequest> request = AssetBundleRequest::Request(uri);
    Routine finished = request->WaitFinish();
    co_await finished;
    const std::shared_ptr<AssetBundle> bundle = request->Bundle();
    if (!bundle) {
        Log::Warning(u"Music track {0} cannot be loaded from {1}: {2}", bgm, uri, request->ErrorMessage());
        co_return;
    }
    const QStringList names = bundle->AllAssetNames();
    if (names.isEmpty()) {
        Log::Warning(u"Music bundle {0} holds no track", uri);
        co_return;
    }
    // The clip is already in memory with its bundle: the player reads it from
    // the bundle's resource path as it plays.
    bgmBundle_ = bundle;
    // Only the bundle's first asset is played; further names in it are ignored.
    bgmSource_->SetClip(bundle->AssetPath(names.front()));
    bgmSource_->Play();
    Log::Info(u"Music plays {0}", bgm);
    // Set last, so a failed lookup or load leaves bgm_ as it was and sends no bgmChanged. On a
    // resume the id is the same and SetBgm returns early.
    SetBgm(bgm);
}
