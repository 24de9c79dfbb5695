// The states of play as a player walks through them: menu, play, pause and the resume countdown,
// game over, replay and the way back to the menu, scene switches and the app's return.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/FlowGame.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BallScript.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/SceneManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/progress/PlayerPrefsManager.h"

namespace {

using game::GameManager;

// Walks the whole app through its screens, mostly by pressing the buttons a player would, and
// reads back the canvases shown, the controller's flags and the events sent. gtest builds a new
// fixture for each test, so no test sees the `game` of another. The helpers build on one another:
// `PlayAndPause` and `PlayToGameOver` both begin with `Play`, which needs the menu to be up
// because it presses the play button. Tests that follow an object across a replay or a scene load
// hold it in an `engine::Ref`, which tests false once the object is gone.
class GameFlowTest : public ::testing::Test {
protected:
    // Looks the controller up on each call and keeps no pointer, so it also gives the right one
    // after `Reboot` has replaced it. There must be a controller, since the result is dereferenced
    // unchecked.
    GameManager& gm() const { return *game::Controller(); }

    // From the menu into a running game; a fresh profile skips the tutorial on the way.
    void Play() {
        // A failing ASSERT leaves only this helper, not the test that called it; the test goes on
        // and its later checks may fail as a result.
        ASSERT_TRUE(game.Press("PlayButton"));
        if (game.Shown("TutorialCanvas")) {
            ASSERT_TRUE(game.Press("SkipTutorialButton"));
            // The skip leads into the three-second countdown; 3.2 seconds leave a small margin for
            // it to end and start the game.
            game.Seconds(3.2);
        }
        ASSERT_TRUE(gm().gameStarted);
    }
    void PlayAndPause() {
        Play();
        game.Seconds(0.5);
        ASSERT_TRUE(game.Press("PauseButton"));
    }
    void PlayToGameOver() {
        Play();
        game.Seconds(0.5);
        // Ends the game through the controller directly, so the tests need not wait for the ball
        // to be lost. The frame afterwards lets the screens settle before they are read.
        gm().SetGameOver();
        game.Frames(1);
    }
    engine::Vec3 BallPosition() const { return gm().ballObject->transform.position(); }

