/*
 * Forwards playback to the world's audio back end and keeps a start position while nothing plays.
 * The playing flag records only that this source asked for music; the back end knows when a clip
 * has run out, so a source counts as playing only when both agree.
 */
#include "engine/audio/AudioSource.h"

#include "engine/World.h"
#include "engine/audio/AudioBackend.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    world().audio().PlayMusic(clip, startAt_, loop, volume);
    // The stored start serves once: after SetTime(12), Play begins at 12 and the next Play at 0.
    startAt_ = 0;
    playing_ = true;
}

void AudioSource::Stop() {
    if (playing_) world().audio().StopMusic();
    playing_ = false;
    startAt_ = 0;
}

bool AudioSource::isPlaying() const { return playing_ && world().audio().MusicPlaying(); }

double AudioSource::time() const { return isPlaying() ? world().audio().MusicPosition() : startAt_; }

void AudioSource::SetTime(double seconds) {
    if (seconds < 0) seconds = 0;
    if (isPlaying()) {
        world().audio().PlayMusic(clip, seconds, loop, volume);
        return;
    }
    startAt_ = seconds;
}

void AudioSource::PlayOneShot(const AudioClipPtr& effect, float volumeScale) {
    if (effect) world().audio().PlayEffect(effect, volume * volumeScale);
}

void AudioListener::SetVolume(float volume) {
    if (World* w = World::Current()) w->audio().SetListenerVolume(volume);
}

float AudioListener::Volume() {
    World* w = World::Current();
    return w ? w->audio().ListenerVolume() : 1;
}

}  // namespace engine
