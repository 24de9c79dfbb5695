// A stereo mix that sound recipes play voices into, with an echo, turned into a 16-bit engine clip.
// A looping mix wraps notes that run past its end round to its start, so the loop point is seamless.
#pragma once
#include <string>
#include <vector>

#include "art/Voice.h"
#include "engine/AudioClip.h"

namespace art {

class Synth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // A mix `frames` long; `loop` wraps notes and echoes round the end.
    Synth(int frames, bool loop);
    static Synth ForSeconds(double seconds) { return Synth(static_cast<int>(seconds * SAMPLE_RATE + 0.5), false); }

    void Play(const Voice& voice, double atSeconds);
    // Adds `cycle` over and over from the start: a repeating part rendered once.
    void AddTiled(const Synth& cycle);
    // Ping-pong echo: each repeat `delay` seconds later, `feedback` as loud, mixed in at `mix`.
    void Echo(double delay, float feedback, float mix);

    // The finished clip, scaled so its loudest sample is `peak` (0..1 of full scale). One-shot
    // sounds get a short fade at both ends so they never click.
    engine::AudioClipPtr ToClip(const std::string& name, float peak) const;

    int frames() const { return frames_; }
    double seconds() const { return static_cast<double>(frames_) / SAMPLE_RATE; }

private:
    // Adds a rendered voice into both channels from `start`, wrapping round the end of a loop.
    void Mix(const float* mono, long count, long start, float gainL, float gainR);

    int frames_;
    bool loop_;
    std::vector<float> left_, right_;
    std::vector<float> scratch_;  // one voice at a time, reused
};

}  // namespace art
