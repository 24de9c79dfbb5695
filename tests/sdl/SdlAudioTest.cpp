// Sound through SDL_mixer, captured by SDL's disk audio driver: what reaches the device, and the
// music position the game reads and sets.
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
        for (size_t i = from; i < std::min(to, s.size()); ++i)
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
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

// A clip whose samples are served a buffer at a time, as a baked file serves them: frame f holds
// f % 30000 + 1 on the left and -(f / 30000 + 1) on the right, so any frame tells where it came from.
class CountingSource : public engine::SampleSource {
public:
    explicit CountingSource(size_t frames) : frames_(frames) {}
    size_t Frames() const override { return frames_; }
    void Prepare() const override { prepared = true; }
    size_t Read(size_t first, size_t count, int16_t* out) const override {
        count = std::min(count, frames_ - std::min(first, frames_));
        largestRead = std::max(largestRead.load(), count);
        for (size_t i = 0; i < count; ++i) {
            out[2 * i] = static_cast<int16_t>((first + i) % 30000 + 1);
            out[2 * i + 1] = static_cast<int16_t>(-static_cast<long>((first + i) / 30000 + 1));
        }
        return count;
    }
    mutable std::atomic<bool> prepared{false};
    mutable std::atomic<size_t> largestRead{0};

private:
    size_t frames_;
};

AudioClipPtr Streamed(std::shared_ptr<CountingSource> source) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "streamed";
    clip->source = std::move(source);
    return clip;
}

// The first frame the device played of the streamed clip, and whether every one after it follows on.
struct Heard {
    long firstFrame = -1;
    bool contiguous = true;
};
Heard Follow(const std::vector<int16_t>& s, size_t loopFrames) {
    auto frameAt = [&](size_t i) { return (s[i] - 1) + 30000L * (-s[i + 1] - 1); };
    Heard heard;
    size_t i = 0;
    while (i + 1 < s.size() && s[i] == 0) i += 2;
    if (i + 1 >= s.size()) return heard;
    heard.firstFrame = frameAt(i);
    long expect = heard.firstFrame;
    for (; i + 1 < s.size() && s[i] != 0; i += 2, expect = (expect + 1) % static_cast<long>(loopFrames))
        if (frameAt(i) != expect) return heard.contiguous = false, heard;
    return heard;
}

TEST_F(SdlAudioTest, StreamedMusicStartsOnTheExactFrameAndIsReadABufferAtATime) {
    auto source = std::make_shared<CountingSource>(44100 * 20);  // twenty seconds: never read whole
    const AudioClipPtr clip = Streamed(source);
    audio->PlayMusic(clip, 1.25, false, 1);
    EXPECT_TRUE(source->prepared) << "checked before the audio thread reads it";
    EXPECT_DOUBLE_EQ(audio->MusicPosition(), 1.25);
    Wait(0.3);
    const double position = audio->MusicPosition();
    EXPECT_GT(position, 1.3);
    EXPECT_LT(position, 2.0);
    const auto samples = Played();
    const Heard heard = Follow(samples, source->Frames());
    EXPECT_EQ(heard.firstFrame, 1.25 * 44100) << "the start frame, to the frame";
    EXPECT_TRUE(heard.contiguous);
    EXPECT_GT(source->largestRead, 0u);
    EXPECT_LE(source->largestRead, 4096u);
}

TEST_F(SdlAudioTest, StreamedMusicLoopsSeamlesslyFromAPositionPastItsEnd) {
    auto source = std::make_shared<CountingSource>(4410);  // a tenth of a second
    audio->PlayMusic(Streamed(source), 0.25, true, 1);     // 2.5 loops in: half way through
    EXPECT_NEAR(audio->MusicPosition(), 0.05, 1e-9);
    Wait(0.35);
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

}  // namespace
