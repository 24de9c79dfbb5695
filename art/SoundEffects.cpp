/*
 * Synthesises the game's short sound effects in code and registers them by name. A builder
 * function makes a Synth sized in seconds, plays tuned Voice values into it at start times in
 * seconds, in some cases adds an echo, and returns the clip through Finish. Pluck is the base
 * voice: Bell and NoiseBurst start from it, and builders then override single fields. One Voice is
 * often changed and played again, so a field set for one note carries over to the next. AddRecipes
 * stores the builders as callables and runs none of them itself.
 */
#include "art/SoundEffects.h"

#include <string>

#include "art/Rng.h"
#include "art/Synth.h"

namespace art {

namespace {

using Wave = Voice::Wave;
using Filter = Voice::Filter;

float Hz(float midi) { return Voice::MidiToHz(midi); }

// A plucked note: quick rise, exponential fall.
Voice Pluck(Wave wave, float freq, float length, float amp, float decay) {
    // Fields not set here keep the defaults of Voice, so a caller that wants a held tone or a
    // filter sets it on the result.
    Voice v;
    v.wave = wave;
    v.freq = freq;
    v.length = length;
    v.decay = decay;
    // Release is half the length but at least 30 ms, so the shortest notes still fade out: 0.12 s
    // gives 0.06 s, while 0.01 s gives 0.03 s. It is worked out once, so changing length on the
    // result later leaves it as it was.
    v.release = std::max(0.03f, length * 0.5f);
    v.attack = 0.003f;
    v.amp = amp;
    return v;
}

// A struck bell: phase modulation that fades, leaving a pure tone.
Voice Bell(float freq, float length, float amp, float ratio = 2.0f, float index = 2.5f) {
    // The decay scales with the note and the release is lengthened below: a 0.45 s bell decays
    // over 0.27 s and rings on for 0.36 s, where a pluck would stop after 0.225 s.
    Voice v = Pluck(Wave::Sine, freq, length, amp, length * 0.6f);
    v.fmRatio = ratio;
    v.fmIndex = index;
    v.fmDecay = 0.12f;
    v.release = length * 0.8f;
    return v;
}

// Filtered noise, with its colour set by the filter as the cutoff moves from `cutoff` to
// `cutoffEnd`. Pitch is fixed at 1, so callers shape the burst through the filter and the
// envelope.
Voice NoiseBurst(Filter filter, float cutoff, float cutoffEnd, float length, float amp, float decay) {
    Voice v = Pluck(Wave::Noise, 1, length, amp, decay);
    v.filter = filter;
    v.cutoff = cutoff;
    v.cutoffEnd = cutoffEnd;
    return v;
}

// Notes `gap` seconds apart from `at`, each played with `voice` at its pitch.
void Arpeggio(Synth& s, Voice voice, const std::vector<float>& midis, double at, double gap, float spread = 0.5f) {
    // `voice` is a copy, so the caller's voice keeps its own pitch and pan. The frequency is
    // overwritten for each note, which is why callers can pass voices built with frequency 0. An
    // empty list plays nothing.
    for (size_t i = 0; i < midis.size(); ++i) {
        voice.freq = Hz(midis[i]);
        // Notes fan out from left to right: five notes at spread 0.5 sit at -0.5, -0.25, 0, 0.25
        // and 0.5. A single note stays in the centre, which also avoids dividing by zero.
        voice.pan = midis.size() > 1 ? spread * (2.0f * static_cast<float>(i) / static_cast<float>(midis.size() - 1) - 1.0f) : 0;
        s.Play(voice, at + gap * static_cast<double>(i));
    }
}

// `peak` is the loudest sample as a fraction of full scale. Effects that pass their own value here
// range from 0.45 for the click to 0.75 for the nuke.
engine::AudioClipPtr Finish(const Synth& s, const std::string& name, float peak = SoundEffects::PEAK) {
    return s.ToClip(name, peak);
}

engine::AudioClipPtr Click() {
    Synth s = Synth::ForSeconds(0.08);
    Voice body = Pluck(Wave::Sine, 1500, 0.03f, 0.8f, 0.02f);
    body.freqEnd = 900;
    body.glide = 0.02f;
    s.Play(body, 0);
    s.Play(Pluck(Wave::Triangle, 3000, 0.01f, 0.2f, 0.008f), 0);
    return Finish(s, "click", 0.45f);
}

// Wall hits climb the pentatonic scale: each bounce of a rally sounds a step higher.
engine::AudioClipPtr Hit(int step, const std::string& name) {
    static const float notes[] = {72, 74, 76, 79, 81};
    // Steps outside 0 to 4 are held at the ends, so the table is never read out of bounds.
    float f = Hz(notes[std::clamp(step, 0, 4)]);
    Synth s = Synth::ForSeconds(0.28);
    // Starts 4% sharp and drops to the true pitch within 20 ms, which gives the hit its knock. For
    // step 0 that is about 544 Hz falling to 523 Hz. The two sine layers add the octave above and
    // the octave below.
    Voice tone = Pluck(Wave::Triangle, f * 1.04f, 0.12f, 0.7f, 0.09f);
    tone.freqEnd = f;
    tone.glide = 0.02f;
    s.Play(tone, 0);
    s.Play(Pluck(Wave::Sine, f * 2, 0.06f, 0.22f, 0.04f), 0);
    s.Play(Pluck(Wave::Sine, f * 0.5f, 0.08f, 0.35f, 0.05f), 0);
    return Finish(s, name, 0.55f);
}

engine::AudioClipPtr LevelUp() {
    Synth s = Synth::ForSeconds(1.1);
    Voice lead = Pluck(Wave::Square, 0, 0.12f, 0.45f, 0.15f);
    lead.pulseWidth = 0.25f;
    lead.filter = Filter::LowPass;
    lead.cutoff = 4000;
    Arpeggio(s, lead, {72, 76, 79, 84, 88}, 0, 0.07);
    // The fifth arpeggio note starts at 0.28 s, so these bells land one 0.07 s step later and keep
    // the rhythm.
    for (float m : {84.0f, 91.0f}) s.Play(Bell(Hz(m), 0.45f, 0.35f), 0.35);
    s.Echo(0.12, 0.3f, 0.3f);
    return Finish(s, "level_up");
}

engine::AudioClipPtr GameOver() {
    Synth s = Synth::ForSeconds(1.7);
    Voice v;
    v.wave = Wave::Saw;
    v.filter = Filter::LowPass;
    v.cutoff = 1400;
    v.cutoffEnd = 500;
    v.attack = 0.02f;
    v.decay = 0.4f;
    v.sustain = 0.5f;
    v.amp = 0.5f;
    v.detune = 8;
    const float notes[] = {67, 64, 60};
    for (int i = 0; i < 3; ++i) {
        v.freq = Hz(notes[i]);
        v.length = 0.2f;
        v.release = 0.08f;
        s.Play(v, 0.26 * i);
    }
    // The last note sags and wobbles.
    v.freq = Hz(55);
    // Set only now because `v` is shared: earlier it would have bent the first three notes too. A
    // factor of 0.94 is a fall of about one semitone, from 196 Hz to 184 Hz.
    v.freqEnd = Hz(55) * 0.94f;
    v.length = 0.65f;
    v.release = 0.25f;
    v.vibratoRate = 6;
    v.vibratoDepth = 0.3f;
    // Continues the 0.26 s spacing of the loop (3 x 0.26 = 0.78) and ends at 1.68 s, just inside
    // the 1.7 s buffer.
    s.Play(v, 0.78);
    return Finish(s, "game_over");
}

engine::AudioClipPtr Buy() {
    Synth s = Synth::ForSeconds(0.5);
    Voice v = Pluck(Wave::Square, Hz(83), 0.06f, 0.4f, 0.08f);
    v.filter = Filter::LowPass;
    v.cutoff = 5000;
    s.Play(v, 0);
    v.freq = Hz(88);
    // Only the hold and the decay grow for the second, higher note; the release stays at the 0.03
    // s that Pluck derived from the first length.
    v.length = 0.22f;
    v.decay = 0.2f;
    s.Play(v, 0.07);
    s.Play(Bell(Hz(100), 0.25f, 0.15f), 0.09);
    return Finish(s, "buy");
}

engine::AudioClipPtr Error() {
    Synth s = Synth::ForSeconds(0.45);
    Voice v = Pluck(Wave::Square, 220, 0.1f, 0.5f, 0.5f);
    v.sustain = 0.7f;
    v.detune = 18;
    v.filter = Filter::LowPass;
    v.cutoff = 1500;
    // The first buzz is over at 0.13 s, 10 ms before the second starts, so they are heard as two
    // separate notes. The second is lower by a ratio of 3 to 4.
    v.release = 0.03f;
    s.Play(v, 0);
    v.freq = 165;
    v.length = 0.18f;
    v.release = 0.08f;
    s.Play(v, 0.14);
    return Finish(s, "error", 0.6f);
}

engine::AudioClipPtr Reward() {
    Synth s = Synth::ForSeconds(1.4);
    // Seven notes 0.055 s apart, so the last starts at 0.33 s. The pad below holds the same major
    // chord, an octave under the first bells.
    Arpeggio(s, Bell(0, 0.35f, 0.4f), {72, 76, 79, 84, 88, 91, 96}, 0, 0.055);
    Voice pad;
    pad.wave = Wave::Saw;
    pad.detune = 12;
    pad.filter = Filter::LowPass;
    pad.cutoff = 1800;
    pad.attack = 0.15f;
    pad.decay = 1;
    pad.sustain = 0.8f;
    pad.length = 0.5f;
    pad.release = 0.4f;
    pad.amp = 0.12f;
    for (float m : {60.0f, 64.0f, 67.0f}) {
        pad.freq = Hz(m);
        s.Play(pad, 0.05);
    }
    s.Echo(0.14, 0.35f, 0.35f);
    return Finish(s, "reward");
}

engine::AudioClipPtr Coin() {
    Synth s = Synth::ForSeconds(0.45);
    Voice v = Pluck(Wave::Square, Hz(83), 0.06f, 0.4f, 0.3f);
    v.sustain = 0.6f;
    v.filter = Filter::LowPass;
    v.cutoff = 6000;
    // The first note ends at 0.07 s, only 5 ms after the second begins, so the pitch seems to jump
    // rather than overlap.
    v.release = 0.01f;
    s.Play(v, 0);
    v.freq = Hz(88);
    v.length = 0.25f;
    v.decay = 0.15f;
    // With no sustain the second note dies away while still held, unlike the flat first one.
    v.sustain = 0;
    v.release = 0.1f;
    s.Play(v, 0.065);
    return Finish(s, "coin");
}

engine::AudioClipPtr Diamonds() {
    Synth s = Synth::ForSeconds(1.1);
    Voice sparkle = Bell(0, 0.18f, 0.35f, 4.0f, 1.5f);
    // Shorter than the 0.12 s Bell sets, so the metallic edge is gone early in each of these
    // quick, closely spaced notes.
    sparkle.fmDecay = 0.05f;
    Arpeggio(s, sparkle, {84, 86, 88, 91, 93, 96, 98, 100, 103, 105}, 0, 0.045, 0.8f);
    s.Echo(0.09, 0.4f, 0.35f);
    return Finish(s, "diamonds", 0.6f);
}

engine::AudioClipPtr Countdown() {
    Synth s = Synth::ForSeconds(0.24);
    // The decay is much longer than the note, so the level barely falls before the release and the
    // beep sounds steady.
    Voice v = Pluck(Wave::Sine, 880, 0.12f, 0.6f, 1.0f);
    v.sustain = 0.8f;
    v.release = 0.06f;
    s.Play(v, 0);
    v.wave = Wave::Triangle;
    v.amp = 0.25f;
    s.Play(v, 0);
    return Finish(s, "countdown", 0.6f);
}

engine::AudioClipPtr CountdownGo() {
    Synth s = Synth::ForSeconds(0.55);
    Voice v = Pluck(Wave::Sine, 1280, 0.3f, 0.55f, 1.0f);
    v.freqEnd = 1320;
    v.glide = 0.02f;
    v.sustain = 0.7f;
    v.release = 0.15f;
    s.Play(v, 0);
    v.wave = Wave::Triangle;
    // The layers sit an octave below and an octave above the first. Both ends of the glide are
    // halved or doubled together, so the octaves stay in tune all the way.
    v.freq = 640;
    v.freqEnd = 660;
    v.amp = 0.35f;
    s.Play(v, 0);
    v.wave = Wave::Sine;
    v.freq = 2560;
    v.freqEnd = 2640;
    v.amp = 0.15f;
    s.Play(v, 0);
    return Finish(s, "countdown_go");
}

engine::AudioClipPtr Swoosh() {
    Synth s = Synth::ForSeconds(0.5);
    Voice v = NoiseBurst(Filter::BandPass, 500, 3500, 0.18f, 0.9f, 1.0f);
    // The slow attack fills two thirds of the 0.18 s length, so the noise swells as the filter
    // opens instead of striking at once.
    v.attack = 0.12f;
    v.sustain = 1;
    v.release = 0.15f;
    v.resonance = 1.5f;
    v.pan = -0.5f;
    s.Play(v, 0);
    v.pan = 0.5f;
    // The right-hand copy gets its own seed as well as a 30 ms delay, so it is different noise
    // rather than a plain repeat of the left.
    v.seed = 9;
    s.Play(v, 0.03);
    return Finish(s, "swoosh", 0.6f);
}

engine::AudioClipPtr Tick() {
    Synth s = Synth::ForSeconds(0.06);
    // Even this 10 ms note lasts 40 ms with Pluck's minimum release, which still fits the 60 ms
    // buffer.
    s.Play(Pluck(Wave::Triangle, 2400, 0.01f, 0.7f, 0.008f), 0);
    s.Play(NoiseBurst(Filter::HighPass, 6000, 0, 0.006f, 0.3f, 0.005f), 0);
    return Finish(s, "tick", 0.5f);
}

engine::AudioClipPtr Nuke() {
    Synth s = Synth::ForSeconds(2.1);
    Voice roar = NoiseBurst(Filter::LowPass, 3000, 80, 1.2f, 1.0f, 0.6f);
    roar.attack = 0.005f;
    roar.release = 0.5f;
    s.Play(roar, 0);
    // A sine falling from 90 Hz to 30 Hz puts weight under the roar, whose filter closes at the
    // same time.
    Voice boom = Pluck(Wave::Sine, 90, 0.7f, 1.0f, 0.4f);
    boom.freqEnd = 30;
    boom.glide = 0.5f;
    boom.release = 0.3f;
    s.Play(boom, 0);
    return Finish(s, "nuke", 0.75f);
}

engine::AudioClipPtr Lightning() {
    Synth s = Synth::ForSeconds(2.0);
    // The fixed seed keeps the scatter of sparks the same on repeated renders. Draws come from one
    // sequence, so adding or moving one changes the sparks after it.
    Rng rng(404);
    // The strike: one sharp crack, then a short spray of sparks, then the thunder rolls in.
    s.Play(NoiseBurst(Filter::LowPass, 9000, 2000, 0.03f, 0.8f, 0.03f), 0);
    for (int i = 0; i < 14; ++i) {
        Voice spark = NoiseBurst(Filter::BandPass, rng.Range(2500, 6000), 0, 0.004f, rng.Range(0.15f, 0.4f), 0.006f);
        spark.resonance = 1.2f;
        spark.pan = rng.Range(-0.7f, 0.7f);
        // Seeds 10 to 23 give each spark its own noise and stay clear of the 5 used by the second
        // rumble.
        spark.seed = static_cast<uint32_t>(i + 10);
        s.Play(spark, rng.Range(0.01f, 0.22f));
    }
    // The amplitude is far above the crack's 0.8 because a low-pass at 500 Hz and below removes
    // most of the energy of noise.
    Voice rumble = NoiseBurst(Filter::LowPass, 500, 90, 1.1f, 3.0f, 0.7f);
    rumble.attack = 0.06f;
    rumble.release = 0.5f;
    s.Play(rumble, 0.04);
    rumble.seed = 5;
    rumble.amp = 2.0f;
    rumble.pan = 0.4f;
    // The second, off-centre roll ends at 1.95 s (0.35 + 1.1 + 0.5), so lengthening it means
    // enlarging the 2.0 s buffer.
    s.Play(rumble, 0.35);
    return Finish(s, "lightning");
}

engine::AudioClipPtr Event() {
    Synth s = Synth::ForSeconds(0.7);
    Voice rise = Pluck(Wave::Sine, 600, 0.12f, 0.5f, 1.0f);
    rise.freqEnd = 1500;
    rise.sustain = 0.8f;
    rise.release = 0.04f;
    s.Play(rise, 0);
    // Enters while the 0.12 s rise is still sounding, so the sweep runs into the bells without a
    // gap.
    s.Play(Bell(Hz(91), 0.35f, 0.4f), 0.1);
    s.Play(Bell(Hz(96), 0.35f, 0.3f), 0.16);
    s.Echo(0.1, 0.3f, 0.25f);
    return Finish(s, "event");
}

engine::AudioClipPtr Revive() {
    Synth s = Synth::ForSeconds(1.4);
    Voice swell;
    swell.wave = Wave::Saw;
    swell.detune = 10;
    swell.filter = Filter::LowPass;
    swell.cutoff = 400;
    swell.cutoffEnd = 5000;
    swell.attack = 0.35f;
    swell.decay = 1;
    swell.sustain = 0.9f;
    swell.length = 0.6f;
    swell.release = 0.4f;
    // Kept low because four of these voices start together and their levels add up.
    swell.amp = 0.2f;
    for (float m : {60.0f, 64.0f, 67.0f, 72.0f}) {
        swell.freq = Hz(m);
        s.Play(swell, 0);
    }
    // Begins while the swell is still held and repeats its chord tones in a higher octave.
    Arpeggio(s, Bell(0, 0.3f, 0.3f), {84, 88, 91, 96}, 0.5, 0.06);
    s.Echo(0.13, 0.3f, 0.3f);
    return Finish(s, "revive");
}

engine::AudioClipPtr Spin() {
    Synth s = Synth::ForSeconds(1.0);
    // Ticks that come faster and faster as the wheel picks up speed.
    double t = 0, gap = 0.12;
    while (t < 0.85) {
        s.Play(Pluck(Wave::Triangle, 2200, 0.008f, 0.5f, 0.006f), t);
        t += gap;
        // The lower limit is what lets the loop end. Shrinking by 0.82 without it, the gaps would
        // add up to only about 0.67 s (0.12 / 0.18), so `t` would never reach 0.85. With it, the
        // gaps go 0.12, 0.098, 0.081 and so on down to a steady 0.03.
        gap = std::max(0.03, gap * 0.82);
    }
    Voice whirr = NoiseBurst(Filter::BandPass, 300, 2000, 0.7f, 0.35f, 1.0f);
    whirr.attack = 0.3f;
    whirr.sustain = 1;
    whirr.release = 0.2f;
    whirr.resonance = 2;
    s.Play(whirr, 0);
    return Finish(s, "spin", 0.6f);
}

engine::AudioClipPtr Pop() {
    Synth s = Synth::ForSeconds(0.13);
    Voice v = Pluck(Wave::Sine, 320, 0.05f, 0.9f, 0.04f);
    v.freqEnd = 1100;
    v.glide = 0.04f;
    s.Play(v, 0);
    s.Play(NoiseBurst(Filter::BandPass, 2500, 0, 0.01f, 0.3f, 0.01f), 0);
    return Finish(s, "pop", 0.6f);
}

engine::AudioClipPtr Slide(const std::string& name, float from, float to) {
    Synth s = Synth::ForSeconds(0.6);
    Voice v = Pluck(Wave::Square, from, 0.4f, 0.45f, 1.0f);
    v.pulseWidth = 0.3f;
    v.freqEnd = to;
    // Slightly longer than the 0.4 s note, so the pitch is still moving when the release begins
    // and never settles on a final tone.
    v.glide = 0.42f;
    v.sustain = 0.8f;
    v.vibratoRate = 12;
    v.vibratoDepth = 0.5f;
    v.filter = Filter::LowPass;
    v.cutoff = 2500;
    v.release = 0.12f;
    s.Play(v, 0);
    return Finish(s, name, 0.6f);
}

engine::AudioClipPtr EventNegative() {
    Synth s = Synth::ForSeconds(0.95);
    Voice v;
    v.wave = Wave::Saw;
    v.filter = Filter::LowPass;
    v.cutoff = 2500;
    v.cutoffEnd = 400;
    v.resonance = 2.5f;
    v.attack = 0.01f;
    v.decay = 0.5f;
    v.sustain = 0.6f;
    v.length = 0.18f;
    v.release = 0.08f;
    v.amp = 0.5f;
    const float notes[] = {64, 60, 57};
    for (int i = 0; i < 3; ++i) {
        v.freq = Hz(notes[i]);
        // The last and lowest note is held longer to close the phrase; it ends at 0.92 s, inside
        // the 0.95 s buffer.
        if (i == 2) v.length = 0.4f;
        s.Play(v, 0.22 * i);
    }
    return Finish(s, "event_negative");
}

engine::AudioClipPtr Kaching() {
    Synth s = Synth::ForSeconds(1.0);
    s.Play(NoiseBurst(Filter::LowPass, 1500, 0, 0.03f, 0.7f, 0.03f), 0);
    // A ratio that is not a whole number gives overtones out of tune with the note, which makes
    // the bell sound like struck metal.
    Voice bell = Bell(0, 0.5f, 0.35f, 1.41f, 2.0f);
    bell.fmDecay = 0.2f;
    Arpeggio(s, bell, {88, 91, 95}, 0.05, 0.03);
    return Finish(s, "kaching");
}

engine::AudioClipPtr Confetti() {
    Synth s = Synth::ForSeconds(1.1);
    Rng rng(77);
    for (int i = 0; i < 3; ++i) {
        Voice pop = Pluck(Wave::Sine, rng.Range(300, 450), 0.04f, 0.6f, 0.03f);
        // Follows the random start pitch, so each pop rises by the same interval: 300 Hz goes to
        // 960 Hz and 450 Hz to 1440 Hz.
        pop.freqEnd = pop.freq * 3.2f;
        pop.glide = 0.035f;
        pop.pan = rng.Range(-0.6f, 0.6f);
        s.Play(pop, 0.06 * i);
    }
    Voice brass = Pluck(Wave::Square, 0, 0.3f, 0.18f, 0.6f);
    brass.filter = Filter::LowPass;
    brass.cutoff = 3000;
    brass.sustain = 0.5f;
    brass.release = 0.3f;
    for (float m : {72.0f, 76.0f, 79.0f}) {
        brass.freq = Hz(m);
        s.Play(brass, 0.18);
    }
    for (int i = 0; i < 7; ++i) {
        // Picks one of the notes 96, 98, 100, 102 or 104; Int includes both of its bounds.
        Voice sparkle = Bell(Hz(96 + static_cast<float>(rng.Int(0, 4) * 2)), 0.15f, 0.2f, 4.0f, 1.0f);
        sparkle.pan = rng.Range(-0.8f, 0.8f);
        s.Play(sparkle, 0.2 + 0.07 * i);
    }
    s.Echo(0.11, 0.3f, 0.25f);
    return Finish(s, "confetti");
}

// A cartoon villain's "ha-ha-ha": a buzzing voice shaped by two vowel formants, falling in pitch.
engine::AudioClipPtr EvilLaugh() {
    Synth s = Synth::ForSeconds(1.4);
    for (int i = 0; i < 6; ++i) {
        // Falls from 210 Hz on the first "ha" to 150 Hz on the sixth, and each one also drops a
        // further 10% while it sounds.
        float pitch = 210.0f - 12.0f * i;
        for (float formant : {750.0f, 1150.0f}) {
            Voice v = Pluck(Wave::Saw, pitch, 0.1f, formant < 1000 ? 0.9f : 0.55f, 0.5f);
            v.attack = 0.012f;
            v.sustain = 0.7f;
            v.release = 0.05f;
            v.freqEnd = pitch * 0.9f;
            v.vibratoRate = 7;
            v.vibratoDepth = 0.6f;
            v.filter = Filter::BandPass;
            v.cutoff = formant;
            v.resonance = 3;
            // Both formant layers of a syllable start together. A syllable lasts 0.15 s with its
            // release, which leaves 20 ms before the next and keeps the laugh broken up.
            s.Play(v, 0.17 * i);
        }
    }
    s.Echo(0.2, 0.25f, 0.25f);
    return Finish(s, "evil_laugh");
}

engine::AudioClipPtr Watcher() {
    Synth s = Synth::ForSeconds(1.0);
    Arpeggio(s, Bell(0, 0.4f, 0.4f, 3.0f, 2.0f), {79, 86, 91}, 0, 0.09);
    // An octave above the last bell, which starts at 0.18 s, and faded in slowly so that it seems
    // to grow out of it.
    Voice shimmer = Pluck(Wave::Sine, Hz(103), 0.3f, 0.12f, 0.3f);
    shimmer.vibratoRate = 9;
    shimmer.vibratoDepth = 0.4f;
    shimmer.attack = 0.1f;
    s.Play(shimmer, 0.2);
    s.Echo(0.12, 0.35f, 0.3f);
    return Finish(s, "watcher");
}

engine::AudioClipPtr Fanfare() {
    Synth s = Synth::ForSeconds(1.4);
    Voice brass;
    brass.wave = Wave::Saw;
    brass.detune = 6;
    brass.filter = Filter::LowPass;
    brass.cutoff = 2500;
    brass.attack = 0.02f;
    brass.decay = 0.3f;
    brass.sustain = 0.6f;
    brass.amp = 0.45f;
    const float notes[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        brass.freq = Hz(notes[i]);
        brass.length = 0.1f;
        brass.release = 0.04f;
        s.Play(brass, 0.13 * i);
    }
    brass.length = 0.45f;
    brass.release = 0.3f;
    for (float m : {79.0f, 76.0f, 72.0f}) {
        brass.freq = Hz(m);
        // The top note carries on the climb 67, 72, 76, so it keeps full level while the two below
        // only support it. Comparing floats exactly works because small whole numbers are stored
        // exactly.
        brass.amp = m == 79 ? 0.45f : 0.2f;
        s.Play(brass, 0.39);
    }
    s.Echo(0.15, 0.25f, 0.2f);
    return Finish(s, "challenge_done");
}

engine::AudioClipPtr WheelWon() {
    Synth s = Synth::ForSeconds(1.7);
    Voice lead = Pluck(Wave::Square, 0, 0.07f, 0.3f, 0.1f);
    lead.pulseWidth = 0.3f;
    lead.filter = Filter::LowPass;
    lead.cutoff = 4500;
    Arpeggio(s, lead, {72, 76, 79, 84, 76, 79, 84, 88}, 0, 0.06);
    // The run's last note starts at 0.42 s, so the chord follows it, and the sparkles begin on top
    // of the chord shortly after.
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) s.Play(Bell(Hz(m), 0.7f, 0.3f), 0.5);
    Voice sparkle = Bell(0, 0.15f, 0.2f, 4.0f, 1.2f);
    Arpeggio(s, sparkle, {96, 98, 100, 103, 105, 108}, 0.55, 0.05, 0.8f);
    s.Echo(0.13, 0.3f, 0.3f);
    return Finish(s, "wheel_won");
}

}  // namespace

