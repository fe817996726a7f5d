#pragma once

#include <QString>

// One audio source of the sound service: music (one clip at a time, started
// from its beginning) or effects (overlapping one-shot plays). The switches
// and the clip live here; a subclass only makes the sound, so the service's
// rules are the same with Qt's audio objects and with a test's recorder.
// A disabled source plays nothing, and disabling it stops what it plays.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // The clip Play() starts: a resource path (":/bundles/1/track.wav") or a file path.
    const QString& Clip() const { return clip_; }
    void SetClip(const QString& clip) { clip_ = clip; }

    bool IsLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);

    // Starts the clip from its beginning; nothing when disabled or without a clip.
    void Play();
    void Stop();
    // Plays `clip` once over whatever sounds, leaving the source's clip as it is;
    // nothing when disabled.
    void PlayOneShot(const QString& clip, float volumeScale = 1.0f);

protected:
    virtual void StartClip(const QString& clip) = 0;
    virtual void StopAll() = 0;
    virtual void StartOneShot(const QString& clip, float volume) = 0;
    virtual void VolumeChanged() {}

private:
    bool enabled_ = true;
    bool looping_ = false;
    float volume_ = 1.0f;
    QString clip_;
};
