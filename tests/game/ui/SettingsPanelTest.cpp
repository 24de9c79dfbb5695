// The settings panel and the records screen as a player meets them: every switch answers at once,
// is stored and shows its state after a restart; reduced motion stops a shake, a flash and a
// squash from the moment it is on, and the settings file wins over it; the menu's sound switch
// and the panel's two agree; Back and Escape close the screens; the records show what was played.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/d2/Camera.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bonuses/BonusGame.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/rewards/NotificationManager.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/ClickHandler.h"
#include "game/ui/PlayFeedback.h"
#include "game/ui/RecordsScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SoundManager.h"

namespace {

using game::SettingsPanel;

// Runs a whole headless game: screens are worked by pressing objects by name, and results are read
// from the live components, the stored keys and the log of audio calls. Open leads from the menu
// to the panel, so a test has to be back at the menu before calling it again. The accessors look
// their object up at each call, which lets the same helpers serve before and after a Reboot. One
// scripted round trip covers the four switches listed as parameters; the other tests take on what
// differs between settings and the way through the screens.
class Settings : public ::testing::Test {
public:  // the switch cases read the game through these
    game::GameManager& gm() const { return game.gm(); }
    SettingsPanel& panel() const { return *game.world().FindObjectOfType<SettingsPanel>(true); }
    game::PlayFeedback& feedback() const { return *gm().GetComponent<game::PlayFeedback>(); }
    // The cast is unchecked, so it holds only while the game under test runs on the simulated
    // audio.
    engine::SimulatedAudio& audio() const { return static_cast<engine::SimulatedAudio&>(game.world().audio()); }
    bool Interactable(const char* name) const { return game.Find(name)->GetComponent<engine::Button>()->interactable; }
    // A running total over the log, so a caller compares it before and after an action.
    int EffectsPlayed() const {
        int n = 0;
        for (const auto& call : audio().calls()) n += call.what == "effect";
        return n;
    }

protected:
    // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
    void Open() {
        ASSERT_TRUE(game.Press("SettingsButton"));
        ASSERT_TRUE(game.Shown(SettingsPanel::CANVAS));
    }

    BonusGame game;
};

struct SwitchCase {
    // Serves as the object to press, the name asked of the panel and the suffix of the test's
    // name, so it must keep to letters, digits and underscores.
    const char* name;
    const char* key;  // where it is stored
    bool initially;
    // Takes the fixture as an argument because the cases are built before any game exists.
    std::function<bool(Settings&)> applied;  // what the game does now, as the switch should say
};
// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// SwitchCase; without it a failure would print raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class EachSwitch : public Settings, public ::testing::WithParamInterface<SwitchCase> {
public:
    // Finds out by trying: it plays the buy sound and sees whether the log grew. Each call that
    // sounds leaves an entry behind, hence the count taken just before.
    static bool EffectsSound(Settings& s) {
        const int before = s.EffectsPlayed();
        s.gm().soundManager->PlayBuySound();
        return s.EffectsPlayed() > before;
    }
};

// For MusicSwitch, which starts on: the press stores 0 and sends the knob to -KNOB_TRAVEL, the
// restart finds the music still off, and the second press brings it back.
TEST_P(EachSwitch, AnswersAtOnceIsStoredAndSurvivesARestart) {
    const SwitchCase& c = GetParam();
    Open();
    EXPECT_EQ(panel().ShowsOn(c.name), c.initially);
    EXPECT_EQ(c.applied(*this), c.initially);
    ASSERT_TRUE(game.Press(c.name));
    EXPECT_EQ(panel().ShowsOn(c.name), !c.initially) << "the switch shows its new state";
    EXPECT_EQ(c.applied(*this), !c.initially) << "and the game follows it at once";
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(game.store().GetInt(c.key, -1), c.initially ? 0 : 1);
    // The extra 0.05 s carries the knob past the end of its slide, so its position can be compared
    // with the exact end value.
    game.Seconds(SettingsPanel::SLIDE_TIME + 0.05);
    auto* knob = game.Find(std::string(c.name) + "/Track/Knob")->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, c.initially ? -SettingsPanel::KNOB_TRAVEL : SettingsPanel::KNOB_TRAVEL)
        << "the knob slid across";

    game.Reboot();
    // Asked before the panel is opened, so the setting has to be applied by the start itself and
    // not by showing the switch.
    EXPECT_EQ(c.applied(*this), !c.initially) << "kept across a restart";
    Open();
    EXPECT_EQ(panel().ShowsOn(c.name), !c.initially);
    ASSERT_TRUE(game.Press(c.name));
    EXPECT_EQ(c.applied(*this), c.initially) << "and switched back";
}

