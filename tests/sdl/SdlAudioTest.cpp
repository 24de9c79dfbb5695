// Sound through SDL_mixer, captured by SDL's disk audio driver: what reaches the device, and the
// music position the game reads and sets.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SdlTestWorld.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "frontend/sdl/SdlAudio.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using frontend::SdlAudio;

// `silence` seconds of nothing, then `tone` seconds of a 440 Hz sine, stereo at 44.1 kHz.
AudioClipPtr Clip(double silence, double tone, const char* name = "test") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    const int quiet = static_cast<int>(silence * 44100), loud = static_cast<int>(tone * 44100);
    clip->samples.assign(static_cast<size_t>(quiet) * 2, 0);
    for (int i = 0; i < loud; ++i) {
        const auto v = static_cast<int16_t>(12000 * std::sin(2 * engine::kPi * 440 * i / 44100.0));
        clip->samples.push_back(v);
        clip->samples.push_back(v);
    }
    return clip;
}

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// Opens the mixer on SDL's disk driver, which writes every sample the device plays to a file.
class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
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
    static int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
        int peak = 0;
        for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        return peak;
    }

    std::string file;
    std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, AnEffectReachesTheDevice) {
    audio->PlayEffect(Clip(0, 0.5), 1);
    Wait(0.3);
    const auto samples = Played();
    ASSERT_GT(samples.size(), 44100u / 10);  // a tenth of a second at least was written
    EXPECT_GT(Peak(samples, 0, samples.size()), 8000);
}

TEST_F(SdlAudioTest, MusicStartsWhereItIsAskedToAndCountsOnFromThere) {
    // Silent for two seconds, then a tone: started at 2 s, the tone is heard at once.
    audio->PlayMusic(Clip(2, 1), 2.0, false, 1);
    EXPECT_NEAR(audio->MusicPosition(), 2.0, 1e-3);
    EXPECT_TRUE(audio->MusicPlaying());
    Wait(0.4);
    const double later = audio->MusicPosition();
    EXPECT_GT(later, 2.1);
    EXPECT_LT(later, 3.0);
    const auto samples = Played();
    EXPECT_GT(Peak(samples, 0, 44100 / 5 * 2), 8000);  // within the first fifth of a second
}

TEST_F(SdlAudioTest, MusicEndsOrLoops) {
    audio->PlayMusic(Clip(0, 0.15, "short"), 0, false, 1);
    Wait(0.45);
    EXPECT_FALSE(audio->MusicPlaying());
    EXPECT_EQ(audio->MusicPosition(), 0);

    audio->PlayMusic(Clip(0, 0.15, "loop"), 0.1, true, 1);
    Wait(0.45);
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
    Wait(0.3);
    EXPECT_GT(audio->MusicPosition(), 0.6);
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
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.5, 0.05);
    Wait(0.2);
    EXPECT_GT(source.time(), 1.6);
    world.SetAudioBackend(nullptr);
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

}  // namespace
