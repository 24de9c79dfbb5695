// A minute of the reward screens as the sound device would play it: the real game takes the daily
// bonus, spins the wheel and collects the free diamonds again and again, its sounds going through
// the device's own feed and mixer frame by frame, and no sample of the minute reaches full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "frontend/sdl/AudioFeed.h"
#include "frontend/sdl/AudioMixer.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/SoundManager.h"
#include "tests/game/FlowGame.h"

namespace {

// The game's sound, handed to the device's feed as SdlAudio hands it (the clips are already in the
// device's format: 44,100 frames a second, stereo), and pulled out as the device would pull it.
class FeedBackend : public engine::AudioBackend {
public:
    void PlayMusic(const engine::AudioClipPtr& clip, double position, bool loop, float volume) override {
        if (!clip) return;
        frontend::AudioFeed::Music music;
        music.frames = clip->Frames();
        if (!clip->samples.empty())
            music.samples = clip->samples.data();
        else
            music.source = clip->source.get();
        if (clip->source) clip->source->Prepare();
        music.keep = clip;
        const size_t frame = std::min(music.frames, static_cast<size_t>(position * 44100));
        feed.PlayMusic(std::move(music), frame, loop, volume);
        musicPlaying = true;
    }
    void StopMusic() override {
        feed.StopMusic();
        musicPlaying = false;
    }
    bool MusicPlaying() const override { return feed.MusicPlaying(); }
    double MusicPosition() const override { return static_cast<double>(feed.MusicFrame()) / 44100; }
    void SetMusicVolume(float volume) override { feed.SetMusicVolume(volume); }
    void PlayEffect(const engine::AudioClipPtr& clip, float volume) override {
        if (!clip) return;
        kept.push_back(std::make_shared<std::vector<int16_t>>(clip->LoadSamples()));
        const auto& pcm = *kept.back();
        feed.PlayEffect(pcm.data(), pcm.size() / 2, volume);
        ++effects;
    }
    void SetListenerVolume(float volume) override {
        listener = volume;
        feed.SetListenerVolume(volume);
    }
    float ListenerVolume() const override { return listener; }

    // One frame of the game's worth of sound: 1/60 s.
    void Pull() {
        buffer.resize(735 * 2);
        feed.Fill(buffer.data(), 735);
        for (int16_t s : buffer) {
            fullScale += s >= 32767 || s <= -32767;
            overKnee += std::abs(static_cast<int>(s)) > frontend::AudioMixer::KNEE;
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        samples += buffer.size();
    }

    frontend::AudioFeed feed;
    std::vector<std::shared_ptr<std::vector<int16_t>>> kept;  // every effect's samples, alive to the end
    std::vector<int16_t> buffer;
    float listener = 1;
    bool musicPlaying = false;
    int effects = 0;
    long fullScale = 0, overKnee = 0, samples = 0;
    int peak = 0;
};

class RewardMix : public ::testing::Test {
protected:
    void SetUp() override {
        game.Frames(3);  // the clock is ready
        game.world().SetAudioBackend(&sound);
        game::Manager<game::SoundManager>()->PlayStandardMusic();
    }
    void TearDown() override { game.world().SetAudioBackend(nullptr); }
    // Frames of play with the device pulling its sound after each.
    void Run(double seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            game.Frames(1);
            sound.Pull();
            ++frames;
        }
    }
    void Press(const std::string& name) {
        game.runner().Press(name);
        game.Frames(1);
        sound.Pull();
        ++frames;
    }
    // Each of the three timed rewards ready again at once.
    void AllReady() {
        for (const char* key : {"dailyBonus_lastTime", "wheel_lastTime", "shopAd_lastTime"}) game.store().SetString(key, "0");
        game::Controller()->RebuildTimedButtons();
    }

    FeedBackend sound;
    FlowGame game;
    int frames = 0;
};

TEST_F(RewardMix, AMinuteOfTheRewardScreensNeverReachesFullScale) {
    while (frames < 60 * 60) {
        AllReady();
        Run(0.2);
        Press("DailyBonusButton");
        Run(6.5);  // the tiles pop in to their tune, then the dialog
        Press("DoubleReward");
        Press("NormalReward");
        Run(1.5);
        Press("WheelButton");
        Press("SpinButton");
        Run(9);  // the fast spin, the pegs, the prize counted up
        Press("EndButton");
        Run(0.5);
        Press("MainMenuPlusButton");  // to the shop's free diamonds
        Run(1.5);
        Press("WatchAdButton");
        Run(2.5);
        Press("ExitButton");
        Run(1.5);
    }
    EXPECT_GT(sound.effects, 60) << "the screens played their sounds";
    EXPECT_GT(sound.peak, frontend::AudioMixer::KNEE) << "loud moments, limited";
    EXPECT_EQ(sound.fullScale, 0) << "of " << sound.samples << " samples, peak " << sound.peak;
    // The effects' own levels add up: the limiter bends the sum only now and then.
    EXPECT_LT(sound.overKnee, sound.samples / 100) << "samples over the knee";
    RecordProperty("peak", sound.peak);
    RecordProperty("bent", static_cast<int>(sound.overKnee));
}

}  // namespace