// The initial states are those of a game with nothing stored yet. The last lambda names each test
// after its switch, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(
    Switches, EachSwitch,
    ::testing::Values(
        SwitchCase{"SoundEffectsSwitch", "sound_effects_on", true, EachSwitch::EffectsSound},
        SwitchCase{"MusicSwitch", "music_on", true, [](Settings& s) { return s.audio().MusicVolume() > 0; }},
        SwitchCase{"NotificationsSwitch", "notification_on", true,
                   [](Settings& s) { return s.gm().notificationManager->notificationsOn; }},
        SwitchCase{"ReducedMotionSwitch", "reduced_motion", false, [](Settings& s) { return s.feedback().reducedMotion; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, ReducedMotionStopsAShakeAtOnceAndKeepsHitsStillUntilSwitchedOff) {
    // Held through the whole test, including the trip to the menu and back, so the component has
    // to outlive both; there is no Reboot here.
    game::PlayFeedback& fx = feedback();
    engine::Camera* camera = game::BarScaler::MainCamera(game.world());
    fx.Shake();
    game.Frames(1);
    // Without a real offset first, the zero expected after the switch would prove nothing.
    ASSERT_NE(camera->drawOffset, (engine::Vec2{0, 0})) << "a shake under way";
    Open();
    ASSERT_TRUE(game.Press("ReducedMotionSwitch"));
    EXPECT_EQ(camera->drawOffset, (engine::Vec2{0, 0})) << "stopped the moment the switch went on";
    ASSERT_TRUE(game.Press("SettingsBackButton"));

    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(1);
    // Raises the level-up directly rather than playing up to it; the frame after it gives a shake
    // the chance to move the camera.
    gm().LevelChanged();
    game.Frames(1);
    EXPECT_EQ(camera->drawOffset, (engine::Vec2{0, 0})) << "no shake at the level-up";
    game::GameBar& top = *game.bars().barTop;
    fx.OnBallHit(game.ball(), top, {0, 0});  // a hit as the ball reports it
    engine::Transform* flash = top.gameObject().transform.Find("HitFlash");
    // No flash child at all and one whose renderer is off both count as no flash.
    EXPECT_TRUE(!flash || !flash->gameObject().GetComponent<engine::SpriteRenderer>()->IsEnabled()) << "no flash";
    EXPECT_EQ(game.ball().GetComponent<engine::SpriteRenderer>()->drawStretch, (engine::Vec2{1, 1})) << "no squash";

    // Off again: the next hit flashes and squashes, at once.
    ASSERT_TRUE(game.Press("PauseButton"));
    // The panel is opened from the menu, so the run has to be left first.
    ASSERT_TRUE(game.Press("MenuButton"));
    Open();
    ASSERT_TRUE(game.Press("ReducedMotionSwitch"));
    ASSERT_TRUE(game.Press("SettingsBackButton"));
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(1);
    fx.OnBallHit(game.ball(), *game.bars().barTop, {0, 0});
    // Searched for again because the pointer from the first hit may be null.
    flash = game.bars().barTop->gameObject().transform.Find("HitFlash");
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->gameObject().GetComponent<engine::SpriteRenderer>()->IsEnabled());
    EXPECT_NE(game.ball().GetComponent<engine::SpriteRenderer>()->drawStretch, (engine::Vec2{1, 1}));
}

TEST_F(Settings, TheSettingsFileWinsOverTheSwitchWhichSaysSo) {
    for (const char* file : {"0", "1"}) {
        SCOPED_TRACE(file);
        const bool fileOn = std::string(file) == "1";
        // The store holds the opposite of the file, so the value seen after the restart can only
        // have come from the file: with "0" in the file and 1 stored, motion must stay unreduced.
        game.store().SetInt("reduced_motion", fileOn ? 0 : 1);  // the player chose the other way
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the Reboot reads it.
        std::ofstream(game.dataDir() / "settings.conf") << "reduced_motion = " << file << "\n";
        game.Reboot();
        EXPECT_EQ(feedback().reducedMotion, fileOn);
        Open();
        EXPECT_EQ(panel().ShowsOn("ReducedMotionSwitch"), fileOn);
        EXPECT_FALSE(Interactable("ReducedMotionSwitch")) << "locked while the file decides";
        EXPECT_TRUE(game.Shown("ReducedMotionNote"));
        // Calls the handler itself, past the locked button, to show that the lock does not rest on
        // the button alone.
        game.Find("ClickHandler")->GetComponent<game::ClickHandler>()->ToggleReducedMotion();
        EXPECT_EQ(feedback().reducedMotion, fileOn) << "the handler leaves it to the file too";
        EXPECT_EQ(game.store().GetInt("reduced_motion", -1), fileOn ? 0 : 1) << "the player's own choice is kept";
    }
    // The last pass left 1 in the file and 0 in the store, so taking the file away must turn
    // reduced motion from on to off.
    std::filesystem::remove(game.dataDir() / "settings.conf");
    game.Reboot();
    EXPECT_FALSE(feedback().reducedMotion) << "without the file the player's choice (off) counts again";
    Open();
    EXPECT_TRUE(Interactable("ReducedMotionSwitch"));
    EXPECT_FALSE(game.Shown("ReducedMotionNote"));
}

TEST_F(Settings, TheMenusSoundSwitchAndThePanelsTwoAgree) {
    // Looks the button up at each call, so it also works after a Reboot.
    auto menuPicture = [this] { return game.Find("SoundButton")->GetComponent<engine::Image>()->sprite; };
    ASSERT_TRUE(game.Press("SoundButton"));
    EXPECT_TRUE(gm().isMuted);
    EXPECT_EQ(game.world().audio().ListenerVolume(), 0);
    Open();
    EXPECT_FALSE(panel().ShowsOn("SoundEffectsSwitch"));
    EXPECT_FALSE(panel().ShowsOn("MusicSwitch"));
    // Both sounds are off here. Turning one on is enough to end the mute, while the effects stay
    // off: the game counts as muted only with both off.
    ASSERT_TRUE(game.Press("MusicSwitch"));  // music alone back
    EXPECT_FALSE(gm().isMuted);
    EXPECT_EQ(game.world().audio().ListenerVolume(), 1);
    EXPECT_EQ(menuPicture(), gm().spriteManager->sound_on);
    EXPECT_FALSE(gm().soundManager->effectsOn);
    game.Reboot();
    EXPECT_FALSE(gm().isMuted) << "the music switch is on";
    EXPECT_FALSE(gm().soundManager->effectsOn);
    // Music is on and effects are off. Flipping each would turn the effects on; the menu's switch
    // must turn both off instead.
    ASSERT_TRUE(game.Press("SoundButton"));  // one sound on: the menu's switch silences both
    EXPECT_TRUE(gm().isMuted);
    EXPECT_EQ(game.store().GetInt("music_on", -1), 0);
    EXPECT_EQ(game.store().GetInt("sound_effects_on", -1), 0);
    game.Reboot();
    EXPECT_TRUE(gm().isMuted) << "silence is kept across a restart";
    EXPECT_EQ(game.world().audio().ListenerVolume(), 0);
    EXPECT_EQ(menuPicture(), gm().spriteManager->sound_off);
}

TEST_F(Settings, FullScreenOnlyWhereTheWindowCanAndKept) {
    Open();
    EXPECT_FALSE(game.Shown("FullScreenRow")) << "headless there is no window to fill the screen with";
    // Set while the panel is open, so the panel is closed and opened again before the row is
    // expected.
    game.world().screen.canFullScreen = true;
    ASSERT_TRUE(game.Press("SettingsBackButton"));
    Open();
    ASSERT_TRUE(game.Shown("FullScreenRow"));
    ASSERT_TRUE(game.Press("FullScreenSwitch"));
    EXPECT_TRUE(game.world().screen.fullScreen) << "the front end makes the window follow this";
    EXPECT_TRUE(panel().ShowsOn("FullScreenSwitch"));
    EXPECT_EQ(game.store().GetInt("fullscreen", -1), 1);
}

TEST_F(Settings, BackAndEscapeCloseTheRecordsToThePanelAndThePanelToTheMenu) {
    // Each pass ends at the menu with both screens closed, so the second starts where the first
    // did.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Back");
        Open();
        ASSERT_TRUE(game.Press("RecordsButton"));
        EXPECT_TRUE(game.Shown(game::RecordsScreen::CANVAS));
        EXPECT_FALSE(game.Shown(SettingsPanel::CANVAS)) << "the records take the panel's place";
        if (escape)
            game.runner().Back(), game.Frames(1);
        else
            ASSERT_TRUE(game.Press("RecordsBackButton"));
        EXPECT_FALSE(game.Shown(game::RecordsScreen::CANVAS));
        EXPECT_TRUE(game.Shown(SettingsPanel::CANVAS)) << "back to the panel they were opened from";
        if (escape)
            game.runner().Back(), game.Frames(1);
        else
            ASSERT_TRUE(game.Press("SettingsBackButton"));
        EXPECT_FALSE(game.Shown(SettingsPanel::CANVAS));
        // Closing the panel must stay within the scene rather than go one step further back.
        EXPECT_EQ(game.world().activeScene(), "GameScene");
        EXPECT_TRUE(game.Shown("PlayButton"));
    }
}

