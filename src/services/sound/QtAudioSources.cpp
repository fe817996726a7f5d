/*
 * Plays clips through Qt's audio objects, which are created on the first play that finds an output
 * and then reused. Music goes through one player whose loop mode and volume are set again at every
 * start. Effects go through a fixed set of voices per clip, kept in a map under the clip's path
 * and taken in turn. Both ask for an output first and turn the clip into a URL the same way.
 */
#include "services/sound/QtAudioSources.h"

#include "platform/log/Log.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSoundEffect>

#include <atomic>

namespace {
// Shared by both kinds of source; the atomic exchange lets a single caller log even if several
// threads ask at once.
std::atomic<bool> warnedNoOutput = false;
} // namespace

bool QtAudio::HasOutput()
{
    if (!QMediaDevices::audioOutputs().isEmpty())
        return true;
    // Every play asks again (an output may appear), but the warning is said once.
    if (!warnedNoOutput.exchange(true))
        Log::Warning(u"No audio output on this machine: the game plays no sound");
    return false;
}

bool QtAudio::HasWarned()
{
    return warnedNoOutput.load();
}

// ":/a.wav" becomes "qrc:/a.wav", a clip already in "qrc:" form passes unchanged, and anything
// else is taken as a local file path.
QUrl QtAudio::ClipUrl(const QString& clip)
{
    if (clip.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + clip);
    if (clip.startsWith(QLatin1String("qrc:")))
        return QUrl(clip);
    return QUrl::fromLocalFile(clip);
}

QtMusicSource::QtMusicSource() = default;

QtMusicSource::~QtMusicSource()
{
    // The player refers to its output: let it go first.
    player_.reset();
    output_.reset();
}

void QtMusicSource::StartClip(const QString& clip)
{
    if (!QtAudio::HasOutput())
        return;
    if (!player_) {
        output_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(output_.get());
        QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
            [](QMediaPlayer::Error, const QString& message) { Log::Warning(u"Music cannot play: {0}", message); });
    }
    // Volume and looping may have changed while no player existed, and a looping change is not
    // announced to this class at all, so both are applied at each start.
    output_->setVolume(Volume());
    player_->setLoops(IsLooping() ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    const QUrl url = QtAudio::ClipUrl(clip);
    if (player_->source() == url)
        player_->stop(); // back to the beginning
    else
        player_->setSource(url);
    player_->play();
}

void QtMusicSource::StopAll()
{
    if (player_)
        player_->stop();
}

void QtMusicSource::StartOneShot(const QString&, float)
{
    // Music plays one clip at a time; the service plays effects on its effect source.
}

void QtMusicSource::VolumeChanged()
{
    if (output_)
        output_->setVolume(Volume());
}

QtEffectSource::QtEffectSource() = default;
QtEffectSource::~QtEffectSource() = default;

void QtEffectSource::StartClip(const QString& clip)
{
    StartOneShot(clip, Volume());
}

void QtEffectSource::StopAll()
{
    for (const auto& voices : std::as_const(voices_))
        for (const auto& effect : voices->effects)
            effect->stop();
}

void QtEffectSource::StartOneShot(const QString& clip, float volume)
{
    if (!QtAudio::HasOutput())
        return;
    std::shared_ptr<Voices>& voices = voices_[clip];
    if (!voices) {
        voices = std::make_shared<Voices>();
        const QUrl url = QtAudio::ClipUrl(clip);
        for (int i = 0; i < kVoicesPerClip; ++i) {
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(url);
            voices->effects.push_back(std::move(effect));
        }
    }
    // The next voice that is silent; when all sound, the one started longest ago.
    const int count = int(voices->effects.size());
    // With next at 2 and four voices the search goes 2, 3, 0, 1. If voice 3 is the first silent
    // one it is used and next becomes 0; if none is silent, chosen stays 2.
    int chosen = voices->next;
    for (int i = 0; i < count; ++i) {
        const int candidate = (voices->next + i) % count;
        if (!voices->effects[std::size_t(candidate)]->isPlaying()) {
            chosen = candidate;
            break;
        }
    }
    voices->next = (chosen + 1) % count;
    QSoundEffect& effect = *voices->effects[std::size_t(chosen)];
    effect.setVolume(volume);
    if (effect.isPlaying())
        effect.stop();
    effect.play();
}
