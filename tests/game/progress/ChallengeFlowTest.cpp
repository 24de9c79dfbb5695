// Challenges in the real game: progress kept at a game's end and dropped when the game is left
// from the pause screen, the menu's badge, and claiming on the challenge screen level by level.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/bonuses/BonusGame.h"
#include "tests/game/events/EventGame.h"
#include "game/core/SceneManager.h"
#include "game/progress/ChallengeSceneObject.h"
#include "game/progress/PlayerPrefsManager.h"

namespace {

using game::GameBarType;

// Runs the whole game and reads the results from three places: the stored counters, the challenge
// objects in memory and the labels on screen. Tests write progress into the store first and open
// the challenge screen afterwards, so that the panels are built from it.
class ChallengeFlowTest : public ::testing::Test {
protected:
    // Starts a game from the menu and reports the hits straight to the challenge manager, so their
    // number doesn't depend on where the ball flies.
    void PlayAndHitTop(int hits) {
        ASSERT_TRUE(game.Press("PlayButton"));
        for (int i = 0; i < hits; ++i) game.gm().challengeManager->HitGameBar(GameBarType::TOP);
    }
    int Stored(const std::string& id) { return game.store().GetInt("challenge_progress_" + id, 0); }
    // Opens the challenge screen and returns the panel of a challenge.
    game::ChallengeSceneObject& OpenPanel(const std::string& id) {
        // Goes to the screen directly instead of through the menu button, then runs a few frames
        // so that the scene is up before its panel is looked for.
        game.gm().sceneManager->SwitchToChallengeScene();
        game.Frames(3);
        EXPECT_EQ(game.world().activeScene(), "ChallengeScene");
        engine::GameObject* panel = game.Find("Challenge_" + id);
        EXPECT_NE(panel, nullptr);
        return *panel->GetComponent<game::ChallengeSceneObject>();
    }
    std::string Part(game::ChallengeSceneObject& p, const char* name) {
        // Names repeat from panel to panel, so a part is addressed by its path, such as
        // "Challenge_heart/ProgressTrack/ProgressText".
        return game.TextOf("Challenge_" + p.challengeId + "/" + name);
    }
    bool ClaimShown(game::ChallengeSceneObject& p) { return p.challengeRewardButton->activeInHierarchy(); }
    // Stricter than being shown: a reward that is still ahead keeps its button visible but not
    // interactable.
    bool ClaimPressable(game::ChallengeSceneObject& p) {
        return ClaimShown(p) && p.challengeRewardButton->GetComponent<engine::Button>()->IsInteractable();
    }
    bool Claim(game::ChallengeSceneObject& p) { return game.Press("Challenge_" + p.challengeId + "/ClaimButton"); }
    int Coins() { return game.gm().playerPrefsManager->coins; }

