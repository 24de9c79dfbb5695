// Sound through our mixer on SDL's device, captured by SDL's disk audio driver: what reaches the
// device, and the music position the game reads and sets. Time here is the device's own: the tests wait for a
// number of sample frames to be mixed, never for the wall clock, so a busy machine only makes
// them slower.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/frontend/sdl/CountingSource.h"
#include "tests/frontend/sdl/SdlTestWorld.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "frontend/sdl/AudioMixer.h"
#include "frontend/sdl/SdlAudio.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using frontend::SdlAudio;

// `silence` seconds of nothing, then `tone` seconds of a 440 Hz sine, stereo at 44.1 HERTZ.
AudioClipPtr Clip(double silence, double tone, const char* name = "test") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    const int quiet = static_cast<int>(silence * 44100), loud = static_cast<int>(tone * 44100);
    clip->samples.assign(static_cast<size_t>(quiet) * 2, 0);
    for (int i = 0; i < loud; ++i) {
        const auto v = static_cast<int16_t>(12000 * std::sin(2 * engine::PI * 440 * i / 44100.0));
        clip->samples.push_back(v);
        clip->samples.push_back(v);
    }
    return clip;
}

// A clip holding `value` on both channels throughout.
AudioClipPtr Level(int value, double seconds, const char* name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.assign(static_cast<size_t>(seconds * 44100) * 2, static_cast<int16_t>(value));
    return clip;
}

