// The game's sound on SDL's audio device: an AudioFeed of our own mixer's effect voices over the
// shared source's music, played by the device's callback. Music in the device's format is
// streamed from the clip's baked file a step at a time, so it never sits whole in memory; it can
// start anywhere in the clip and its position is counted in frames actually handed to the device.
// Effects (and music in another format) are converted once when first played.
//
// Closing: SDL's close waits out the buffer being played and about two more (33 ms at 512
// frames), so a device nobody reads back is closed on a thread of its own and the game goes on at
// once; the next Open waits for it. A device writing to a file (SDL's disk driver) closes before
// the destructor returns, so the file is whole when it does.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "frontend/sdl/AudioFeed.h"

namespace frontend {

class SdlAudio : public engine::AudioBackend {
public:
    // Frames the device plays per callback: about 11.6 ms, so a tap sounds at once, and what
    // desktop sound servers play without running dry.
    static constexpr int BUFFER_FRAMES = 512;

    // Opens the default audio device; nullptr and a one-line reason when there is none.
    static std::unique_ptr<SdlAudio> Open(std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    // Waits until a device closing in the background is gone (Open does it itself; call it before
    // SDL_Quit, which would close that device a second time).
    static void FinishClosing();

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
    uint64_t FramesMixed() const { return feed_->FramesMixed(); }

private:
    // A clip in the device's own format, interleaved stereo.
    using Pcm = std::vector<int16_t>;
    struct Cached {
        std::weak_ptr<engine::AudioClip> clip;  // expired: the slot is stale
        std::shared_ptr<const Pcm> pcm;
    };

    SdlAudio();
    Cached* Find(const engine::AudioClipPtr& clip);
    std::shared_ptr<const Pcm> Convert(const engine::AudioClip& clip) const;
    bool InDeviceFormat(const engine::AudioClip& clip) const;
    void DropStale();
    // Hands the device (and the feed it plays) to a thread that closes it; without one, closes it here.
    void CloseInBackground();
    static void Callback(void* feed, uint8_t* stream, int length);

    const int rate_ = 44100;
    int bufferFrames_ = BUFFER_FRAMES;
    uint32_t device_ = 0;
    bool closesInBackground_ = true;
    float listener_ = 1;
    std::shared_ptr<AudioFeed> feed_;  // shared with the closing thread when the device closes there
    std::unordered_map<const engine::AudioClip*, Cached> cache_;
    int playsSinceSweep_ = 0;
};

}  // namespace frontend
