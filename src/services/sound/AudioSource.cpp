/*
 * Applies the switch, empty-clip and volume rules, then hands what remains to the subclass hooks.
 */
#include "services/sound/AudioSource.h"

void AudioSource::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!enabled_)
        StopAll();
}

void AudioSource::SetVolume(float volume)
{
    if (volume_ == volume)
        return;
    volume_ = volume;
    VolumeChanged();
}

void AudioSource::Play()
{
    if (!enabled_ || clip_.isEmpty())
        return;
    StartClip(clip_);
}

void AudioSource::Stop()
{
    StopAll();
}

void AudioSource::PlayOneShot(const QString& clip, float volumeScale)
{
    if (!enabled_ || clip.isEmpty())
        return;
    // The two volumes multiply: a source at 0.5 and a scale of 0.5 start the effect at 0.25.
    StartOneShot(clip, volume_ * volumeScale);
}