// Opens the device on SDL's disk driver, which writes every sample the device plays to a file.
class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override { Reopen(); }
    // A fresh device writing to a fresh file (after Played has closed the last one).
    void Reopen() {
        file = sdltest::TempPath("out.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        std::string error;
        audio = SdlAudio::Open(&error);
        ASSERT_NE(audio, nullptr) << error;
        ASSERT_EQ(audio->sampleRate(), 44100);
    }
    void TearDown() override {
        audio.reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    // Closes the device and reads what it played, as 16-bit stereo samples.
    std::vector<int16_t> Played() {
        audio.reset();
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
    // Waits until the device has mixed `seconds` more of sound (at most a minute of wall time on
    // a machine too busy to run its audio thread) and returns the frames it mixed meanwhile.
    uint64_t Mix(double seconds) {
        const uint64_t from = audio->FramesMixed();
        const uint64_t want = from + static_cast<uint64_t>(seconds * audio->sampleRate());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (audio->FramesMixed() < want && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const uint64_t mixed = audio->FramesMixed() - from;
        EXPECT_GE(mixed, want - from) << "the audio device stopped mixing";
        return mixed;
    }
    double Seconds(uint64_t frames) const { return static_cast<double>(frames) / audio->sampleRate(); }
    static int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
        int peak = 0;
        for (size_t i = from; i < std::min(to, s.size()); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        return peak;
    }

    std::string file;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, AnEffectReachesTheDevice) {
    audio->PlayEffect(Clip(0, 0.5), 1);
    Mix(0.3);
    const auto samples = Played();
    ASSERT_GT(samples.size(), 44100u / 10);  // a tenth of a second at least was written
    EXPECT_GT(Peak(samples, 0, samples.size()), 8000);
}

// Music under two effects, at their volumes and the listener's: while the effects play the device
// holds the sum (saturated, never wrapped round), and the music alone once they have ended.
TEST_F(SdlAudioTest, MusicAndEffectsAreSummedOnTheDevice) {
    constexpr int LIMITED = 99999;
    struct Case {
        const char* what;
        int music;
        float musicVolume;
        int first, second;
        float effectVolume, listener;
        int together, musicAlone;
    };
    const Case cases[] = {
        {"everything at full volume", 4000, 1, 3000, 2000, 1, 1, 9000, 4000},
        {"the music and the effects at their own volumes", 8000, 0.5f, 6000, 4000, 0.5f, 1, 9000, 4000},
        {"the listener scales them all", 4000, 1, 3000, 2000, 1, 0.5f, 4500, 2000},
        // Too loud together: limited under full scale (LIMITED), never clipped or wrapped.
        {"limited at the top", 12000, 1, 15000, 15000, 1, 1, LIMITED, 12000},
        {"limited at the bottom", -12000, 1, -15000, -15000, 1, 1, -LIMITED, -12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!audio) Reopen();
        audio->SetListenerVolume(c.listener);
        audio->PlayMusic(Level(c.music, 1, "music"), 0, true, c.musicVolume);
        audio->PlayEffect(Level(c.first, 0.1, "first"), c.effectVolume);
        audio->PlayEffect(Level(c.second, 0.1, "second"), c.effectVolume);
        Mix(0.25);
        const auto samples = Played();
        ASSERT_GT(samples.size(), 44100u / 5);
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        const int loudest = c.together > 0 ? *high : *low;
        if (std::abs(c.together) == LIMITED) {
            EXPECT_LT(std::abs(loudest), frontend::AudioMixer::CEILING + 1);
            EXPECT_GT(std::abs(loudest), frontend::AudioMixer::KNEE) << "still louder than either alone";
        } else {
            EXPECT_EQ(loudest, c.together);
        }
        if (c.together > 0) {
            EXPECT_GE(*low, 0) << "nothing wrapped round";
        } else {
            EXPECT_LE(*high, 0) << "nothing wrapped round";
        }
        EXPECT_EQ(samples.back(), c.musicAlone);
    }
}

TEST_F(SdlAudioTest, TheDeviceMixesItsFramesWhetherOrNotMusicPlays) {
    const uint64_t quiet = Mix(0.1);
    EXPECT_GE(Seconds(quiet), 0.1);
    audio->PlayMusic(Clip(0, 1), 0, false, 1);
    EXPECT_GE(Seconds(Mix(0.1)), 0.1);
}

TEST_F(SdlAudioTest, MusicStartsWhereItIsAskedToAndCountsOnFromThere) {
    // Silent for two seconds, then a tone: started at 2 s, the tone is heard at once.
    const uint64_t before = audio->FramesMixed();
    audio->PlayMusic(Clip(2, 1), 2.0, false, 1);
    const uint64_t started = audio->FramesMixed();
    EXPECT_NEAR(audio->MusicPosition(), 2.0, Seconds(started - before) + 1e-3);
    EXPECT_TRUE(audio->MusicPlaying());
    Mix(0.4);
    // The position moved on by exactly what was mixed since the start: at least what was mixed
    // after PlayMusic returned, at most what was mixed from before it was called.
    const uint64_t low = audio->FramesMixed();
    const double later = audio->MusicPosition();
    const uint64_t high = audio->FramesMixed();
    EXPECT_GE(later + 1e-9, 2.0 + Seconds(low - started));
    EXPECT_LE(later, 2.0 + Seconds(high - before) + 1e-9);
    EXPECT_GT(later, 2.39);
    const auto samples = Played();
    EXPECT_GT(Peak(samples, 0, 44100 / 5 * 2), 8000);  // within the first fifth of a second
}

TEST_F(SdlAudioTest, MusicEndsOrLoops) {
    audio->PlayMusic(Clip(0, 0.15, "short"), 0, false, 1);
    Mix(0.3);
    EXPECT_FALSE(audio->MusicPlaying());
    EXPECT_EQ(audio->MusicPosition(), 0);

    audio->PlayMusic(Clip(0, 0.15, "loop"), 0.1, true, 1);
    Mix(0.45);  // three times round
    EXPECT_TRUE(audio->MusicPlaying());
    EXPECT_LT(audio->MusicPosition(), 0.15);
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying());
}

TEST_F(SdlAudioTest, MutedMusicIsSilentButKeepsItsPlace) {
    audio->SetListenerVolume(0);
    EXPECT_EQ(audio->ListenerVolume(), 0);
    audio->PlayMusic(Clip(0, 2), 0.5, false, 1);
    audio->PlayEffect(Clip(0, 0.3), 1);
    Mix(0.3);
    EXPECT_GE(audio->MusicPosition(), 0.8 - 1e-9);
    const auto samples = Played();
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(Peak(samples, 0, samples.size()), 0);
}

TEST_F(SdlAudioTest, ASourcesPositionSetBeforePlayingIsWherePlayingStarts) {
    engine::World world;
    world.SetAudioBackend(audio.get());
    auto& source = world.CreateObject("Audio").AddComponent<engine::AudioSource>();
    source.clip = Clip(0, 3);
    source.SetTime(1.5);
    EXPECT_DOUBLE_EQ(source.time(), 1.5);
    const uint64_t before = audio->FramesMixed();
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_GE(source.time(), 1.5 - 1e-9);
    EXPECT_LE(source.time(), 1.5 + Seconds(audio->FramesMixed() - before) + 1e-9);
    Mix(0.2);
    EXPECT_GE(source.time(), 1.7 - 1e-9);
    world.SetAudioBackend(nullptr);
}

using sdltest::CountingSource;
using sdltest::Follow;
using sdltest::Heard;
using sdltest::Streamed;

TEST_F(SdlAudioTest, StreamedMusicStartsOnTheExactFrameAndIsReadABufferAtATime) {
    auto source = std::make_shared<CountingSource>(44100 * 20);  // twenty seconds: never read whole
    const AudioClipPtr clip = Streamed(source);
    const uint64_t before = audio->FramesMixed();
    audio->PlayMusic(clip, 1.25, false, 1);
    EXPECT_TRUE(source->prepared) << "checked before the audio thread reads it";
    const double start = audio->MusicPosition();
    EXPECT_GE(start, 1.25 - 1e-9);
    EXPECT_LE(start, 1.25 + Seconds(audio->FramesMixed() - before) + 1e-9)
        << "on from 1.25 by what was mixed";
    Mix(0.3);
    const double position = audio->MusicPosition();
    EXPECT_GE(position, 1.55 - 1e-9);
    EXPECT_LE(position, 1.25 + Seconds(audio->FramesMixed() - before) + 1e-9);
    const auto samples = Played();
    const Heard heard = Follow(samples, source->Frames());
    EXPECT_EQ(heard.firstFrame, 1.25 * 44100) << "the start frame, to the frame";
    EXPECT_TRUE(heard.contiguous);
    EXPECT_GT(source->largestRead, 0u);
    EXPECT_LE(source->largestRead, 4096u);
}

TEST_F(SdlAudioTest, StreamedMusicLoopsSeamlesslyFromAPositionPastItsEnd) {
    auto source = std::make_shared<CountingSource>(4410);  // a tenth of a second
    const uint64_t before = audio->FramesMixed();
    audio->PlayMusic(Streamed(source), 0.25, true, 1);  // 2.5 loops in: half way through
    const double start = audio->MusicPosition();
    const double slack = Seconds(audio->FramesMixed() - before);  // mixed meanwhile
    EXPECT_GE(start, 0.05 - 1e-9);
    if (slack < 0.05) {
        EXPECT_LE(start, 0.05 + slack + 1e-9);
    }
    Mix(0.35);
    EXPECT_TRUE(audio->MusicPlaying());
    EXPECT_LT(audio->MusicPosition(), 0.1);
    const Heard heard = Follow(Played(), source->Frames());
    EXPECT_EQ(heard.firstFrame, 2205);
    EXPECT_TRUE(heard.contiguous) << "wraps from the last frame to the first with none lost";
}

TEST_F(SdlAudioTest, ClipsWithoutSamplesAreRefusedQuietly) {
    auto broken = std::make_shared<AudioClip>();
    broken->name = "broken";
    broken->channels = 0;
    broken->samples = {1, 2, 3};
    audio->PlayEffect(broken, 1);
    audio->PlayMusic(broken, 0, true, 1);
    EXPECT_FALSE(audio->MusicPlaying());
    audio->PlayMusic(std::make_shared<AudioClip>(), 0, true, 1);  // empty
    EXPECT_FALSE(audio->MusicPlaying());
    audio->PlayEffect(nullptr, 1);
}

TEST(SdlAudioOpenTest, OnlyOneDeviceAtATime) {
    std::string error;
    auto first = SdlAudio::Open(&error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(SdlAudio::Open(&error), nullptr);
    EXPECT_NE(error.find("already open"), std::string::npos);
    first.reset();
    EXPECT_NE(SdlAudio::Open(&error), nullptr);
}

// On a device nobody reads back the close goes on behind the game: closed mid-play, with the
// sounds it played let go of at once, time after time, and the next device opens fresh.
TEST(SdlAudioOpenTest, ADeviceClosingBehindTheGameHoldsNothingUp) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int round = 0; round < 3; ++round) {
        std::string error;
        auto audio = SdlAudio::Open(&error);
        ASSERT_NE(audio, nullptr) << error;
        EXPECT_LT(audio->FramesMixed(), 44100u) << "a fresh device's own clock";
        audio->PlayMusic(Clip(0, 2, "music"), 0.5, true, 1);
        audio->PlayEffect(Clip(0, 1, "effect"), 1);  // the clips now live only in the device's hands
        const uint64_t playing = 4 * static_cast<uint64_t>(audio->bufferFrames());
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (audio->FramesMixed() < playing && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GE(audio->FramesMixed(), playing);
        EXPECT_TRUE(audio->MusicPlaying());
        audio.reset();  // mid-play
    }
    SdlAudio::FinishClosing();
    std::string error;
    EXPECT_NE(SdlAudio::Open(&error), nullptr) << error;
}

}  // namespace
