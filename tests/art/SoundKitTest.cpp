// The sound kit: every effect is audible and starts and ends in silence, the hits climb in pitch,
// the music loops are whole bars long and wrap without a click, and synthesis is repeatable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/SoundKit.h"
#include "engine/Log.h"

namespace {

using art::SoundKit;

// The loudness and silent-ends test walks this list, while the tests that ask the kit for Names()
// also reach clips left out of it, so a new effect needs an entry here to have its level and ends
// checked.
const std::vector<std::string> EFFECTS = {
    "click", "hit", "hit_2", "hit_3", "hit_4", "hit_5", "level_up",
    "game_over", "buy", "error", "reward", "coin", "diamonds", "countdown",
    "countdown_go", "swoosh", "tick", "nuke", "lightning", "event", "revive",
    "spin", "pop", "shrink", "grow", "event_negative", "kaching", "confetti",
    "evil_laugh", "watcher", "challenge_done", "wheel_won"};
const std::vector<std::string> MUSIC = {"music_standard", "music_fast", "music_spooky", "music_lightning",
                                        "music_hearts"};

// Samples are interleaved: in a stereo clip, frame 3 of channel 1 is sample 3 * 2 + 1 = 7. The
// caller keeps the frame below Frames(clip).
int Channel(const engine::AudioClip& clip, size_t frame, int channel) {
    return clip.samples[frame * static_cast<size_t>(clip.channels) + static_cast<size_t>(channel)];
}
size_t Frames(const engine::AudioClip& clip) {
    return clip.samples.size() / static_cast<size_t>(clip.channels);
}

int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    // Widening to int comes before the absolute value, so a sample of -32768 counts as 32768,
    // which 16 bits could not hold.
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundKitCatalogue, HoldsEverySoundTheGamePlays) {
    for (const auto* list : {&EFFECTS, &MUSIC})
        for (const std::string& name : *list) EXPECT_TRUE(SoundKit::Has(name)) << name;
}

TEST(SoundKitCatalogue, EveryClipIsStereo44100WithASaneLength) {
    for (const std::string& name : SoundKit::Names()) {
        SCOPED_TRACE(name);
        engine::AudioClipPtr clip = SoundKit::Make(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 44100);
        ASSERT_EQ(clip->channels, 2);
        ASSERT_EQ(clip->samples.size() % 2, 0u);
        EXPECT_NE(clip->id, 0u);
        // The kit's own loop data picks the limits, not the lists above: a looping clip may last 8
        // to 40 seconds, a one-shot 0.03 to 3.
        bool music = SoundKit::Loop(name).has_value();
        EXPECT_GE(clip->Length(), music ? 8.0 : 0.03);
        EXPECT_LE(clip->Length(), music ? 40.0 : 3.0);
    }
}

TEST(SoundKitEffects, AreAudibleAndStartAndEndInSilence) {
    for (const std::string& name : EFFECTS) {
        SCOPED_TRACE(name);
        const engine::AudioClipPtr clipMade = SoundKit::Make(name);
        const engine::AudioClip& clip = *clipMade;
        EXPECT_FALSE(SoundKit::Loop(name).has_value());
        // 32767 / 10 is 3276, so the loudest sample must pass a tenth of full scale.
        EXPECT_GT(Peak(clip), 32767 / 10);
        size_t last = Frames(clip) - 1;
        for (int c = 0; c < 2; ++c) {
            EXPECT_LE(std::abs(Channel(clip, 0, c)), 64);
            EXPECT_LE(std::abs(Channel(clip, last, c)), 64);
        }
    }
}

// Counts rising zero crossings of the left channel over the first `frames`: a pitch measure.
int Crossings(const engine::AudioClip& clip, size_t frames) {
    int count = 0;
    // Zero belongs to the upper side, so the samples -5, 0, 3 count once, at the 0. A clip shorter
    // than the window is counted to its end.
    for (size_t i = 1; i < std::min(frames, Frames(clip)); ++i)
        count += Channel(clip, i - 1, 0) < 0 && Channel(clip, i, 0) >= 0;
    return count;
}

