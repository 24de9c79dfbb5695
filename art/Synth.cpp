/*
 * Renders notes to float samples and sums them into a stereo mix that ends as a 16-bit clip. Play
 * sets up a voice's oscillators, filter and envelope, runs the per-sample loop compiled for the
 * features it uses into a mono scratch buffer, and Mix pans that buffer into left_ and right_.
 * Echo and AddTiled work on the whole mix as it stands, so an echo repeats just the notes played
 * before it. ToClip goes last: it measures the loudest sample, and anything added later would miss
 * both the measure and the clip.
 */
#include "art/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/Rng.h"

namespace art {

namespace {

constexpr float TWO_PI = 6.28318530718f;

// Sine from a table: the music renders millions of samples, and std::sin dominates otherwise.
const std::array<float, 4097> SINE_TABLE = [] {
    // The extra entry at 4096 repeats the start of the turn, so the interpolation can read entry i
    // + 1 even when i is 4095.
    std::array<float, 4097> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = std::sin(TWO_PI * static_cast<float>(i) / 4096.0f);
    return t;
}();

inline float FastSin(float phase) {  // phase in turns, any sign
    float x = phase * 4096.0f;
    // The cast cuts towards zero, so negative phases take one more step down. Phase -0.25 gives x
    // = -1024 and whole = -1025, hence f = 1 and entry 3071 blended fully into 3072: the sine of
    // three quarters of a turn, -1.
    auto whole = static_cast<int>(x);
    if (x < 0) --whole;  // floor for negative phases
    float f = x - static_cast<float>(whole);
    int i = whole & 4095;
    return SINE_TABLE[static_cast<size_t>(i)] + (SINE_TABLE[static_cast<size_t>(i) + 1] - SINE_TABLE[static_cast<size_t>(i)]) * f;
}

// Band-limited step correction for saw and square edges (polyBLEP).
float Blep(float t, float dt) {
    // Just after the wrap the correction climbs from -1 to 0 over one sample step; just before it,
    // it climbs from 0 to 1. A saw subtracts it, so both sides of its jump meet at 0. With dt at
    // most 0.5 the two ranges cannot overlap, and with dt = 0 neither branch divides.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class Oscillator {
public:
    Oscillator(Voice::Wave wave, float pulseWidth, uint32_t seed) : wave_(wave), width_(pulseWidth), rng_(seed) {}

    // Gives the sample at the current phase, then moves the phase on, so the first call sounds the
    // starting phase. Noise takes a fresh random number each sample and ignores the pitch.
    inline float Next(float freq) __attribute__((always_inline)) {
        constexpr float INV_RATE = 1.0f / Synth::SAMPLE_RATE;
        // At most half a turn a sample: this is the highest pitch the rate can carry, and it lets
        // the single subtraction below bring the phase back under 1.
        float dt = std::min(0.5f, freq * INV_RATE);
        float out = 0;
        switch (wave_) {
            case Voice::Wave::Sine: out = FastSin(phase_); break;
            case Voice::Wave::Triangle: out = 1.0f - 4.0f * std::fabs(phase_ - 0.5f); break;
            case Voice::Wave::Saw: out = 2.0f * phase_ - 1.0f - Blep(phase_, dt); break;
            case Voice::Wave::Square: {
                // The phase counted from the falling edge instead of the rising one: with width
                // 0.25, phase 0.25 becomes 1.0 and wraps to 0. Each of the two edges then gets its
                // own correction, with opposite signs.
                float shifted = phase_ + 1.0f - width_;
                shifted -= std::floor(shifted);
                out = (phase_ < width_ ? 1.0f : -1.0f) + Blep(phase_, dt) - Blep(shifted, dt);
                break;
            }
            case Voice::Wave::Noise: out = rng_.Signed(); break;
        }
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        return out;
    }
    float phase() const { return phase_; }
    void AddPhase(float turns) {
        phase_ += turns;
        phase_ -= std::floor(phase_);
    }

private:
    Voice::Wave wave_;
    float width_;
    float phase_ = 0;
    Rng rng_;
};

// Topology-preserving state-variable filter: stable while its cutoff sweeps.
class Filter {
public:
    // k_ is the damping, the inverse of the resonance; the floor of 0.3 avoids a division by zero
    // and caps the damping at about 3.3.
    Filter(Voice::Filter mode, float resonance) : mode_(mode), k_(1.0f / std::max(0.3f, resonance)) {}
    void SetCutoff(float hz) {
        // At 0.45 of the sample rate the tangent's argument is about 1.41, still short of a
        // quarter turn, where the tangent would run off to infinity.
        float fc = std::clamp(hz, 20.0f, Synth::SAMPLE_RATE * 0.45f);
        g_ = std::tan(3.14159265f * fc / Synth::SAMPLE_RATE);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    }
    float Process(float x) {
        if (mode_ == Voice::Filter::None) return x;
        // One pass yields v1, the band-pass, and v2, the low-pass; the high-pass is what remains
        // of the input. The two ic values carry the filter's memory to the next sample, so samples
        // must come in order, after a first SetCutoff.
        float v3 = x - ic2_;
        float v1 = a1_ * ic1_ + g_ * a1_ * v3;
        float v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (mode_) {
            case Voice::Filter::LowPass: return v2;
            case Voice::Filter::HighPass: return x - k_ * v1 - v2;
            case Voice::Filter::BandPass: return v1;
            default: return x;
        }
    }

private:
    Voice::Filter mode_;
    float k_, g_ = 0, a1_ = 0, ic1_ = 0, ic2_ = 0;
};

// The envelope, stepped one sample at a time: a smooth rise, an exponential fall towards the
// sustain level, and a release that reaches exactly zero at the voice's end.
class Envelope {
public:
    // Holds a reference to the voice, which must outlive the envelope. Rise and release get
    // minimum times so neither divides by zero, and decayStep_ is chosen so that the fall is down
    // to 1/e, about 37%, after `decay` seconds.
    explicit Envelope(const Voice& v)
        : v_(v), attackFrames_(std::max(1.0f, std::max(v.attack, 0.001f) * Synth::SAMPLE_RATE)), lengthFrames_(v.length * Synth::SAMPLE_RATE), releaseFrames_(std::max(v.release, 0.002f) * Synth::SAMPLE_RATE), decayStep_(std::exp(-1.0f / (std::max(v.decay, 1e-4f) * Synth::SAMPLE_RATE))) {}

