/*
 * Answers the device's requests for frames by cutting each into steps, gathering a step's music
 * into one buffer and letting the mixer lay the effect voices over it. The game's calls change the
 * same music, position, volumes and voices between requests. Public methods take the mutex
 * themselves, while the private helpers rely on Fill holding it. The mutex is not recursive, so
 * code that holds it must not call a public method.
 */
#include "frontend/sdl/AudioFeed.h"

#include <algorithm>
#include <cstring>

namespace frontend {

AudioFeed::AudioFeed() : gathered_(STREAM_FRAMES * CHANNELS), ahead_(STREAM_FRAMES * CHANNELS) {}

// ---------------------------------------------------------------- the audio thread

void AudioFeed::Fill(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    framesMixed_ += frames;
    // The buffers hold one step, so a request for 5000 frames is mixed as 2048, 2048 and 904.
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(frames - done, STREAM_FRAMES);
        FillStep(out + done * CHANNELS, n);
        done += n;
    }
}

void AudioFeed::FillStep(int16_t* out, size_t frames) {
    // Only the product is clamped: a music volume of 1.5 with the listener at 0.5 gives 0.75.
    const float gain = AudioMixer::Volume(musicVolume_ * listener_);
    const bool music = GatherMusic(frames, gain);
    mixer_.Mix(out, frames, music ? gathered_.data() : nullptr, gain);
}

size_t AudioFeed::ReadMusic(size_t frames, const int16_t*& out) {
    // Needs frame_ below music_.frames, which GatherMusic ensures; past the end this unsigned
    // subtraction would wrap round.
    frames = std::min(frames, music_.frames - frame_);
    if (music_.samples) {
        out = music_.samples + frame_ * CHANNELS;
        return frames;
    }
    // Streamed: served from the last step read from the file, the next step read when it runs out.
    if (frame_ < aheadFirst_ || frame_ >= aheadFirst_ + aheadFrames_) {
        aheadFirst_ = frame_;
        aheadFrames_ =
            music_.source->Read(frame_, std::min(music_.frames - frame_, STREAM_FRAMES), ahead_.data());
        if (aheadFrames_ == 0) return 0;
    }
    out = ahead_.data() + (frame_ - aheadFirst_) * CHANNELS;
    // May be fewer than asked: with frames 0 to 2047 read ahead, 1500 wanted from frame 1500 yield
    // 548, and GatherMusic asks again for the rest.
    return std::min(frames, aheadFirst_ + aheadFrames_ - frame_);
}

bool AudioFeed::GatherMusic(size_t frames, float gain) {
    if (!playing_) return false;
    const bool audible = gain > 0;
    size_t got = 0;
    while (got < frames) {
        // Checked before reading, so music that ends exactly with a step still counts as playing
        // until the next one.
        if (frame_ >= music_.frames) {
            if (!loop_) {
                playing_ = false;
                break;
            }
            frame_ = 0;
        }
        // Muted music keeps its place without being read: only the mixing is skipped.
        const int16_t* from = nullptr;
        const size_t n =
            audible ? ReadMusic(frames - got, from) : std::min(frames - got, music_.frames - frame_);
        if (n == 0) {  // an unreadable file: silence rather than a stuck loop
            playing_ = false;
            break;
        }
        if (audible) std::memcpy(gathered_.data() + got * CHANNELS, from, n * CHANNELS * sizeof(int16_t));
        got += n;
        frame_ += n;
    }
    if (!audible || got == 0) return false;
    // The mixer reads the whole step, so a tail left unfilled would replay samples of an earlier
    // one.
    std::fill(gathered_.begin() + static_cast<std::ptrdiff_t>(got * CHANNELS),
              gathered_.begin() + static_cast<std::ptrdiff_t>(frames * CHANNELS), int16_t{0});
    return true;
}

uint64_t AudioFeed::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

// ---------------------------------------------------------------- the game's thread

void AudioFeed::PlayMusic(Music music, size_t frame, bool loop, float volume) {
    const bool playable =
        music.frames > 0 && (music.samples || music.source) && (loop || frame < music.frames);
    std::lock_guard lock(mutex_);
    // The music let go of is freed when `music` goes, after the lock, not on the audio thread.
    std::swap(music_, music);
    frame_ = playable ? frame : 0;
    loop_ = loop;
    playing_ = playable;
    musicVolume_ = volume;
    // The frames read ahead came from the old source; kept, they would be served for the same
    // positions of the new music.
    aheadFrames_ = 0;
}

void AudioFeed::StopMusic() {
    Music stopped;  // freed after the lock is let go
    std::lock_guard lock(mutex_);
    std::swap(music_, stopped);
    playing_ = false;
    frame_ = 0;
    aheadFrames_ = 0;
}

bool AudioFeed::MusicPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

size_t AudioFeed::MusicFrame() const {
    std::lock_guard lock(mutex_);
    return playing_ ? frame_ : 0;
}

void AudioFeed::SetMusicVolume(float volume) {
    std::lock_guard lock(mutex_);
    musicVolume_ = volume;
}

void AudioFeed::PlayEffect(const int16_t* samples, size_t frames, float volume) {
    std::lock_guard lock(mutex_);
    mixer_.Play(samples, frames, volume);
}

void AudioFeed::StopEffect(const int16_t* samples) {
    // Fill holds this lock while it mixes, so no voice is still reading `samples` on return.
    std::lock_guard lock(mutex_);
    mixer_.Stop(samples);
}

bool AudioFeed::EffectPlaying(const int16_t* samples) const {
    std::lock_guard lock(mutex_);
    return mixer_.Playing(samples);
}

void AudioFeed::SetListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listener_ = AudioMixer::Volume(volume);
    mixer_.SetListenerVolume(listener_);
}

void AudioFeed::Silence() {
    // Called before locking, since StopMusic takes the mutex itself.
    StopMusic();
    std::lock_guard lock(mutex_);
    mixer_.StopAll();
}

}  // namespace frontend
