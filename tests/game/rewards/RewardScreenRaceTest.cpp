// The menu's reward screens against quick fingers: the daily bonus keeps the menu on screen for a
// moment while it opens, and nothing a player does in that moment (a second tap on the wheel, on
// Play, a trip to the background) may open a second screen over it, close it, or leave a screen
// with nothing on it. Whatever happens, the player ends with the bonus paid and the menu back.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "tests/game/bonuses/BonusGame.h"
#include "game/core/BlankScreenGuard.h"
#include "tests/game/FlowGame.h"
#include "game/progress/PlayerPrefsManager.h"

namespace {

class RewardScreenRace : public ::testing::Test {
public:                                     // the table of races below acts through these
    RewardScreenRace() { game.Frames(3); }  // the clock is ready, both rewards are
    game::GameManager& gm() { return *game::GameManager::Instance; }
    int Coins() { return gm().playerPrefsManager->coins; }

    // A tap with the mouse where the object is drawn, as a player's would land: it presses
    // whatever button takes it there, or nothing.
    void Tap(const std::string& name) {
        engine::GameObject* o = game.Find(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Vec2 at = o->GetComponent<engine::RectTransform>()->screenRect.center();
        game.runner().Mouse(true, at);
        game.Frames(1);
        game.runner().Mouse(false, at);
        game.Frames(1);
    }
    // A press on the button itself, whatever covers it, as the scenario script's `press` gives
    // it: what counts is whether the button still takes presses. Nothing when it does not.
    void TryPress(const std::string& name) {
        game.runner().Press(name);
        game.Frames(1);
    }
    // Anything at all on the screen that a player could read or press.
    bool SomethingShown() {
        for (const char* screen : {"MainMenuCanvas", "DailyBonusCanvas", "WheelCanvas", "GameCanvas", "GameOverCanvas"})
            if (game.Shown(screen)) return true;
        return false;
    }
    // Closes the wheel if it is up, with its own button.
    void CloseWheelIfOpen() {
        if (game.Shown("EndButton")) TryPress("EndButton");
    }
    // Lets the tiles come in, takes the normal reward, and checks the bonus was paid and the menu
    // is back with its buttons.
    void FinishTheBonus(int coinsBefore) {
        for (int i = 0; i < 8 * 60 && !game.Shown("NormalReward"); ++i) {
            ASSERT_TRUE(SomethingShown()) << "a blank screen " << i << " frames on";
            game.Frames(1);
        }
        ASSERT_TRUE(game.Shown("NormalReward")) << "the bonus screen reached its dialog";
        Tap("NormalReward");
        EXPECT_EQ(Coins(), coinsBefore + 10) << "the day's diamonds were paid";
        game.Seconds(1.5);
        EXPECT_TRUE(game.Shown("MainMenuCanvas"));
        EXPECT_FALSE(game.Shown("DailyBonusCanvas"));
        auto* play = game.Find("PlayButton")->GetComponent<engine::Button>();
        EXPECT_TRUE(play->IsInteractable()) << "the menu takes presses again";
    }

    FlowGame game;
};

// What the player does within the menu's second under the opening bonus screen.
struct Race {
    const char* name;
    double after;  // seconds after the bonus was pressed
    std::function<void(RewardScreenRace&)> act;
};
void PrintTo(const Race& r, std::ostream* os) { *os << r.name; }

class EachRace : public RewardScreenRace, public ::testing::WithParamInterface<Race> {};

TEST_P(EachRace, TheBonusScreenStaysAloneAndPaysAndTheMenuComesBack) {
    const int before = Coins();
    Tap("DailyBonusButton");
    ASSERT_TRUE(game.Shown("DailyBonusCanvas"));
    game.Seconds(GetParam().after);
    GetParam().act(*this);
    EXPECT_FALSE(game.Shown("WheelCanvas")) << "no second screen over the bonus";
    EXPECT_FALSE(game.Shown("GameCanvas")) << "no game under the bonus";
    EXPECT_FALSE(gm().gameStarted || gm().isTutorial) << "nor a tutorial";
    EXPECT_TRUE(game.Shown("DailyBonusCanvas")) << "the bonus screen is still up";
    game.Seconds(1.2);
    EXPECT_TRUE(game.Shown("DailyBonusCanvas")) << "and still up after the menu's hide";
    FinishTheBonus(before);
    EXPECT_NE(game.store().GetString("dailyBonus_lastTime", "0"), "0") << "the bonus is taken for today";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EachRace,
    ::testing::Values(
        Race{"WheelAtOnce", 0.05, [](RewardScreenRace& t) { t.TryPress("WheelButton"); }},
        Race{"WheelAfterAThirdOfASecondThenClosed", 0.3,
             [](RewardScreenRace& t) {
                 t.TryPress("WheelButton");
                 t.CloseWheelIfOpen();
             }},
        Race{"WheelJustBeforeTheMenuHides", 0.9,
             [](RewardScreenRace& t) {
                 t.TryPress("WheelButton");
                 t.CloseWheelIfOpen();
             }},
        Race{"PlayInBetween", 0.4, [](RewardScreenRace& t) { t.TryPress("PlayButton"); }},
        Race{"TheBonusAgain", 0.2, [](RewardScreenRace& t) { t.TryPress("DailyBonusButton"); }},
        Race{"ToTheBackgroundAndBack", 0.3,
             [](RewardScreenRace& t) {
                 t.game.runner().Background(true);
                 t.game.Frames(1);
                 t.game.runner().Background(false);
                 t.game.Frames(1);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardScreenRace, TheWheelFirstLeavesNoBonusToPressUnderIt) {
    const int before = Coins();
    Tap("WheelButton");
    ASSERT_TRUE(game.Shown("WheelCanvas"));
    TryPress("DailyBonusButton");  // on the menu under the wheel
    EXPECT_FALSE(game.Shown("DailyBonusCanvas"));
    EXPECT_EQ(game.store().GetString("dailyBonus_lastTime", "0"), "0") << "not taken behind the wheel";
    Tap("EndButton");
    game.Frames(2);
    ASSERT_TRUE(game.Shown("MainMenuCanvas"));
    Tap("DailyBonusButton");
    ASSERT_TRUE(game.Shown("DailyBonusCanvas"));
    FinishTheBonus(before);
}

TEST_F(RewardScreenRace, AScreenWithNothingOnItFindsItsWayBackToTheMenu) {
    // However it came about: the menu hidden with no screen, no game and no offer in its place.
    gm().uiCanvas->SetActive(false);
    ASSERT_FALSE(SomethingShown());
    game.Seconds(2.5);
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    auto* play = game.Find("PlayButton")->GetComponent<engine::Button>();
    EXPECT_TRUE(play->IsInteractable());
    // A game still goes on as usual from there.
    ASSERT_TRUE(game.Press("PlayButton"));
    EXPECT_TRUE(game.Shown("GameCanvas") || game.Shown("TutorialCanvas"));
}

// Where the menu and the game are both hidden for good reasons, for longer than the guard's
// grace: each stays as it is.
struct HiddenForAReason {
    const char* name;
    std::function<void(BonusGame&)> reach;  // from the menu of a player past the tutorial
    const char* shown;                      // what must still be up after the wait
};
void PrintTo(const HiddenForAReason& h, std::ostream* os) { *os << h.name; }

class NotBlank : public ::testing::TestWithParam<HiddenForAReason> {};

TEST_P(NotBlank, TheGuardLeavesItAlone) {
    BonusGame game;
    game.Frames(3);
    GetParam().reach(game);
    game.Seconds(game::BlankScreenGuard::GRACE + 0.5);
    EXPECT_TRUE(game.Shown(GetParam().shown));
    EXPECT_FALSE(game.Shown("MainMenuCanvas")) << "not called off for the menu";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, NotBlank,
    ::testing::Values(
        HiddenForAReason{"TheFirstRunTutorial",
                         [](BonusGame& g) {
                             g.store().SetInt("playedBefore", 0);
                             g.Press("PlayButton");
                         },
                         "TutorialCanvas"},
        HiddenForAReason{"TheWatcherOffer",
                         [](BonusGame& g) {
                             g.Own(game::BonusType::WATCHER, 1);
                             g.Press("PlayButton");
                             g.Seconds(0.5);
                         },
                         "WatcherCanvas"},
        HiddenForAReason{"TheExtraLifeOffer",
                         [](BonusGame& g) {
                             g.Own(game::BonusType::EXTRA_LIFE, 1);
                             g.PlayAndLose();
                         },
                         "ExtraLifeCanvas"},
        HiddenForAReason{"TheReviveCountdown",
                         [](BonusGame& g) {
                             g.Own(game::BonusType::EXTRA_LIFE, 1);
                             g.PlayAndLose();
                             g.Press("ExtraLifeButton");
                         },
                         "CountdownCanvas"},
        HiddenForAReason{"TheResumeCountdown",
                         [](BonusGame& g) {
                             g.Press("PlayButton");
                             g.Seconds(0.5);
                             g.Press("PauseButton");
                             g.Press("ResumeButton");
                         },
                         "CountdownCanvas"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