TEST_F(Settings, EnterPressesNothingUnderThePanel) {
    Open();
    game.runner().PrimaryKey();
    game.Frames(2);
    EXPECT_FALSE(gm().gameStarted) << "Play lies under the panel";
    ASSERT_TRUE(game.Press("SettingsBackButton"));
    // The same key now starts the game, which shows that the first press was held back by the
    // panel and was not simply without effect.
    game.runner().PrimaryKey();
    game.Frames(2);
    EXPECT_TRUE(gm().gameStarted) << "with the panel closed Enter presses Play";
}

TEST_F(Settings, TheRecordsShowWhatWasPlayed) {
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(2);
    game.LoseBall();
    // Long enough for the game over to arrive, which the next line asserts before the test goes
    // on.
    game.Seconds(5.5);
    ASSERT_TRUE(gm().gameOver);
    ASSERT_TRUE(game.Press("BackButton"));
    Open();
    ASSERT_TRUE(game.Press("RecordsButton"));
    using game::RecordsScreen;
    EXPECT_EQ(game.TextOf(RecordsScreen::GAMES), "1");
    // About 7.5 s have passed in all, but only the 2 s before the ball was lost count as play.
    EXPECT_EQ(game.TextOf(RecordsScreen::PLAY_TIME), "00:00:02");
    EXPECT_EQ(game.TextOf(RecordsScreen::BEST_SCORE), std::to_string(game.store().GetInt("highscore", -1)));
    EXPECT_EQ(game.TextOf(RecordsScreen::WALL_HITS), std::to_string(game.store().GetInt("record_wallHits", -1)));
    // Keeps the comparison above from passing on two zeros.
    EXPECT_NE(game.TextOf(RecordsScreen::WALL_HITS), "0");
    EXPECT_EQ(game.TextOf(RecordsScreen::DIAMONDS), std::to_string(gm().playerPrefsManager->coins));
    for (const char* kind : {"FastBall", "Nuke", "DoublePoints", "event_barslowdown"})
        EXPECT_NE(game.Find(std::string(RecordsScreen::EVENT_ROW) + kind), nullptr) << kind << " has a row";
}

TEST(RecordsScreenTime, ReadsAsTheGamesCountdowns) {
    struct Case {
        int seconds;
        const char* text;
    };
    // The edges: 61 carries into the minutes, 18007 gives 05:00:07, hours past 99 widen the field
    // instead of wrapping, and a negative time reads as zero.
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{61, "00:01:01"}, Case{3600 * 5 + 7, "05:00:07"},
                          Case{3600 * 123, "123:00:00"}, Case{-5, "00:00:00"}})
        EXPECT_EQ(game::RecordsScreen::PlayTime(c.seconds), c.text) << c.seconds;
}

}  // namespace
