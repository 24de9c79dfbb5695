// The game's sound through SDL_mixer. The shared source's music is mixed by us (hooked in as
// SDL_mixer's music), streamed from the clip's baked file a buffer at a time when the clip is in the
// device's format, so it never sits whole in memory; it can start anywhere in the clip and its
// position is counted in frames actually handed to the device. Effects play on mixer channels
// over it, converted once when first played.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace frontend {

class SdlAudio : public engine::AudioBackend {
public:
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
    // Sample frames handed to the device since it opened, music or silence: the device's own
    // clock, which a test can wait on instead of the wall clock.
    uint64_t FramesMixed() const;

private:
    // A clip in the device's own format.
    struct Pcm {
        std::vector<uint8_t> bytes;
        size_t frames = 0;
    };
    struct Cached {
        std::weak_ptr<engine::AudioClip> clip;  // expired: the slot is stale
        std::shared_ptr<const Pcm> pcm;
        Mix_Chunk* chunk = nullptr;  // points into pcm's bytes, for effects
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

    SdlAudio(int rate, uint16_t format, int channels);
    Cached* Find(const engine::AudioClipPtr& clip);
    std::shared_ptr<const Pcm> Convert(const engine::AudioClip& clip) const;
    bool Streams(const engine::AudioClip& clip) const;
    // Copies up to `frames` frames of the music from its current frame to `out`; the count copied.
    size_t ReadMusic(size_t frames, const uint8_t*& out);
    void DropStale();
    void ApplyEffectVolumes();
    int MusicVolume128() const;
    static void MixMusic(void* self, uint8_t* stream, int length);

    const int rate_;
    const uint16_t format_;
    const int channels_;
    const int frameBytes_;
    float listener_ = 1;
    std::vector<float> channelVolume_;  // the volume each effect channel was started with
    std::unordered_map<const engine::AudioClip*, Cached> cache_;
    int playsSinceSweep_ = 0;

    mutable std::mutex mutex_;  // the music state is shared with the audio thread
    Music music_;
    std::vector<int16_t> streamBuffer_;  // one buffer of streamed music, made once
    uint64_t framesMixed_ = 0;  // under mutex_
};

}  // namespace frontend