    BonusGame game;
};

TEST_F(ChallengeFlowTest, ProgressIsKeptAtTheGamesEndAndDroppedWhenTheGameIsLeft) {
    PlayAndHitTop(4);
    ASSERT_TRUE(game.Press("PauseButton"));
    ASSERT_TRUE(game.Press("MenuButton"));
    EXPECT_EQ(Stored("hit_bars_top"), 0) << "a game left from the pause screen counts nothing";
    // The counter in memory has to be dropped too, or the four hits would be added to the next
    // game and stored with it.
    EXPECT_EQ(game.Challenge("hit_bars_top")->progress, 0);

    PlayAndHitTop(4);
    game.LoseBall();  // no extra life owned: the request revives
    // Turning down the revive is what really ends the game, and only that end writes the counters.
    ASSERT_TRUE(game.Press("SkipExtraLifeButton"));
    ASSERT_TRUE(game.gm().gameOver);
    EXPECT_EQ(Stored("hit_bars_top"), 4);
    // At least four, not exactly: this challenge counts every wall, so hits by the ball itself may
    // come on top.
    EXPECT_GE(Stored("hit_bars_all"), 4);
}

TEST_F(ChallengeFlowTest, TheBadgeShowsHowManyChallengesHaveARewardWaiting) {
    EXPECT_FALSE(game.Shown("ChallengeButtonCircle"));
    game.store().SetInt("challenge_progress_hit_bars_top", 150);  // two levels reached
    game.store().SetInt("challenge_progress_eye", 10);
    // The counters were written behind the running game's back. Going to the challenge screen and
    // returning gives the badge the chance to pick them up.
    ASSERT_TRUE(game.Press("ChallengeButton"));
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(2);
    EXPECT_TRUE(game.Shown("ChallengeButtonCircle"));
    // Counts challenges, not rewards: 150 top hits have passed both 10 and 100 but add only one,
    // and the eye challenge adds the other.
    EXPECT_EQ(game.TextOf("ChallengeButtonCircleText"), "2");
}

TEST_F(ChallengeFlowTest, ClaimingTakesTheLowerLevelFirstAndThenTheNextAtOnce) {
    // 150 is past the goals 10 and 100 but short of 500, so exactly two rewards are due, 5 and
    // then 10.
    game.store().SetInt("challenge_progress_hit_bars_top", 150);
    game::ChallengeSceneObject& panel = OpenPanel("hit_bars_top");
    EXPECT_EQ(Part(panel, "ChallengeGoalText"), "x 10");
    EXPECT_EQ(Part(panel, "ClaimButton/Text"), "5");
    EXPECT_TRUE(game.Shown("Challenge_hit_bars_top/DoneBackground"));
    ASSERT_TRUE(ClaimPressable(panel));

    const int coins = Coins();
    ASSERT_TRUE(Claim(panel));
    EXPECT_EQ(Coins(), coins + 5);
    EXPECT_EQ(game.TextOf("CoinsAmount"), std::to_string(coins + 5));
    EXPECT_TRUE(game.gm().playerPrefsManager->IsChallengeRewardClaimed("hit_bars_top", 0));
    // The open panel moves on by itself after a claim, without the screen being left and opened
    // again.
    EXPECT_EQ(panel.level, 1);
    EXPECT_EQ(Part(panel, "ChallengeGoalText"), "x 100") << "the next level, already reached";
    EXPECT_TRUE(ClaimPressable(panel));
    ASSERT_TRUE(Claim(panel));
    // Both rewards together, 5 + 10, measured from the balance before the first claim.
    EXPECT_EQ(Coins(), coins + 15);

    // Level 2 is not reached: its reward shows but cannot be taken, and a click pays nothing.
    EXPECT_EQ(panel.level, 2);
    EXPECT_EQ(Part(panel, "ChallengeGoalText"), "x 500");
    EXPECT_EQ(Part(panel, "ProgressTrack/ProgressText"), "150 / 500");
    // 150 of 500 fills the bar to 0.3. Progress is counted from zero, not from the last goal
    // passed.
    EXPECT_FLOAT_EQ(panel.progressImage->fillAmount, 0.3f);
    EXPECT_FALSE(game.Shown("Challenge_hit_bars_top/DoneBackground"));
    EXPECT_TRUE(ClaimShown(panel));
    EXPECT_FALSE(ClaimPressable(panel));
    // Calls the handler directly, past the button that can't be pressed, to show that the handler
    // itself refuses to pay.
    panel.OnChallengeButtonClick();
    EXPECT_EQ(Coins(), coins + 15);
    EXPECT_EQ(game.gm().playerPrefsManager->GetChallengeLevel("hit_bars_top"), 2);
}

TEST_F(ChallengeFlowTest, TheRewardReadsAsDiamondsOnThePanelAndAsWhiteOnTheClaimButton) {
    game.store().SetInt("challenge_progress_hit_bars_top", 150);
    game::ChallengeSceneObject& ready = OpenPanel("hit_bars_top");
    // Nothing is stored for this challenge, so its first level is still ahead while the other
    // panel has a reward ready.
    game::ChallengeSceneObject& waiting = *game.Find("Challenge_hit_bars_left")->GetComponent<game::ChallengeSceneObject>();
    const engine::Color aqua = engine::Color::Hex(0x00F5FF), white = engine::Color::White();
    // Looks up the number and the diamond at every call, so the colours can be compared again
    // after a claim has changed the panel.
    const auto colours = [&](game::ChallengeSceneObject& p) {
        const std::string button = "Challenge_" + p.challengeId + "/ClaimButton";
        return std::pair{game.Find(button + "/Text")->GetComponent<engine::Text>()->color,
                         game.Find(button + "/Icon")->GetComponent<engine::Image>()->color};
    };
    // Still ahead: no button face behind them, the diamond and its number in the diamonds' aqua.
    ASSERT_FALSE(ClaimPressable(waiting));
    EXPECT_EQ(colours(waiting).first, aqua);
    EXPECT_EQ(colours(waiting).second, aqua);
    // Ready to claim: on the magenta button, in the button's white.
    ASSERT_TRUE(ClaimPressable(ready));
    EXPECT_EQ(colours(ready).first, white);
    EXPECT_EQ(colours(ready).second, white);
    // Claimed up to a level not reached yet: back to aqua.
    ASSERT_TRUE(Claim(ready));
    // The two claims use up the levels at 10 and 100, which leaves the panel waiting for 500 with
    // only 150 reached.
    ASSERT_TRUE(Claim(ready));
    ASSERT_FALSE(ClaimPressable(ready));
    EXPECT_EQ(colours(ready).first, aqua);
    EXPECT_EQ(colours(ready).second, aqua);
}

TEST_F(ChallengeFlowTest, RevivesPayTheirListedRewardsUpToTheLastLevelWhichStaysDone) {
    // Enough to reach all five levels at once, so every reward can be claimed in a row without
    // playing.
    game.store().SetInt("challenge_progress_heart", 500);
    game::ChallengeSceneObject& panel = OpenPanel("heart");
    const int paid[] = {10, 50, 10, 200, 500};  // the third level pays less than the second
    for (int reward : paid) {
        // Read again for each level, so a wrong payment is reported at the level that made it and
        // not as a wrong total.
        const int coins = Coins();
        ASSERT_TRUE(Claim(panel));
        EXPECT_EQ(Coins(), coins + reward);
    }
    // Levels count from 0, so 4 is the last of five. After the final claim the level stays there
    // and the claimed flag alone tells that it is finished.
    EXPECT_EQ(panel.level, 4);
    EXPECT_TRUE(panel.claimed);
    EXPECT_FALSE(ClaimShown(panel)) << "nothing more to claim";
    EXPECT_TRUE(game.Shown("Challenge_heart/DoneBackground"));
    const int coins = Coins();
    panel.OnChallengeButtonClick();
    EXPECT_EQ(Coins(), coins);

    // Back on the menu the challenge no longer waits in the badge.
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(2);
    EXPECT_FALSE(game.Shown("ChallengeButtonCircle"));
}

TEST_F(ChallengeFlowTest, EveryPanelShowsItsGoalAndProgressFromTheStore) {
    game.store().SetInt("challenge_progress_hit_bars_all", 37);
    game::ChallengeSceneObject& panel = OpenPanel("hit_bars_all");
    EXPECT_EQ(Part(panel, "ChallengeGoalText"), "x 10") << "the first level is the one to claim";
    EXPECT_TRUE(ClaimPressable(panel)) << "37 passed its goal: its reward waits";
    // The eight other challenges have nothing stored, so each must show zero progress and offer no
    // claim.
    for (const char* id : {"hit_bars_top", "hit_bars_bottom", "hit_bars_left", "hit_bars_right", "event_box",
                           "highscore", "heart", "eye"}) {
        game::ChallengeSceneObject& other = *game.Find(std::string("Challenge_") + id)->GetComponent<game::ChallengeSceneObject>();
        EXPECT_EQ(Part(other, "ProgressTrack/ProgressText"), "0 / " + std::to_string(other.goal)) << id;
        // The text above is compared with the panel's own goal, so a goal that was never filled in
        // would pass as "0 / 0". This check rules that out.
        EXPECT_GT(other.goal, 0) << id;
        EXPECT_FALSE(ClaimPressable(other)) << id;
    }
}

}  // namespace

// An event box taken in play counts for its challenge once the game reaches its end.
TEST(EventBoxChallenge, ABoxTheBallFliesThroughCountsWhenTheGameEnds) {
    events_test::EventGame g;
    g.Play();
    g.TakeBox();
    game::ChallengeBase* boxes = nullptr;
    for (game::ChallengeBase* ch : g.gm().challengeManager->challenges)
        if (ch->challengeId == "event_box") boxes = ch;
    ASSERT_NE(boxes, nullptr);
    // Taking the box raises the counter in memory at once, while the store still holds 0 until the
    // game is over.
    EXPECT_EQ(boxes->progress, 1);
    EXPECT_EQ(g.game.store().GetInt("challenge_progress_event_box", 0), 0) << "stored only at the end";
    // A real game over and not an exit through the menu, since leaving a game early would drop the
    // count.
    g.CutShort(events_test::EventGame::Cut::GameOver);
    ASSERT_TRUE(g.gm().gameOver);
    EXPECT_EQ(g.game.store().GetInt("challenge_progress_event_box", 0), 1);
}
