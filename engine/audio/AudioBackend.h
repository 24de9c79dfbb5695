// Where sound goes: our mixer on SDL's audio device on a desktop, a recorder in tests. The game's
// one shared source plays music on a channel of its own (position can be read and set); effects
// play over it.
#pragma once
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

struct Time;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` on the music channel at `position` seconds, replacing what played there.
    virtual void PlayMusic(const AudioClipPtr& clip, double position, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicPlaying() const = 0;
    // Seconds into the music clip now playing (0 when none).
    virtual double MusicPosition() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(const AudioClipPtr& clip, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;
};

// The default back end: plays nothing but keeps the music clock in real time, and remembers
// what was asked of it, so headless runs and tests see what the game would have played.
class SimulatedAudio : public AudioBackend {
public:
    struct Call {
        std::string what;  // "music", "stop", "effect", "volume"
        std::string clip;
        double value = 0;
    };

    explicit SimulatedAudio(const Time& time) : time_(time) {}
    void PlayMusic(const AudioClipPtr& clip, double position, bool loop, float volume) override;
    void StopMusic() override;
    bool MusicPlaying() const override;
    double MusicPosition() const override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    float MusicVolume() const { return musicVolume_; }
    void PlayEffect(const AudioClipPtr& clip, float volume) override;
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listenerVolume_; }

    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    void Record(std::string what, const AudioClipPtr& clip, double value);

    const Time& time_;
    AudioClipPtr music_;
    double startedAt_ = 0;
    double startPosition_ = 0;
    bool loop_ = false;
    float listenerVolume_ = 1;
    float musicVolume_ = 1;
    std::vector<Call> calls_;
};

}  // namespace engine