void SoundEffects::AddRecipes(SoundRecipes& out) {
    // The third field of the recipe, which holds the loop info for music, is left empty for
    // effects.
    auto add = [&](std::string name, std::function<engine::AudioClipPtr()> make) { out.push_back({std::move(name), std::move(make), {}}); };
    add("click", Click);
    add("hit", [] { return Hit(0, "hit"); });
    for (int i = 2; i <= 5; ++i) {
        std::string name = "hit_" + std::to_string(i);
        // Captured by value because the callable outlives this loop. Names count from 1 and steps
        // from 0, so "hit_2" plays step 1 and "hit_5" step 4; the first step is plain "hit".
        add(name, [i, name] { return Hit(i - 1, name); });
    }
    add("level_up", LevelUp);
    add("game_over", GameOver);
    add("buy", Buy);
    add("error", Error);
    add("reward", Reward);
    add("coin", Coin);
    add("diamonds", Diamonds);
    add("countdown", Countdown);
    add("countdown_go", CountdownGo);
    add("swoosh", Swoosh);
    add("tick", Tick);
    add("nuke", Nuke);
    add("lightning", Lightning);
    add("event", Event);
    add("revive", Revive);
    add("spin", Spin);
    add("pop", Pop);
    // One builder serves both directions, with the start and end pitches swapped. The clip name
    // passed in matches the recipe name.
    add("shrink", [] { return Slide("shrink", 900, 220); });
    add("grow", [] { return Slide("grow", 220, 900); });
    add("event_negative", EventNegative);
    add("kaching", Kaching);
    add("confetti", Confetti);
    add("evil_laugh", EvilLaugh);
    add("watcher", Watcher);
    add("challenge_done", Fanfare);
    add("wheel_won", WheelWon);
}

}  // namespace art
