// The revive offer as a player meets it: once per game, paid with an owned extra life or through
// the rewarded request, declined by skipping or by waiting; and nothing plays behind the result.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/bonuses/BonusGame.h"
#include "engine/ui/Image.h"
#include "game/core/ScoreManager.h"

namespace {

using game::BonusType;

struct ReviveCase {
    const char* name;
    int owned;
    const char* press;  // the button pressed during the offer; none: the 5 seconds run out
    bool revived;
    int left;           // extra lives owned afterwards
    const char* event;  // the analytics event of the revive, if any
};

class ReviveTest : public ::testing::TestWithParam<ReviveCase> {
protected:
    BonusGame game;
};

TEST_P(ReviveTest, TheOfferEndsAsThePlayerChooses) {
    const ReviveCase c = GetParam();
    game.Own(BonusType::EXTRA_LIFE, c.owned);
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(0.5);
    game.gm().scoreManager->scoreInt = 7;
    game.LoseBall();

    ASSERT_TRUE(game.Shown("ExtraLifeCanvas"));
    EXPECT_EQ(game.Shown("ExtraLifeButton"), c.owned > 0) << "the owned-life button only with a life owned";
    EXPECT_EQ(game.Shown("ExtraLifeButtonAd"), c.owned == 0);
    EXPECT_FALSE(game.gm().gameStarted);
    EXPECT_FALSE(game.gm().gameOver) << "no result while the offer is up";
    game.Seconds(1);
    const std::string button = c.owned > 0 ? "ExtraLifeButton" : "ExtraLifeButtonAd";
    EXPECT_LT(game.Find(button)->GetComponent<engine::Image>()->fillAmount, 0.9f) << "the ring empties";

    if (c.press)
        ASSERT_TRUE(game.Press(c.press));
    else
        game.Seconds(4.2);

    EXPECT_FALSE(game.Shown("ExtraLifeCanvas"));
    EXPECT_EQ(game.store().GetInt("EXTRA_LIFE_amount", -1), c.left);
    EXPECT_EQ(game.life().amount, c.left);
    if (!c.revived) {
        EXPECT_TRUE(game.gm().gameOver);
        EXPECT_TRUE(game.Shown("GameOverCanvas"));
        EXPECT_EQ(game.Events("revive") + game.Events("revive_ad"), 0);
        return;
    }
    EXPECT_TRUE(game.gm().paused) << "the countdown holds the game";
    EXPECT_TRUE(game.Shown("CountdownCanvas"));
    EXPECT_EQ(game.Events(c.event), 1);
    EXPECT_EQ(game.Challenge("heart")->progress, 1) << "a revive counts, however it was paid";
    game.Seconds(3.2);
    EXPECT_FALSE(game.gm().paused);
    EXPECT_TRUE(game.gm().gameStarted);
    EXPECT_FALSE(game.gm().gameOver);
    EXPECT_TRUE(game.Shown("GameCanvas"));
    EXPECT_EQ(game.gm().scoreManager->scoreInt, 7) << "the score goes on";
    EXPECT_TRUE(game.ball().IsStarted());
    EXPECT_LT(game.ball().transform().position().xy().Length(), 1.0f) << "back from the centre, 0.2 s ago";
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ReviveTest,
    ::testing::Values(ReviveCase{"OwnedLifeIsSpent", 2, "ExtraLifeButton", true, 1, "revive"},
                      ReviveCase{"NoLifeOwnedRevivesThroughTheRequest", 0, "ExtraLifeButtonAd", true, 0, "revive_ad"},
                      ReviveCase{"SkipEndsTheGame", 1, "SkipExtraLifeButton", false, 1, nullptr},
                      ReviveCase{"WaitingEndsTheGame", 2, nullptr, false, 2, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExtraLife, OneOfferPerGameSoASecondLossEndsItWithTheRestKept) {
    BonusGame game;
    game.Own(BonusType::EXTRA_LIFE, 2);
    ASSERT_TRUE(game.PlayAndLose());
    ASSERT_TRUE(game.Press("ExtraLifeButton"));
    game.Seconds(3.2);
    ASSERT_TRUE(game.gm().gameStarted);

    game.LoseBall();
    EXPECT_FALSE(game.Shown("ExtraLifeCanvas")) << "no second offer in the same game";
    EXPECT_TRUE(game.gm().gameOver);
    EXPECT_EQ(game.store().GetInt("EXTRA_LIFE_amount", -1), 1);

    // The next game offers again.
    ASSERT_TRUE(game.Press("ReplayButton"));
    game.Seconds(0.5);
    game.LoseBall();
    EXPECT_TRUE(game.Shown("ExtraLifeCanvas"));
}

TEST(ExtraLife, APressAfterTheOfferRanOutRevivesNothing) {
    BonusGame game;
    game.Own(BonusType::EXTRA_LIFE, 1);
    ASSERT_TRUE(game.PlayAndLose());
    game.Seconds(5.5);
    ASSERT_TRUE(game.gm().gameOver);
    game.life().Activate();  // a click that arrives late
    EXPECT_EQ(game.life().amount, 1);
    EXPECT_FALSE(game.gm().paused);
    EXPECT_TRUE(game.gm().gameOver);
}

// Whichever way a game ends, a drag on the result screen leaves the walls where they are.
class GameOverDragTest : public ::testing::TestWithParam<bool> {};

TEST_P(GameOverDragTest, NoWallMovesUnderADragOnceTheGameIsOver) {
    const bool afterRevive = GetParam();
    BonusGame game;
    game.Own(BonusType::EXTRA_LIFE, 1);
    ASSERT_TRUE(game.PlayAndLose());
    if (afterRevive) {
        ASSERT_TRUE(game.Press("ExtraLifeButton"));
        game.Seconds(3.2);
        game.LoseBall();  // the used path: straight to the result
    } else {
        ASSERT_TRUE(game.Press("SkipExtraLifeButton"));
    }
    ASSERT_TRUE(game.gm().gameOver);
    EXPECT_FALSE(game.gm().gameStarted);
    // Only shortened walls slide, so every wall has been struck.
    for (game::GameBar* bar : game.bars().bars) {
        bar->hits = 1;
        (bar->IsHorizontal() ? bar->transform().localScale.x : bar->transform().localScale.y) *= 0.7f;
    }
    engine::Vec3 before[4];
    for (int i = 0; i < 4; ++i) before[i] = game.bars().bars[i]->GetPosition();
    game.Drag(540, 600, 900, 1300, 20);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game.bars().bars[i]->GetPosition(), before[i]) << "wall " << i;
}

INSTANTIATE_TEST_SUITE_P(Ends, GameOverDragTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterARevive" : "DeclinedOffer"; });

}  // namespace
