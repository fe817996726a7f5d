#pragma once

#include "platform/component/Component.h"
#include "services/sound/AudioSource.h"

#include <QString>

#include <memory>

class AssetBundle;
class BGMConfig;
class SFXConfig;
class SoundData;

// The game's sound: effects by name (SFXConfig) on the effect source, and one
// music track at a time (BGMConfig), each loaded from its own asset bundle
// through the content requests, on the music source. The player's switches and
// chosen track are the SoundData record. Lives for the whole run on a
// persistent object and registers itself in Ref when it wakes.
class Sound : public Component {
    Q_OBJECT
    QML_ELEMENT
    // The id of the track last started, or remembered while music is off.
    Q_PROPERTY(QString bgm READ bgm NOTIFY bgmChanged FINAL)
    Q_PROPERTY(float bgmVolume READ bgmVolume WRITE setBgmVolume NOTIFY bgmVolumeChanged FINAL)
    Q_PROPERTY(float sfxVolume READ sfxVolume WRITE setSfxVolume NOTIFY sfxVolumeChanged FINAL)

public:
    explicit Sound(QQuickItem* parent = nullptr);
    ~Sound() override;

    const QString& bgm() const { return bgm_; }
    float bgmVolume() const { return bgmVolume_; }
    void setBgmVolume(float volume);
    float sfxVolume() const { return sfxVolume_; }
    void setSfxVolume(float volume);

    // Replaces the sources on Qt's audio objects (tests record what would sound); call before the component wakes.
    void SetSources(std::unique_ptr<AudioSource> bgmSource, std::unique_ptr<AudioSource> sfxSource);
    AudioSource* BgmSource() const { return bgmSource_.get(); }
    AudioSource* SfxSource() const { return sfxSource_.get(); }

    // Plays the named effect once over any other; an unknown name plays nothing.
    Q_INVOKABLE void PlaySFX(const QString& name);
    // Switches to the track `bgm` (nothing if it is current); while music is off only remembers it.
    Q_INVOKABLE void PlayBGM(const QString& bgm);
    // Back to the player's chosen track.
    Q_INVOKABLE void PlayBGM();
    Q_INVOKABLE void SetActiveSFX(bool enable);
    // Turning music off stops it; turning it on starts the current track from its beginning.
    Q_INVOKABLE void SetActiveBGM(bool enable);
    // Starts the current track again from its beginning, if music is on.
    Q_INVOKABLE void ResumeBGM();

    // The records in force, found on every use; nothing when the database has none.
    static SoundData* Data();
    static BGMConfig* Tracks();
    static SFXConfig* Effects();

signals:
    void bgmChanged();
    void bgmVolumeChanged();
    void sfxVolumeChanged();

protected:
    void Awake() override;
    void Start() override;

private:
    Routine RoutinePlayBGM(QString bgm);
    void SetBgm(const QString& bgm);

    std::unique_ptr<AudioSource> bgmSource_;
    std::unique_ptr<AudioSource> sfxSource_;
    // The bundle of the clip in the music source, kept while it plays from it.
    std::shared_ptr<AssetBundle> bgmBundle_;
    QString bgm_;
    float bgmVolume_ = 1.0f;
    float sfxVolume_ = 1.0f;
};
