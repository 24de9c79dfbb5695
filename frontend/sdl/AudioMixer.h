// The game's channel mixer: a fixed set of effect voices, each with its own volume times the
// listener's, mixed over the music into 16-bit stereo. Sums are taken wide and limited once at
// the end: exact up to half of full scale, then bent softly towards a ceiling below full scale,
// so several loud sounds together neither wrap round nor clip. It owns no samples and
// never allocates: a voice points into samples its caller keeps alive until the voice is done or
// stopped. Not locked: the device's owner calls it under its own lock.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace frontend {

class AudioMixer {
public:
    static constexpr int VOICES = 16;
    static constexpr int CHANNELS = 2;  // interleaved left, right
    // Sample levels: the mix is exact up to the knee and stays under the ceiling (-1 dBFS).
    static constexpr float KNEE = 16384;
    static constexpr float CEILING = 29204;

    // A volume as the mixer takes it: clamped to 0 to 1, and silence for what is not a number.
    static float Volume(float v);

    // Starts `frames` frames of `samples` at `volume` (0 to 1) on a free voice, or on the voice
    // that started longest ago when every one is busy; returns the voice used, -1 for nothing to play.
    int Play(const int16_t* samples, size_t frames, float volume);
    // Silences every voice playing `samples`, so the caller may free them.
    void Stop(const int16_t* samples);
    void StopAll();
    bool Playing(const int16_t* samples) const;
    int BusyVoices() const;

    // Scales every effect voice, those playing included; the music's gain is the caller's.
    void SetListenerVolume(float volume);
    float ListenerVolume() const { return listener_; }

    // Writes `frames` frames to `out`: `music` (the same number of frames, or nullptr for none)
    // at `musicGain`, with every busy voice over it; voices that reach their end come free.
    void Mix(int16_t* out, size_t frames, const int16_t* music, float musicGain);

private:
    struct Voice {
        const int16_t* samples = nullptr;  // nullptr: free
        size_t frames = 0;
        size_t at = 0;
        float volume = 0;
        uint64_t started = 0;  // the order voices were started in
    };
    static constexpr size_t CHUNK = 256;  // frames summed at a time

    void MixChunk(int16_t* out, size_t frames, const int16_t* music, float musicGain);

    std::array<Voice, VOICES> voices_{};
    std::array<float, CHUNK * CHANNELS> sum_{};
    uint64_t plays_ = 0;
    float listener_ = 1;
};

}  // namespace frontend
