// The game's sound on SDL's audio device, mixed by our own AudioMixer in the device's callback.
// The shared source's music is streamed from the clip's baked file a buffer at a time when the
// clip is in the device's format, so it never sits whole in memory; it can start anywhere in the
// clip and its position is counted in frames actually handed to the device. Effects play on the
// mixer's voices over it, converted once when first played. Nothing on the audio thread allocates,
// frees or opens a file.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "frontend/sdl/AudioMixer.h"

namespace frontend {

class SdlAudio : public engine::AudioBackend {
public:
    // Frames the device plays per callback: about 11.6 ms, so a tap sounds at once, and what
    // desktop sound servers play without running dry.
    static constexpr int kBufferFrames = 512;
    static constexpr int kStreamFrames = 2048;  // music read from its file at a time

    // Opens the default audio device; nullptr and a one-line reason when there is none.
    static std::unique_ptr<SdlAudio> Open(std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void PlayMusic(const engine::AudioClipPtr& clip, double position, bool loop, float volume) override;
    void StopMusic() override;
    bool MusicPlaying() const override;
    double MusicPosition() const override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(const engine::AudioClipPtr& clip, float volume) override;
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listener_; }

    int sampleRate() const { return rate_; }
    int bufferFrames() const { return bufferFrames_; }
    // Sample frames handed to the device since it opened, music or silence: the device's own
    // clock, which a test can wait on instead of the wall clock.
    uint64_t FramesMixed() const;

private:
    // A clip in the device's own format.
    struct Pcm {
        std::vector<int16_t> samples;
        size_t frames = 0;
    };
    struct Cached {
        std::weak_ptr<engine::AudioClip> clip;  // expired: the slot is stale
        std::shared_ptr<const Pcm> pcm;
    };
    struct Music {
        engine::AudioClipPtr clip;       // streamed from its samples or its source, as it is
        std::shared_ptr<const Pcm> pcm;  // or converted whole, when not in the device's format
        size_t frames = 0;
        size_t frame = 0;
        bool loop = false;
        bool playing = false;
        float volume = 1;
    };

    SdlAudio();
    Cached* Find(const engine::AudioClipPtr& clip);
    std::shared_ptr<const Pcm> Convert(const engine::AudioClip& clip) const;
    bool InDeviceFormat(const engine::AudioClip& clip) const;
    void DropStale();
    // Points `out` at up to `frames` frames of the music from its current frame; the count there.
    size_t ReadMusic(size_t frames, const int16_t*& out);
    // Gathers `frames` frames of music into music_ buffer; false when none plays or it is muted.
    bool GatherMusic(size_t frames, float gain);
    void Fill(int16_t* out, size_t frames);
    static void Callback(void* self, uint8_t* stream, int length);

    const int rate_ = 44100;
    int bufferFrames_ = kBufferFrames;
    uint32_t device_ = 0;
    float listener_ = 1;
    std::unordered_map<const engine::AudioClip*, Cached> cache_;
    int playsSinceSweep_ = 0;

    mutable std::mutex mutex_;  // everything below is shared with the audio thread
    AudioMixer mixer_;
    Music music_;
    std::vector<int16_t> gathered_;  // one step of music as it goes to the mixer, made once
    std::vector<int16_t> ahead_;     // one step of streamed music read from its file, made once
    size_t aheadFirst_ = 0, aheadFrames_ = 0;
    uint64_t framesMixed_ = 0;
};

}  // namespace frontend
