// One synthesised note: oscillator, pitch glide, envelope, filter and placement in the stereo field.
// Sound recipes describe every effect and every instrument of the music with these.
#pragma once
#include <cstdint>

namespace art {

struct Voice {
    enum class Wave { Sine,
                      Triangle,
                      Saw,
                      Square,
                      Noise };
    enum class Filter { None,
                        LowPass,
                        HighPass,
                        BandPass };

    Wave wave = Wave::Sine;
    float freq = 440;         // Hz at the start
    float freqEnd = 0;        // Hz reached after `glide` seconds; 0 keeps the pitch
    float glide = 0;          // seconds of exponential glide; 0 glides over the whole note
    float vibratoRate = 0;    // Hz
    float vibratoDepth = 0;   // semitones
    float detune = 0;         // cents; adds a second, detuned oscillator for a fuller tone
    float pulseWidth = 0.5f;  // square wave duty cycle

    // Phase modulation (bells, electric piano): a sine at freq * fmRatio bends the phase by
    // fmIndex radians, fading with time constant fmDecay seconds (0 = steady).
    float fmRatio = 0, fmIndex = 0, fmDecay = 0;

    // Envelope: rise over `attack`, fall towards `sustain` (0..1) with time constant `decay`,
    // hold until `length` seconds, then fade to exactly zero over `release`.
    float attack = 0.005f, decay = 0.2f, sustain = 0.0f, length = 0.2f, release = 0.05f;

    Filter filter = Filter::None;
    float cutoff = 2000, cutoffEnd = 0;  // Hz; cutoffEnd sweeps the filter over the note
    float resonance = 0.7f;              // 0.5 gentle .. 4 ringing

    float amp = 0.5f;
    float pan = 0;      // -1 left .. 1 right
    uint32_t seed = 1;  // noise

    static float MidiToHz(float note);
    float Duration() const { return length + release; }
};

}  // namespace art
