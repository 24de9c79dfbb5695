// The synthesiser under the sound kit: looping mixes carry notes and echoes round their end,
// one-shot clips always start and end in silence, and clips come out at the level asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/Synth.h"

namespace {

using art::Synth;
using art::Voice;

Voice SteadyTone(float seconds) {
    Voice v;
    v.freq = 441;
    v.attack = 0.001f;
    v.sustain = 1;
    v.length = seconds;
    v.release = 0.002f;
    v.amp = 0.5f;
    return v;
}

int Left(const engine::AudioClip& clip, int frame) { return clip.samples[static_cast<size_t>(frame) * 2]; }

int PeakIn(const engine::AudioClip& clip, int from, int to) {
    int peak = 0;
    for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(Left(clip, i)));
    return peak;
}

TEST(SynthLoop, NotesRunningPastTheEndCarryOnFromTheStart) {
    const int frames = 4410;
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        Synth synth(frames, loop);
        // 1000 frames before the end, 2205 frames long: 1205 frames spill past the end.
        synth.Play(SteadyTone(0.05f), (frames - 1000) / 44100.0);
        auto clip = synth.ToClip("tone", 0.5f);
        int spilled = PeakIn(*clip, 100, 1100);
        if (!loop) {
            EXPECT_EQ(spilled, 0);
            continue;
        }
        EXPECT_GT(spilled, 16000);
        // The wave crosses the seam no more steeply than a 441 Hz sine ever moves.
        int step = std::abs(Left(*clip, 0) - Left(*clip, frames - 1));
        EXPECT_LE(step, static_cast<int>(16384 * 2 * 3.1416 * 441 / 44100) + 2);
    }
}

TEST(SynthLoop, EchoesOfTheLastNotesSoundAtTheStart) {
    const int frames = 44100;
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "one-shot");
        Synth synth(frames, loop);
        synth.Play(SteadyTone(0.02f), 0.9);
        synth.Echo(0.2, 0.5f, 0.8f);
        auto clip = synth.ToClip("echo", 0.5f);
        // The first repeat lands 0.2 s after 0.9 s, that is 0.1 s into a wrapping loop.
        int repeat = PeakIn(*clip, 4000, 5400);
        if (loop) {
            EXPECT_GT(repeat, 2000);
        } else {
            EXPECT_EQ(repeat, 0);
        }
    }
}

TEST(SynthClip, OneShotsStartAndEndInSilenceEvenWhenANoteIsCutOff) {
    Synth synth = Synth::ForSeconds(0.2);
    Voice loud = SteadyTone(1.0f);  // far longer than the clip
    loud.attack = 0.0005f;
    synth.Play(loud, 0);
    auto clip = synth.ToClip("cut", 0.9f);
    const int last = static_cast<int>(clip->samples.size() / 2) - 1;
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(clip->samples[static_cast<size_t>(c)], 0);
        EXPECT_EQ(clip->samples[static_cast<size_t>(last) * 2 + c], 0);
    }
    EXPECT_GT(PeakIn(*clip, 0, last), 20000);
}

TEST(SynthClip, ComesOutAtTheRequestedPeakLevel) {
    struct Case {
        float peak;
        int expected;
    };
    for (Case c : {Case{0.3f, 9830}, Case{0.7f, 22937}, Case{0.0f, 0}}) {
        Synth synth = Synth::ForSeconds(0.1);
        synth.Play(SteadyTone(0.05f), 0.01);
        auto clip = synth.ToClip("level", c.peak);
        int peak = 0;
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_NEAR(peak, c.expected, 1) << c.peak;
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 2);
    }
}

}  // namespace
