#include "frontend/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// Below the knee the sum passes unchanged; above it, it bends smoothly (slope 1 at the knee)
// towards the ceiling and never reaches it, however many loud sounds pile up: no sample of the
// mix is ever at full scale, and a reward jingle over a click over the music stays clean.
float Limit(float v) {
    const float a = std::fabs(v);
    if (a <= AudioMixer::KNEE) return v;
    constexpr float room = AudioMixer::CEILING - AudioMixer::KNEE;
    const float bent = AudioMixer::KNEE + room * std::tanh((a - AudioMixer::KNEE) / room);
    return std::copysign(bent, v);
}

int16_t ToSample(float v) { return static_cast<int16_t>(std::lrint(Limit(v))); }

}  // namespace

float AudioMixer::Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

int AudioMixer::Play(const int16_t* samples, size_t frames, float volume) {
    if (!samples || frames == 0) return -1;
    int chosen = 0;
    for (int v = 0; v < VOICES; ++v) {
        if (!voices_[v].samples) {
            chosen = v;
            break;
        }
        if (voices_[v].started < voices_[chosen].started) chosen = v;  // all busy so far: the oldest
    }
    voices_[chosen] = {samples, frames, 0, Volume(volume), ++plays_};
    return chosen;
}

void AudioMixer::Stop(const int16_t* samples) {
    for (Voice& v : voices_)
        if (v.samples == samples) v = {};
}

void AudioMixer::StopAll() { voices_.fill({}); }

bool AudioMixer::Playing(const int16_t* samples) const {
    // Free voices hold a null pointer, so without the first test a null query would match them.
    return samples &&
           std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.samples == samples; });
}

int AudioMixer::BusyVoices() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples; }));
}

void AudioMixer::SetListenerVolume(float volume) { listener_ = Volume(volume); }

void AudioMixer::Mix(int16_t* out, size_t frames, const int16_t* music, float musicGain) {
    musicGain = Volume(musicGain);
    for (size_t done = 0; done < frames;) {
        const size_t n = std::min(CHUNK, frames - done);
        MixChunk(out + done * CHANNELS, n, music ? music + done * CHANNELS : nullptr, musicGain);
        done += n;
    }
}

void AudioMixer::MixChunk(int16_t* out, size_t frames, const int16_t* music, float musicGain) {
    const size_t count = frames * CHANNELS;
    if (music && musicGain > 0)
        for (size_t i = 0; i < count; ++i) sum_[i] = music[i] * musicGain;
    else
        std::fill_n(sum_.begin(), count, 0.0f);
    for (Voice& v : voices_) {
        if (!v.samples) continue;
        const size_t n = std::min(frames, v.frames - v.at);
        const float gain = v.volume * listener_;
        const int16_t* from = v.samples + v.at * CHANNELS;
        if (gain > 0)
            for (size_t i = 0; i < n * CHANNELS; ++i) sum_[i] += from[i] * gain;
        v.at += n;  // a muted voice keeps time, so it ends when it would have
        if (v.at >= v.frames) v = {};
    }
    for (size_t i = 0; i < count; ++i) out[i] = ToSample(sum_[i]);
}

}  // namespace frontend
