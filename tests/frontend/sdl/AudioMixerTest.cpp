// The channel mixer on its own, without a device: what one buffer of output holds for given
// voices, volumes and music.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "frontend/sdl/AudioMixer.h"

namespace {

using frontend::AudioMixer;

// `frames` stereo frames holding `left` and `right` throughout.
std::vector<int16_t> Steady(int left, int right, size_t frames = 64) {
    std::vector<int16_t> s;
    for (size_t i = 0; i < frames; ++i) {
        s.push_back(static_cast<int16_t>(left));
        s.push_back(static_cast<int16_t>(right));
    }
    return s;
}

std::vector<int16_t> MixOf(AudioMixer& mixer, size_t frames, const std::vector<int16_t>* music = nullptr,
                           float musicGain = 1) {
    std::vector<int16_t> out(frames * 2, 12345);  // anything left unwritten shows
    mixer.Mix(out.data(), frames, music ? music->data() : nullptr, musicGain);
    return out;
}

// Every frame of `out` holds left, right.
void ExpectSteady(const std::vector<int16_t>& out, int left, int right) {
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        ASSERT_EQ(out[i], left) << "frame " << i / 2;
        ASSERT_EQ(out[i + 1], right) << "frame " << i / 2;
    }
}

TEST(AudioMixerTest, SumsVoicesAndMusicAtTheirVolumes) {
    struct Case {
        const char* what;
        int a, b;      // two effects' left samples (right is the negative)
        float va, vb;  // their volumes
        int music;     // the music's left sample (right the negative), 0 for none
        float musicGain;
        float listener;
        int left, right;  // the output
    };
    const Case cases[] = {
        {"two effects add", 1000, 2000, 1, 1, 0, 1, 1, 3000, -3000},
        {"each at its own volume", 10000, 8000, 0.5f, 0.25f, 0, 1, 1, 7000, -7000},
        {"music under the effects", 1000, 2000, 1, 1, 4000, 0.5f, 1, 5000, -5000},
        {"the listener scales effects, not the music's own gain", 10000, 6000, 1, 1, 4000, 1, 0.5f, 12000,
         -12000},
        {"exact up to the knee", 10000, 6384, 1, 1, 0, 1, 1, 16384, -16384},
        {"volumes outside 0 to 1 are clamped", 10000, 10000, 2, -1, 0, 1, 1, 10000, -10000},
        {"a silent listener", 10000, 10000, 1, 1, 0, 1, 0, 0, 0},
        {"not a number is silence", 10000, 3000, std::numeric_limits<float>::quiet_NaN(), 1, 1000,
         std::numeric_limits<float>::quiet_NaN(), 1, 3000, -3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer;
        mixer.SetListenerVolume(c.listener);
        const auto a = Steady(c.a, -c.a), b = Steady(c.b, -c.b), music = Steady(c.music, -c.music);
        mixer.Play(a.data(), a.size() / 2, c.va);
        mixer.Play(b.data(), b.size() / 2, c.vb);
        const auto out = MixOf(mixer, 64, c.music ? &music : nullptr, c.musicGain);
        ExpectSteady(out, c.left, c.right);
    }
}

// The output level for a steady sum of `level` (left; right is its negative), music and effects.
int LevelOut(float level) {
    AudioMixer mixer;
    const int half = static_cast<int>(level / 2);
    const auto music = Steady(half, -half), effect = Steady(static_cast<int>(level) - half, half - static_cast<int>(level));
    mixer.Play(effect.data(), effect.size() / 2, 1);
    const auto out = MixOf(mixer, 64, &music, 1);
    EXPECT_EQ(out[1], -out[0]) << "the same bend both ways, at " << level;
    return out[0];
}

TEST(AudioMixerTest, LoudSumsBendSmoothlyBelowFullScaleInsteadOfClipping) {
    // Rising sums give rising levels, never one at full scale, and the bend starts without a step.
    int previous = LevelOut(AudioMixer::KNEE);
    EXPECT_EQ(previous, AudioMixer::KNEE);
    EXPECT_NEAR(LevelOut(AudioMixer::KNEE + 200), AudioMixer::KNEE + 200, 2) << "slope one at the knee";
    for (float level : {20000.0f, 26000.0f, 32767.0f, 40000.0f, 60000.0f}) {
        SCOPED_TRACE(level);
        const int out = LevelOut(level);
        EXPECT_GT(out, previous);
        EXPECT_LT(out, AudioMixer::CEILING + 1);
        previous = out;
    }

    // Every voice at full scale over full-scale music, both polarities.
    for (int sign : {1, -1}) {
        AudioMixer mixer;
        std::vector<std::vector<int16_t>> loud;
        for (int v = 0; v < AudioMixer::VOICES; ++v) loud.push_back(Steady(sign * 32767, -sign * 32767, 512));
        for (const auto& clip : loud) mixer.Play(clip.data(), 512, 1);
        const auto music = Steady(sign * 32767, -sign * 32767, 512);
        const auto out = MixOf(mixer, 512, &music, 1);
        for (int16_t sample : out) {
            ASSERT_LE(std::abs(static_cast<int>(sample)), AudioMixer::CEILING);
            ASSERT_GT(std::abs(static_cast<int>(sample)), AudioMixer::CEILING - 50) << "still loud";
        }
    }
}

TEST(AudioMixerTest, AVoicePlaysItsSamplesInOrderAcrossBuffersThenComesFree) {
    std::vector<int16_t> ramp;
    for (int i = 0; i < 1000; ++i) {
        ramp.push_back(static_cast<int16_t>(i));
        ramp.push_back(static_cast<int16_t>(-i));
    }
    AudioMixer mixer;
    mixer.Play(ramp.data(), 1000, 1);
    std::vector<int16_t> heard;
    for (size_t frames : {100, 300, 37, 700}) {  // buffers of any size, longer than the mixer's step
        const auto out = MixOf(mixer, frames);
        heard.insert(heard.end(), out.begin(), out.end());
    }
    ASSERT_EQ(heard.size(), 1137u * 2);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(heard[2 * i], i);
        ASSERT_EQ(heard[2 * i + 1], -i);
    }
    for (size_t i = 2000; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "silence after the end";
    EXPECT_EQ(mixer.BusyVoices(), 0);
    EXPECT_FALSE(mixer.Playing(ramp.data()));
}

TEST(AudioMixerTest, WhenEveryVoiceIsBusyTheOldestGivesWay) {
    AudioMixer mixer;
    std::vector<std::vector<int16_t>> clips;
    for (int i = 0; i <= AudioMixer::VOICES + 1; ++i) clips.push_back(Steady(i + 1, 0, 1000));
    std::vector<int> voices;
    for (int i = 0; i < AudioMixer::VOICES; ++i) voices.push_back(mixer.Play(clips[i].data(), 1000, 1));
    EXPECT_EQ(mixer.BusyVoices(), AudioMixer::VOICES);

    // One more: the first started stops, every other plays on.
    EXPECT_EQ(mixer.Play(clips[AudioMixer::VOICES].data(), 1000, 1), voices[0]);
    EXPECT_FALSE(mixer.Playing(clips[0].data()));
    for (int i = 1; i <= AudioMixer::VOICES; ++i) EXPECT_TRUE(mixer.Playing(clips[i].data())) << i;
    // And the next: now the second started is the oldest.
    EXPECT_EQ(mixer.Play(clips[AudioMixer::VOICES + 1].data(), 1000, 1), voices[1]);
    EXPECT_FALSE(mixer.Playing(clips[1].data()));

    // A voice let go of is the one taken next, before any busy one.
    mixer.Stop(clips[5].data());
    EXPECT_EQ(mixer.Play(clips[0].data(), 1000, 1), voices[5]);
    EXPECT_TRUE(mixer.Playing(clips[2].data()));
    // What plays now: clips 0, 2..4, 6..17 at values 1, 3..5, 7..18.
    int sum = 0;
    for (int v : {1, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) sum += v;
    ExpectSteady(MixOf(mixer, 10), sum, 0);
}

TEST(AudioMixerTest, TheListenerVolumeReachesVoicesAlreadyPlayingAndStopAllSilences) {
    AudioMixer mixer;
    const auto clip = Steady(20000, -8000, 1000);
    mixer.Play(clip.data(), 1000, 0.5f);
    ExpectSteady(MixOf(mixer, 10), 10000, -4000);
    mixer.SetListenerVolume(0.25f);
    EXPECT_FLOAT_EQ(mixer.ListenerVolume(), 0.25f);
    ExpectSteady(MixOf(mixer, 10), 2500, -1000);
    mixer.SetListenerVolume(0);
    ExpectSteady(MixOf(mixer, 10), 0, 0);
    EXPECT_TRUE(mixer.Playing(clip.data())) << "a muted voice keeps playing";
    mixer.SetListenerVolume(1);
    mixer.StopAll();
    EXPECT_EQ(mixer.BusyVoices(), 0);
    ExpectSteady(MixOf(mixer, 10), 0, 0);
}

TEST(AudioMixerTest, NothingToPlayIsRefused) {
    AudioMixer mixer;
    const auto clip = Steady(1, 1);
    EXPECT_EQ(mixer.Play(nullptr, 10, 1), -1);
    EXPECT_EQ(mixer.Play(clip.data(), 0, 1), -1);
    EXPECT_EQ(mixer.BusyVoices(), 0);
    EXPECT_FALSE(mixer.Playing(nullptr));
    ExpectSteady(MixOf(mixer, 300), 0, 0);
}

}  // namespace
