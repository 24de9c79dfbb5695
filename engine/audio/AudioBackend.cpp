/*
 * The music channel is held as a clip with the time and position it started from; whether it plays
 * and how far in it is are worked out from the unscaled clock when asked, so nothing needs a call
 * per frame. Each request is also logged.
 */
#include "engine/audio/AudioBackend.h"

#include <cmath>

#include "engine/Time.h"

namespace engine {

void SimulatedAudio::Record(std::string what, const AudioClipPtr& clip, double value) {
    if (calls_.size() > 10000) calls_.erase(calls_.begin(), calls_.begin() + 5000);  // long runs stay bounded
    calls_.push_back({std::move(what), clip ? clip->name : std::string{}, value});
}

void SimulatedAudio::PlayMusic(const AudioClipPtr& clip, double position, bool loop, float) {
    music_ = clip;
    startedAt_ = time_.unscaledTime;
    startPosition_ = position;
    loop_ = loop;
    Record("music", clip, position);
}

void SimulatedAudio::StopMusic() {
    music_.reset();
    Record("stop", nullptr, 0);
}

bool SimulatedAudio::MusicPlaying() const {
    if (!music_) return false;
    return loop_ || startPosition_ + (time_.unscaledTime - startedAt_) < music_->Length();
}

double SimulatedAudio::MusicPosition() const {
    if (!music_) return 0;
    const double length = music_->Length();
    const double p = startPosition_ + (time_.unscaledTime - startedAt_);
    if (length <= 0) return 0;
    // A 10 second clip started at 8 and read 5 seconds later stands at 13: looping wraps that to
    // 3, otherwise it has ended and reads 0.
    if (loop_) return std::fmod(p, length);
    return p < length ? p : 0;
}

void SimulatedAudio::PlayEffect(const AudioClipPtr& clip, float volume) { Record("effect", clip, volume); }

void SimulatedAudio::SetListenerVolume(float volume) {
    listenerVolume_ = volume;
    Record("volume", nullptr, volume);
}

}  // namespace engine