    float Next() {
        float i = static_cast<float>(frame_++);
        float level;
        if (i < attackFrames_) {
            float x = i / attackFrames_;
            level = x * x * (3.0f - 2.0f * x);
        } else {
            level = v_.sustain + (1.0f - v_.sustain) * fall_;
            fall_ *= decayStep_;
        }
        if (i <= lengthFrames_) {
            // Remembers the level at the note's end, so the release starts from wherever the
            // envelope was, even halfway up the attack. Squaring the ramp leaves a quarter of that
            // level at the middle of the release.
            held_ = level;
            return level;
        }
        float x = std::clamp(1.0f - (i - lengthFrames_) / releaseFrames_, 0.0f, 1.0f);
        return held_ * x * x;
    }

private:
    const Voice& v_;
    float attackFrames_, lengthFrames_, releaseFrames_, decayStep_;
    float fall_ = 1.0f, held_ = 0.0f;
    long frame_ = 0;
};

}  // namespace

// At least one frame, so wrapping in Mix never divides by zero and AddTiled moves forward with
// every copy.
Synth::Synth(int frames, bool loop)
    : frames_(std::max(1, frames)), loop_(loop), left_(static_cast<size_t>(frames_), 0.0f), right_(static_cast<size_t>(frames_), 0.0f) {}

namespace {

// Everything one voice needs while rendering, set up once per note.
struct VoiceState {
    // The twin gets the next seed, so two noise oscillators would not give the same numbers.
    explicit VoiceState(const Voice& v)
        : voice(v), main(v.wave, v.pulseWidth, v.seed), second(v.wave, v.pulseWidth, v.seed + 1), modulator(Voice::Wave::Sine, 0.5f, 0), filter(v.filter, v.resonance), envelope(v) {
        // The detuned twin starts out of phase so the two do not cancel at once.
        second.AddPhase(0.37f);
    }
    const Voice& voice;
    Oscillator main, second, modulator;
    Filter filter;
    Envelope envelope;
};

// The per-sample loop, compiled once for each mix of features so the inner loop has no
// feature tests in it.
template <bool FM, bool DETUNE, bool FILTER, bool VIBRATO>
void Render(VoiceState& st, float* out, long count) {
    const Voice& v = st.voice;
    constexpr float SEMITONE = 0.05776227f;  // ln 2 / 12: small vibrato as a linear pitch factor
    const float dt = 1.0f / Synth::SAMPLE_RATE;
    // Exponential glide, stepped by a constant ratio per sample until the target is reached.
    const float target = v.freqEnd > 0 ? v.freqEnd : v.freq;
    // The constant ratio is the glideFrames-th root of the whole pitch change: 440 to 880 Hz over
    // 44100 frames multiplies by 2 in total, with equal musical steps in equal times. Without a
    // freqEnd the target is freq itself and the ratio is 1.
    const long glideFrames = std::max(1L, std::lround((v.glide > 0 ? v.glide : v.Duration()) * Synth::SAMPLE_RATE));
    const float glideStep = std::exp(std::log(target / v.freq) / static_cast<float>(glideFrames));
    const float detuneRatio = std::pow(2.0f, v.detune / 1200.0f);
    const float sweepEnd = v.cutoffEnd > 0 ? v.cutoffEnd : v.cutoff;
    const bool sweeps = sweepEnd != v.cutoff;
    if constexpr (FILTER) st.filter.SetCutoff(v.cutoff);
    const float fmStep = v.fmDecay > 0 ? std::exp(-dt / v.fmDecay) : 1.0f;
    float glided = v.freq, index = v.fmIndex;

    for (long i = 0; i < count; ++i) {
        float freq = glided;
        if (i < glideFrames) glided *= glideStep;
        // The linear factor is near enough for small depths: one semitone gives 1.0578 where the
        // exact ratio is 1.0595.
        if constexpr (VIBRATO) freq *= 1.0f + v.vibratoDepth * SEMITONE * FastSin(v.vibratoRate * static_cast<float>(i) * dt);
        float sample;
        if constexpr (FM) {
            // The index is in radians and FastSin takes turns, hence the division: an index of
            // 3.14 bends the phase by half a turn.
            float mod = st.modulator.Next(freq * v.fmRatio) * index * (1.0f / TWO_PI);
            index *= fmStep;
            sample = FastSin(st.main.phase() + mod);
            // Called just to advance the phase; its sample is dropped, so a phase-modulated voice
            // sounds a sine whatever its wave.
            st.main.Next(freq);
        } else {
            sample = st.main.Next(freq);
            if constexpr (DETUNE) sample = 0.5f * (sample + st.second.Next(freq * detuneRatio));
        }
        if constexpr (FILTER) {
            // The tangent and the power are costly, so the cutoff moves every 16 samples. The
            // sweep is exponential over the whole note, release included: from 8000 to 500 Hz it
            // stands at 2000 halfway.
            if (sweeps && (i & 15) == 0) st.filter.SetCutoff(v.cutoff * std::pow(sweepEnd / v.cutoff, static_cast<float>(i) / static_cast<float>(count)));
            sample = st.filter.Process(sample);
        }
        out[i] = sample * st.envelope.Next();
    }
}

using RenderFn = void (*)(VoiceState&, float*, long);

template <bool FM, bool DETUNE, bool FILTER>
RenderFn PickVibrato(bool vibrato) {
    return vibrato ? Render<FM, DETUNE, FILTER, true> : Render<FM, DETUNE, FILTER, false>;
}
template <bool FM, bool DETUNE>
RenderFn PickFilter(bool filter, bool vibrato) {
    return filter ? PickVibrato<FM, DETUNE, true>(vibrato) : PickVibrato<FM, DETUNE, false>(vibrato);
}
// Phase modulation wins over detune: a voice that asks for both gets no second oscillator, and
// that mix of features is not compiled.
RenderFn PickRender(const Voice& v) {
    bool filter = v.filter != Voice::Filter::None, vibrato = v.vibratoDepth > 0;
    if (v.fmIndex > 0) return PickFilter<true, false>(filter, vibrato);
    return v.detune != 0 ? PickFilter<false, true>(filter, vibrato) : PickFilter<false, false>(filter, vibrato);
}

}  // namespace

void Synth::Play(const Voice& v, double atSeconds) {
    // The glide takes the logarithm of target / freq, so a pitch of zero or less must not reach
    // Render. This holds for noise too, although its samples ignore the pitch.
    if (v.freq <= 0 || v.amp == 0) return;
    const long start = std::lround(atSeconds * SAMPLE_RATE);
    const auto count = static_cast<long>(std::ceil(v.Duration() * SAMPLE_RATE));
    // Pan -1..1 becomes an angle from 0 to a quarter turn, and its cosine and sine keep the summed
    // power equal at any position: in the centre both sides get 0.707.
    const float panAngle = (std::clamp(v.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
    if (scratch_.size() < static_cast<size_t>(count)) scratch_.resize(static_cast<size_t>(count));
    VoiceState state(v);
    PickRender(v)(state, scratch_.data(), count);
    Mix(scratch_.data(), count, start, std::cos(panAngle) * v.amp, std::sin(panAngle) * v.amp);
}

void Synth::Mix(const float* mono, long count, long start, float gainL, float gainR) {
    long from = 0;
    while (from < count) {
        long frame = start + from;
        // The second modulo brings a negative start into range: with 1000 frames, -50 becomes 950.
        if (loop_) frame = ((frame % frames_) + frames_) % frames_;
        if (frame < 0) {  // a one-shot note that starts before the clip: skip its head
            from -= frame;
            continue;
        }
        if (frame >= frames_) return;
        // One contiguous run up to the end of the mix (a loop then wraps to its start).
        long run = std::min(count - from, static_cast<long>(frames_) - frame);
        float* left = &left_[static_cast<size_t>(frame)];
        float* right = &right_[static_cast<size_t>(frame)];
        const float* src = mono + from;
        for (long i = 0; i < run; ++i) {
            left[i] += src[i] * gainL;
            right[i] += src[i] * gainR;
        }
        from += run;
    }
}

void Synth::Echo(double delay, float feedback, float mix) {
    const auto taps = static_cast<size_t>(std::max(1L, std::lround(delay * SAMPLE_RATE)));
    std::vector<float> lineL(taps, 0.0f), lineR(taps, 0.0f);
    // The delay line is fed from copies of the mix, because left_ and right_ are overwritten on
    // the way and would feed echoes back in a second time.
    const std::vector<float> dryL = left_, dryR = right_;
    size_t head = 0;
    auto step = [&](size_t i, bool write) {
        // The slot is read before it is refilled, so a sample returns exactly `taps` frames later.
        // A note on the left is first heard again on the right at 0.5 * mix, then on the left at
        // 0.5 * feedback * mix.
        float outL = lineL[head], outR = lineR[head];
        // Ping-pong: each side feeds the other.
        lineL[head] = dryR[i] * 0.5f + outR * feedback;
        lineR[head] = dryL[i] * 0.5f + outL * feedback;
        if (++head == taps) head = 0;
        if (!write) return;
        left_[i] = dryL[i] + outL * mix;
        right_[i] = dryR[i] + outR * mix;
    };
    // A loop first runs its last few echo periods through the delay line without writing, so the
    // repeats of the last notes sound over the first ones, as they do when the clip wraps. By then
    // older repeats have died away under the feedback.
    if (loop_) {
        size_t prime = std::min(dryL.size(), taps * 8);
        for (size_t i = dryL.size() - prime; i < dryL.size(); ++i) step(i, false);
    }
    for (size_t i = 0; i < dryL.size(); ++i) step(i, true);
}

void Synth::AddTiled(const Synth& cycle) {
    const size_t period = cycle.left_.size();
    for (size_t from = 0; from < left_.size(); from += period) {
        // The last copy is cut where the mix ends: 1000 frames with a cycle of 300 take runs of
        // 300, 300, 300 and 100.
        size_t run = std::min(period, left_.size() - from);
        for (size_t j = 0; j < run; ++j) {
            left_[from + j] += cycle.left_[j];
            right_[from + j] += cycle.right_[j];
        }
    }
}

engine::AudioClipPtr Synth::ToClip(const std::string& name, float peak) const {
    float loudest = 0;
    for (size_t i = 0; i < left_.size(); ++i) loudest = std::max({loudest, std::fabs(left_[i]), std::fabs(right_[i])});
    // One gain for both channels keeps the panning; a silent mix gets 0 instead of a division by
    // zero.
    float gain = loudest > 0 ? peak / loudest : 0.0f;
    // Loops go without fades, which would be heard as a dip at each wrap. A quarter of the clip at
    // most keeps the two fades of a very short sound apart.
    const int fadeIn = loop_ ? 0 : std::min(frames_ / 4, 64);
    const int fadeOut = loop_ ? 0 : std::min(frames_ / 4, SAMPLE_RATE / 100);

    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = SAMPLE_RATE;
    clip->channels = 2;
    clip->samples.resize(static_cast<size_t>(frames_) * 2);
    for (int i = 0; i < frames_; ++i) {
        float k = gain;
        if (i < fadeIn) k *= static_cast<float>(i) / fadeIn;
        if (i >= frames_ - fadeOut) k *= static_cast<float>(frames_ - 1 - i) / fadeOut;
        auto quantise = [&](float x) {
            float y = std::clamp(x * k, -1.0f, 1.0f) * 32767.0f;
            // The cast cuts towards zero, so half a step is added away from zero first to round to
            // the nearest value.
            return static_cast<int16_t>(y >= 0 ? y + 0.5f : y - 0.5f);
        };
        clip->samples[static_cast<size_t>(i) * 2] = quantise(left_[static_cast<size_t>(i)]);
        clip->samples[static_cast<size_t>(i) * 2 + 1] = quantise(right_[static_cast<size_t>(i)]);
    }
    return clip;
}

}  // namespace art