TEST(SoundKitEffects, WallHitsRiseInPitch) {
    const char* hits[] = {"hit", "hit_2", "hit_3", "hit_4", "hit_5"};
    int previous = 0;
    for (const char* name : hits) {
        // At 44100 Hz this is the first 0.1 s, in which a plain 441 Hz tone crosses about 44
        // times. Counts compare as pitches because the window is the same for each hit.
        int crossings = Crossings(*SoundKit::Make(name), 4410);
        EXPECT_GT(crossings, previous) << name;
        previous = crossings;
    }
}

TEST(SoundKitMusic, LoopsAreWholeBarsAndSitUnderTheEffects) {
    for (const std::string& name : MUSIC) {
        SCOPED_TRACE(name);
        std::optional<art::LoopInfo> info = SoundKit::Loop(name);
        ASSERT_TRUE(info.has_value());
        EXPECT_GE(info->bars, 8);
        EXPECT_LE(info->bars, 16);
        const engine::AudioClipPtr clipMade = SoundKit::Make(name);
        const engine::AudioClip& clip = *clipMade;
        // With 4 beats at 120 bpm a bar lasts 4 * 60 / 120 = 2 s, or 88200 frames. Other tempos
        // can give a fractional frame count, hence the tolerance of one frame below.
        double barFrames = info->beatsPerBar * 60.0 / info->bpm * clip.sampleRate;
        EXPECT_NEAR(static_cast<double>(Frames(clip)), barFrames * info->bars, 1.0);
        int peak = Peak(clip);
        EXPECT_GT(peak, 32767 / 20);
        // Together the two bounds hold the peak between 1638 and 13106, which leaves headroom for
        // effects played over the music.
        EXPECT_LT(peak, 32767 * 4 / 10);
    }
}

// At the loop point the wave must continue as smoothly as it moves anywhere else in the piece.
TEST(SoundKitMusic, LoopsWrapWithoutAClick) {
    for (const std::string& name : MUSIC) {
        SCOPED_TRACE(name);
        const engine::AudioClipPtr clipMade = SoundKit::Make(name);
        const engine::AudioClip& clip = *clipMade;
        size_t frames = Frames(clip);
        for (int c = 0; c < 2; ++c) {
            std::vector<int> steps;
            steps.reserve(frames);
            for (size_t i = 1; i < frames; ++i)
                steps.push_back(std::abs(Channel(clip, i, c) - Channel(clip, i - 1, c)));
            // Puts the 99th percentile at its index without a full sort: of 1000 steps, the one
            // that belongs at index 990. Taking the maximum instead would let a single sharp
            // attack in the piece excuse a click at the seam.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            int typical = steps[steps.size() * 99 / 100];
            int seam = std::abs(Channel(clip, 0, c) - Channel(clip, frames - 1, c));
            // The floor of 16 keeps a very smooth piece from failing over a jump of a few sample
            // units.
            EXPECT_LE(seam, std::max(typical, 16)) << "channel " << c;
        }
    }
}

TEST(SoundKitFallback, UnknownNameGetsShortSilenceAndOneWarning) {
    std::vector<std::string> lines;
    engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    engine::AudioClipPtr first = SoundKit::Get("no_such_sound");
    engine::AudioClipPtr second = SoundKit::Get("no_such_sound");
    // The sink writes into the local vector, so it is removed before the first ASSERT, which can
    // leave the test early and would let later log lines reach a destroyed vector.
    engine::Log::SetSink({});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "no_such_sound");
    EXPECT_GT(first->Length(), 0.0);
    EXPECT_LT(first->Length(), 0.5);
    EXPECT_EQ(Peak(*first), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_sound"), std::string::npos);
    // Get falls back to silence for an unknown name, while Make reports it with null.
    EXPECT_EQ(SoundKit::Make("no_such_sound"), nullptr);
    EXPECT_FALSE(SoundKit::Loop("no_such_sound").has_value());
}

TEST(SoundKitDeterminism, ResynthesisGivesTheSameSamples) {
    for (const std::string& name : SoundKit::Names()) {
        SCOPED_TRACE(name);
        engine::AudioClipPtr cached = SoundKit::Get(name);
        EXPECT_EQ(SoundKit::Get(name), cached);
        engine::AudioClipPtr fresh = SoundKit::Make(name);
        ASSERT_NE(fresh, nullptr);
        // Different ids show that the samples compared next come from two clips, not from the
        // cached one twice.
        EXPECT_NE(fresh->id, cached->id);
        EXPECT_TRUE(fresh->samples == cached->LoadSamples());
    }
}

}  // namespace