    FlowGame game;
};

TEST_F(GameFlowTest, TheMenuIsUpAfterStartUp) {
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    for (const char* hidden : {"GameCanvas", "GameOverCanvas", "PauseCanvas", "WheelCanvas", "CountdownCanvas"})
        EXPECT_FALSE(game.Shown(hidden)) << hidden;
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_FALSE(gm().gameBarManager->barTop->IsDrawn()) << "the walls are not drawn on the menu";
    EXPECT_EQ(gm().ballObject.get(), game.Find("Ball"));
}

TEST_F(GameFlowTest, PlayOnAFreshProfileShowsTheTutorialAndItsSkipLeadsIntoTheGame) {
    // The rest depends on a profile that has never played; with any other, the play button would
    // lead straight into a game.
    ASSERT_FALSE(gm().HasPlayedBefore());
    ASSERT_TRUE(game.Press("PlayButton"));
    EXPECT_TRUE(gm().isTutorial);
    EXPECT_FALSE(gm().gameStarted) << "the tutorial comes instead of the first game";
    EXPECT_TRUE(game.Shown("TutorialCanvas"));
    EXPECT_TRUE(game.Shown("FingerImage"));
    EXPECT_FALSE(gm().HasPlayedBefore()) << "not recorded before it is over";
    EXPECT_EQ(game.Events("tutorial_start"), 1);
    EXPECT_EQ(game.Events("tutorial_done"), 0);

    ASSERT_TRUE(game.Press("SkipTutorialButton"));
    EXPECT_FALSE(game.Shown("TutorialCanvas"));
    EXPECT_TRUE(game.Shown("CountdownCanvas"));
    EXPECT_FALSE(gm().gameStarted);
    // Until the countdown is over the game has not started, so the record of having played and the
    // start event are checked after this wait.
    game.Seconds(3.2);
    EXPECT_TRUE(gm().HasPlayedBefore()) << "a skipped tutorial counts as played";
    EXPECT_EQ(game.Events("tutorial_done"), 1);
    EXPECT_EQ(game.Events("game_start"), 1);
    EXPECT_FALSE(gm().isTutorial);
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_TRUE(game.Shown("GameCanvas"));
    EXPECT_FALSE(game.Shown("MainMenuCanvas"));
    EXPECT_TRUE(game.Shown("Ball")) << "the first game plays with the main ball";
    EXPECT_TRUE(gm().gameBarManager->barTop->IsDrawn());
}

TEST_F(GameFlowTest, ANextRunOfTheAppGetsItsOwnControllerAndSkipsTheFinishedTutorial) {
    Play();
    game.Reboot();
    game.Frames(1);
    ASSERT_NE(game::Controller(), nullptr) << "the new run's controller took over";
    // Comparing the worlds' addresses shows that the controller belongs to the new run and is not
    // left over from the old one.
    EXPECT_EQ(&game::Controller()->world(), &game.world());
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    // The first `Play` may already have sent this event, so the second is measured against the
    // count so far and not against zero.
    const int tutorials = game.Events("tutorial_start");
    Play();
    EXPECT_EQ(game.Events("tutorial_start"), tutorials) << "no tutorial the second time";
}

TEST_F(GameFlowTest, PauseFreezesThePlayAndResumeCountsThreeTwoOneInGameSeconds) {
    PlayAndPause();
    EXPECT_TRUE(gm().paused);
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_TRUE(game.Shown("PauseCanvas"));
    EXPECT_FALSE(game.Shown("GameCanvas"));
    EXPECT_EQ(game.world().time.timeScale, 0);
    const engine::Vec3 frozen = BallPosition();
    // Frames go on during these two seconds although game time stands still; the ball's position
    // must come out exactly equal, without a tolerance.
    game.Seconds(2);
    EXPECT_EQ(BallPosition(), frozen) << "no fixed steps while paused";

    ASSERT_TRUE(game.Press("ResumeButton"));
    EXPECT_FALSE(game.Shown("PauseCanvas")) << "the pause screen goes at once";
    EXPECT_EQ(game.world().time.timeScale, 1);
    // The waits add up, so the label is read 0.4, 1.4 and 2.4 seconds after the press, well inside
    // the second that belongs to each digit. The 0.7 seconds after the loop bring the total to
    // 3.1, just past the end of the countdown.
    const std::pair<double, const char*> shown[] = {{0.4, "3"}, {1.0, "2"}, {1.0, "1"}};
    for (const auto& [wait, digit] : shown) {
        game.Seconds(wait);
        EXPECT_TRUE(game.Shown("CountdownCanvas"));
        EXPECT_EQ(game.TextOf("Countdown"), digit);
        EXPECT_TRUE(gm().paused) << "the game stays paused during the countdown";
        EXPECT_FALSE(game.Shown("GameCanvas"));
    }
    game.Seconds(0.7);
    EXPECT_FALSE(gm().paused);
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_TRUE(game.Shown("GameCanvas"));
    EXPECT_FALSE(game.Shown("CountdownCanvas"));
    game.Seconds(0.2);
    EXPECT_NE(BallPosition(), frozen) << "the ball moves again";
}

// The pause screen's restart and menu buttons leave the pause at once, without a countdown.
struct PauseScreenCase {
    // Serves both as the name of the object to press and as the suffix of the test's name, so it
    // may hold only letters, digits and underscores and must be unique among the cases.
    const char* button;
    bool playing;  // a new game runs afterwards; otherwise the menu is up
};

// Deriving from the flow fixture gives the parameterized test the same game and helpers.
class PauseScreenButtonTest : public GameFlowTest, public ::testing::WithParamInterface<PauseScreenCase> {};

TEST_P(PauseScreenButtonTest, LeavesThePauseAtOnceWithANewBall) {
    const PauseScreenCase c = GetParam();
    PlayAndPause();
    // Taken before the press, because `gm().ballObject` refers to the new ball afterwards. The
    // reference tests false once the old ball has been destroyed.
    engine::Ref<engine::GameObject> oldBall = gm().ballObject;

    ASSERT_TRUE(game.Press(c.button));
    EXPECT_FALSE(gm().paused);
    EXPECT_EQ(game.world().time.timeScale, 1);
    EXPECT_FALSE(game.Shown("PauseCanvas"));
    EXPECT_FALSE(game.Shown("CountdownCanvas"));
    EXPECT_EQ(gm().gameStarted, c.playing);
    EXPECT_EQ(game.Shown("GameCanvas"), c.playing);
    EXPECT_EQ(game.Shown("MainMenuCanvas"), !c.playing);
    EXPECT_FALSE(oldBall) << "the ball of the left game is replaced";
    ASSERT_TRUE(gm().ballObject);
    EXPECT_EQ(gm().ballObject->name, "Ball");
    EXPECT_EQ(gm().ballObject->transform.parent(), nullptr);
    // A countdown begun by mistake might not show in the frame of the press; a second later it
    // would be visible.
    game.Seconds(1);
    EXPECT_FALSE(game.Shown("CountdownCanvas"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PauseScreenButtonTest,
                         ::testing::Values(PauseScreenCase{"RestartButton", true}, PauseScreenCase{"MenuButton", false}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(GameFlowTest, GameOverShowsTheResultScreen) {
    const int coinsBefore = gm().playerPrefsManager->coins;
    PlayToGameOver();
    EXPECT_TRUE(gm().gameOver);
    EXPECT_TRUE(game.Shown("GameOverCanvas"));
    EXPECT_FALSE(game.Shown("GameCanvas"));
    // A lower bound, because the score reached in half a second of play is not fixed here.
    EXPECT_GE(gm().playerPrefsManager->coins, coinsBefore + 1) << "every game pays at least one diamond";
    EXPECT_EQ(game.Events("game_end"), 1);
}

TEST_F(GameFlowTest, SetGameOverTwiceInOneGameEndsItOnce) {
    Play();
    game.Seconds(0.5);
    // Noted before the game ends, since the counter goes down by one for a finished game; two
    // counted endings would leave `skips - 2`.
    const int skips = gm().statisticsManager->skipGameCount;
    gm().SetGameOver();
    // Read between the two calls, so that a second payment would show up as a difference.
    const int coinsAfterFirst = gm().playerPrefsManager->coins;
    gm().SetGameOver();
    game.Frames(1);
    EXPECT_EQ(gm().playerPrefsManager->coins, coinsAfterFirst) << "the diamonds are paid once";
    EXPECT_EQ(gm().statisticsManager->skipGameCount, skips - 1) << "one beginner game counted";
    EXPECT_EQ(game.Events("game_end"), 1);
}

TEST_F(GameFlowTest, ReplayStartsAFreshGameWithANewBallWithoutRedrawingTheMenuCounter) {
    const std::string counterBefore = game.TextOf("CoinsAmount");
    PlayToGameOver();
    // Without this the last check would prove nothing: if the coins still matched the old text, a
    // redrawn counter would look the same as one left alone.
    ASSERT_NE(std::to_string(gm().playerPrefsManager->coins), counterBefore) << "the game paid diamonds";
    engine::Ref<engine::GameObject> oldBall = gm().ballObject;

    ASSERT_TRUE(game.Press("ReplayButton"));
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_FALSE(gm().gameOver);
    EXPECT_TRUE(game.Shown("GameCanvas"));
    EXPECT_FALSE(game.Shown("GameOverCanvas"));
    EXPECT_FALSE(oldBall) << "the old ball is gone";
    ASSERT_TRUE(gm().ballObject);
    EXPECT_EQ(gm().ballObject->name, "Ball");
    // A fresh game begins at level 1, not 0, while the score begins at 0.
    EXPECT_EQ(gm().scoreManager->levelInt, 1);
    EXPECT_EQ(gm().scoreManager->scoreInt, 0);
    EXPECT_EQ(game.TextOf("CoinsAmount"), counterBefore) << "the menu's counter is not redrawn on the way";
}

TEST_F(GameFlowTest, BackFromGameOverKeepsTheBallAsTheMenuBall) {
    PlayToGameOver();
    engine::Ref<engine::GameObject> ball = gm().ballObject;
    ASSERT_TRUE(game.Press("BackButton"));
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    EXPECT_FALSE(game.Shown("GameOverCanvas"));
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_FALSE(gm().gameOver);
    // Checked before the comparison, so that two references to a ball that no longer exists cannot
    // pass as the same ball.
    ASSERT_TRUE(ball);
    EXPECT_EQ(gm().ballObject, ball) << "the same ball object";
    game.Seconds(8);  // the new diamonds fly into the counter
    EXPECT_EQ(game.TextOf("CoinsAmount"), std::to_string(gm().playerPrefsManager->coins));
}

TEST_F(GameFlowTest, ShareSendsTheScoreWithTheStoreLink) {
    PlayToGameOver();
    // Set by hand after the game has ended, so the shared text is known exactly: it must say 42
    // whatever was scored in play.
    gm().scoreManager->scoreInt = 42;
    ASSERT_TRUE(game.Press("ShareButton"));
    // `last` is an optional that the lines below dereference, so the test has to stop here if
    // nothing was shared.
    ASSERT_TRUE(game.share().last.has_value());
    EXPECT_EQ(game.share().last->title, "Beat me in Quorvane!");
    EXPECT_EQ(game.share().last->subject, "Beat me in Quorvane!");
    EXPECT_EQ(game.share().last->text, "Can you beat my 42 points?\n" + game.settings().storeLink);
    EXPECT_EQ(game.Events("shared"), 1);
    ASSERT_TRUE(gm().atp->atpObject);
    EXPECT_TRUE(gm().atp->atpObject->activeInHierarchy());
    EXPECT_EQ(gm().atp->atpObject->GetComponent<engine::Text>()->text, "Copied to clipboard!");
    EXPECT_TRUE(gm().gameOver) << "sharing stays on the game-over screen";
}

TEST_F(GameFlowTest, ASecondLoadOfTheGameSceneKeepsOneControllerAndTheSameWalls) {
    const char* tags[] = {"barTop", "barBottom", "barLeft", "barRight"};
    std::vector<engine::Ref<engine::GameObject>> walls;
    // Held from before the scene switch, so that the walls found after the second load can be
    // compared with these very objects.
    for (const char* tag : tags) walls.emplace_back(game.world().FindWithTag(tag, true));
    GameManager* first = game::Controller();

    ASSERT_TRUE(game.Press("ShopButton"));
    EXPECT_EQ(game.world().activeScene(), "ShopScene");
    // The switch has to be finished by now, as the next press starts another one.
    EXPECT_FALSE(first->sceneManager->switching);
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(1);
    EXPECT_EQ(game.world().activeScene(), "GameScene");

    EXPECT_EQ(game::Controller(), first);
    EXPECT_EQ(game.world().FindObjectsOfType<GameManager>(true).size(), 1u);
    // Three things must hold for each wall: the old object is still alive, no second one carries
    // its tag, and a lookup by tag returns the old one. A reload that added a fresh set of walls
    // would fail the count even if the old set survived.
    for (size_t i = 0; i < walls.size(); ++i) {
        ASSERT_TRUE(walls[i]) << tags[i];
        EXPECT_EQ(game.world().FindGameObjectsWithTag(tags[i], true).size(), 1u) << tags[i];
        EXPECT_EQ(game.world().FindWithTag(tags[i], true), walls[i].get()) << tags[i];
    }
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    // The controller outlived the menu it was first bound to, so playing once more shows that the
    // buttons of the reloaded scene reach it.
    Play();  // the rebuilt menu works
}

TEST_F(GameFlowTest, TheDesignShopShowsTheWallsAndOnlyTheGameSceneClearsInShop) {
    ASSERT_TRUE(game.Press("BackgroundButton"));
    EXPECT_EQ(game.world().activeScene(), "ShopSceneBackground");
    EXPECT_TRUE(gm().inShop);
    EXPECT_TRUE(gm().gameBarManager->barTop->IsDrawn());
    ASSERT_TRUE(game.Press("ExitButton"));
    // The exit loads the game scene; a frame runs before its effects on the controller are read.
    game.Frames(1);
    EXPECT_EQ(game.world().activeScene(), "GameScene");
    EXPECT_FALSE(gm().inShop);
    EXPECT_FALSE(gm().gameBarManager->barTop->IsDrawn());
}

TEST_F(GameFlowTest, ReturnOfTheAppOnTheMenuRefetchesTimeAndRebuildsTheTimedButtons) {
    // Gives the time server's first answer the frames it needs, so that the test starts with a
    // known time.
    game.Frames(3);
    ASSERT_TRUE(gm().TimeReady());
    const int requests = game.timeServer.requests;
    for (const char* button : {"MainMenuCanvas/SafeArea/WheelButton", "DailyBonusButton"}) {
        EXPECT_FALSE(game.Shown(std::string(button) + "/LoadingImage")) << button;
        EXPECT_FALSE(game.Shown(std::string(button) + "/LockedImage")) << button << ": never taken, so ready";
    }

    game.runner().Background(true);
    game.Frames(1);
    EXPECT_TRUE(gm().TimeReady()) << "going to the background does nothing";
    // Delays the next answer by several polls. With an immediate answer the loading pictures might
    // be gone before they could be checked.
    game.timeServer.pollsPerAnswer = 5;
    game.runner().Background(false);
    // No frame runs between the return and these checks, so the time must be dropped, the new
    // request sent and the buttons rebuilt within the call itself.
    EXPECT_FALSE(gm().TimeReady());
    EXPECT_EQ(game.timeServer.requests, requests + 1);
    for (const char* button : {"MainMenuCanvas/SafeArea/WheelButton", "DailyBonusButton"})
        EXPECT_TRUE(game.Shown(std::string(button) + "/LoadingImage")) << button << " waits for the clock again";

    // More frames than the five polls the answer takes, so the time is back and the loading
    // pictures have gone.
    game.Frames(7);
    EXPECT_TRUE(gm().TimeReady());
    for (const char* button : {"MainMenuCanvas/SafeArea/WheelButton", "DailyBonusButton"})
        EXPECT_FALSE(game.Shown(std::string(button) + "/LoadingImage")) << button;
}

TEST_F(GameFlowTest, ReturnOfTheAppDuringAGameOnlyRefetchesTime) {
    game.Frames(3);
    Play();
    // Counted after the game has started, so the difference below comes from the return alone.
    const int requests = game.timeServer.requests;
    game.runner().Background(false);
    EXPECT_EQ(game.timeServer.requests, requests + 1);
    // Reads the picture's own flag with `activeSelf`, which a hidden parent does not change.
    // During a game the menu is hidden, so asking whether the picture is shown would give false
    // even if the button had been rebuilt.
    EXPECT_FALSE(game.Find("DailyBonusButton/LoadingImage")->activeSelf()) << "the menu's buttons are left alone";
    EXPECT_TRUE(gm().gameStarted) << "the game is not paused by the return";
    EXPECT_FALSE(gm().paused);
}

TEST_F(GameFlowTest, TheShopOpenedFromThePlusButtonScrollsToTheFreeDiamonds) {
    // Finds the object by name on each call, because the shop's objects are loaded anew on the
    // second visit, and runs a frame first so that the rectangle reflects the current scroll
    // position.
    auto rect = [this](const char* name) {
        game.Frames(1);  // laid out
        return game.Find(name)->GetComponent<engine::RectTransform>()->screenRect;
    };
    auto inView = [&] {
        const engine::Rect view = rect("Scroll View"), text = rect("ShopText");
        // The text must lie inside the view over its full height. With a view from 100 to 500, a
        // text from 450 to 550 is cut off and counts as out of view.
        return text.y >= view.y && text.yMax() <= view.yMax();
    };
    ASSERT_TRUE(game.Press("ShopButton"));
    // Also guards the last check: if the text were in view without scrolling, finding it there
    // after the plus button would show nothing.
    EXPECT_FALSE(inView()) << "an ordinary visit starts at the top of the list, far from the free diamonds";
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(1);

    // Has to be set before the press, since loading the shop reads the flag and clears it.
    gm().plusButtonPressed = true;
    ASSERT_TRUE(game.Press("ShopButton"));
    EXPECT_FALSE(gm().plusButtonPressed) << "consumed by the shop's load";
    EXPECT_TRUE(inView()) << "the list is scrolled to the free diamonds";
}

TEST_F(GameFlowTest, MutingLastsAcrossSceneLoadsAndASecondPressUndoesIt) {
    auto volume = [this] { return game.world().audio().ListenerVolume(); };
    // Looks the button up again on each call, as the one found before a scene load may be gone
    // after it.
    auto picture = [this] { return game.Find("SoundButton")->GetComponent<engine::Image>()->sprite; };
    // The picture for sound on, kept so that later ones can be compared with it without naming a
    // sprite.
    const engine::SpritePtr on = picture();
    ASSERT_TRUE(game.Press("SoundButton"));
    EXPECT_TRUE(gm().isMuted);
    EXPECT_EQ(volume(), 0);
    EXPECT_NE(picture(), on);

    // A round trip through another scene, after which both the volume and the button's picture
    // must still follow the mute flag.
    ASSERT_TRUE(game.Press("ChallengeButton"));
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(1);
    ASSERT_EQ(game.world().activeScene(), "GameScene");
    EXPECT_EQ(volume(), 0) << "the new game scene is muted too";
    EXPECT_NE(picture(), on);

    ASSERT_TRUE(game.Press("SoundButton"));
    EXPECT_FALSE(gm().isMuted);
    EXPECT_EQ(volume(), 1);
    EXPECT_EQ(picture(), on);
}

TEST_F(GameFlowTest, TheWheelAndTheDailyBonusTakeTheMenuAndGiveItBack) {
    game.Frames(3);  // the clock is ready
    gm().ShowWheel();
    EXPECT_TRUE(game.Shown("WheelCanvas"));
    EXPECT_FALSE(game.Shown("MainMenuCanvas"));
    EXPECT_FALSE(game.Shown("Ball"));
    gm().EndWheel();
    EXPECT_FALSE(game.Shown("WheelCanvas"));
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    EXPECT_TRUE(game.Shown("Ball"));

    gm().ShowDailyBonus();
    EXPECT_FALSE(game.Shown("Ball"));
    // This wait and the next enclose the one-second delay: at 0.9 seconds the menu is still up, at
    // 1.1 it has gone. The ball, in contrast, is hidden at once.
    game.Seconds(0.9);
    EXPECT_TRUE(game.Shown("MainMenuCanvas")) << "the menu stays for a second while the bonus screen comes in";
    game.Seconds(0.2);
    EXPECT_FALSE(game.Shown("MainMenuCanvas"));
    gm().EndDailyBonus();
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    EXPECT_TRUE(game.Shown("Ball"));
}

TEST_F(GameFlowTest, TrustedTimeFollowsTheGameClockFromTheAnswer) {
    game.Frames(3);
    ASSERT_TRUE(gm().TimeReady());
    const int64_t at = gm().GetTime();
    game.Seconds(2);
    // Time is counted in units of 100 nanoseconds, so two seconds are 2e7. The tolerance of 2e5 is
    // 0.02 seconds, a little more than one frame at 60 a second.
    EXPECT_NEAR(static_cast<double>(gm().GetTime() - at), 2e7, 2e5);
}

}  // namespace
