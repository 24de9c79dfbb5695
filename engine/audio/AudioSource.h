// A sound source on a scene object. The game has one shared source: its clip plays on the music
// channel (with a position that can be read and set), and one-shot effects play over it.
#pragma once
#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip; setting it while playing jumps there, before Play it is where Play starts.
    double time() const;
    void SetTime(double seconds);
    void PlayOneShot(const AudioClipPtr& effect, float volumeScale = 1);

    void Awake() override;

private:
    double startAt_ = 0;
    bool playing_ = false;
};

// The listener's overall volume (0 mutes everything).
struct AudioListener {
    static void SetVolume(float volume);
    static float Volume();
};

}  // namespace engine
