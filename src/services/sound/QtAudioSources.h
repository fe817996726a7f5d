#pragma once

#include "services/sound/AudioSource.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class QAudioOutput;
class QMediaPlayer;
class QSoundEffect;

// Qt's audio objects behind the service's sources. Both make no sound, and
// create no audio object, while the machine has no audio output; the first
// time that happens in a run one warning is logged.
namespace QtAudio {
// Whether the machine has an audio output now (warns once per run when not).
bool HasOutput();
// Whether the run has already warned that there is no audio output.
bool HasWarned();
// The URL Qt's audio objects read a clip from: "qrc:" for resource paths.
QUrl ClipUrl(const QString& clip);
} // namespace QtAudio

// Music: one QMediaPlayer with its audio output; the clip is streamed.
class QtMusicSource : public AudioSource {
public:
    QtMusicSource();
    ~QtMusicSource() override;

protected:
    void StartClip(const QString& clip) override;
    void StopAll() override;
    void StartOneShot(const QString& clip, float volume) override;
    void VolumeChanged() override;

private:
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QMediaPlayer> player_;
};

// Effects: a few QSoundEffect objects per clip, so the same effect overlaps
// itself (one QSoundEffect restarts when played again).
class QtEffectSource : public AudioSource {
public:
    static constexpr int kVoicesPerClip = 4;

    QtEffectSource();
    ~QtEffectSource() override;

protected:
    void StartClip(const QString& clip) override;
    void StopAll() override;
    void StartOneShot(const QString& clip, float volume) override;

private:
    struct Voices {
        std::vector<std::unique_ptr<QSoundEffect>> effects;
        int next = 0;
    };
    QHash<QString, std::shared_ptr<Voices>> voices_;
};
