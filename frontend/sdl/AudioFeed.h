// What the sound device plays, shared between the game's thread and the audio thread under one
// lock: the mixer's effect voices and the music, which is read from memory or streamed from its
// file a step at a time and counted in frames actually handed out, so its position is exact.
// Fill, on the audio thread, never allocates, frees or opens a file: whatever the game lets go of
// is freed on the game's thread. It outlives its SdlAudio while the device closes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/AudioClip.h"
#include "frontend/sdl/AudioMixer.h"

namespace frontend {

class AudioFeed {
public:
    static constexpr int CHANNELS = AudioMixer::CHANNELS;
    static constexpr size_t STREAM_FRAMES = 2048;  // streamed music read from its file at a time

    // Music in the device's format: `samples` in memory, or else read from `source` (its check
    // begun, so it reads as silence until the file is known good); `keep` holds whichever it is
    // alive while it plays.
    struct Music {
        const int16_t* samples = nullptr;
        const engine::SampleSource* source = nullptr;
        size_t frames = 0;
        std::shared_ptr<const void> keep;
    };

    AudioFeed();
    AudioFeed(const AudioFeed&) = delete;
    AudioFeed& operator=(const AudioFeed&) = delete;

    // The audio thread: the next `frames` frames, 16-bit stereo.
    void Fill(int16_t* out, size_t frames);
    uint64_t FramesMixed() const;

    // Replaces the music, from `frame` on (the caller keeps it within the music).
    void PlayMusic(Music music, size_t frame, bool loop, float volume);
    void StopMusic();
    bool MusicPlaying() const;
    // The next frame of the music to be handed out; 0 when none plays.
    size_t MusicFrame() const;
    void SetMusicVolume(float volume);

    void PlayEffect(const int16_t* samples, size_t frames, float volume);
    // Silences every effect playing `samples`, so the caller may free them.
    void StopEffect(const int16_t* samples);
    bool EffectPlaying(const int16_t* samples) const;
    // Scales the effects and the music alike.
    void SetListenerVolume(float volume);

    // Stops every effect and the music (let go of here): from now on the feed hands out silence.
    void Silence();

private:
    // Points `out` at up to `frames` frames of the music from its current frame; the count there.
    size_t ReadMusic(size_t frames, const int16_t*& out);
    // Gathers `frames` frames of the music into gathered_; false when there is nothing to hear.
    bool GatherMusic(size_t frames, float gain);
    void FillStep(int16_t* out, size_t frames);

    mutable std::mutex mutex_;
    AudioMixer mixer_;
    Music music_;
    size_t frame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    float musicVolume_ = 1;
    float listener_ = 1;
    std::vector<int16_t> gathered_;  // one step of music as it goes to the mixer, made once
    std::vector<int16_t> ahead_;     // one step of streamed music read from its file, made once
    size_t aheadFirst_ = 0, aheadFrames_ = 0;
    uint64_t framesMixed_ = 0;
};

}  // namespace frontend
