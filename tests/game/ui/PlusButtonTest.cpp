// The main menu's plus button in its four cases: nothing ready, the wheel and the daily bonus
// ready, only the free diamonds ready, and a press while its hint still runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "tests/game/FlowGame.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/rewards/WheelManager.h"
#include "game/shop/PlusButton.h"
#include "game/ui/ClickHandler.h"

namespace {

using game::GameManager;

class PlusButtonTest : public ::testing::Test {
protected:
    GameManager& gm() const { return *game::Controller(); }
    engine::SimulatedAudio& Audio() const {
        return static_cast<engine::SimulatedAudio&>(game.world().audio());
    }
    int BuySounds() const {
        int n = 0;
        for (const auto& c : Audio().calls()) n += c.what == "effect" && c.clip == "buy";
        return n;
    }
    float Scale(const char* name) const { return game.Find(name)->transform.localScale.x; }

    // The rewards that are ready: each of the others was taken just now. The menu is built again
    // (through a visit to the challenges) so that its badge and buttons show the new state.
    void Ready(bool wheel, bool daily, bool shopAd) {
        game.Frames(3);
        // The current time is stored below as the moment a reward was taken, so it has to be known
        // first. A failed ASSERT in here leaves only Ready; the calling test goes on.
        ASSERT_TRUE(gm().TimeReady());
        const std::string now = std::to_string(gm().GetTime());
        // A last time of 0 lies far enough back for the reward to be ready, while the present time
        // starts its wait afresh.
        game.store().SetString("wheel_lastTime", wheel ? "0" : now);
        game.store().SetString("dailyBonus_lastTime", daily ? "0" : now);
        game.store().SetString("shopAd_lastTime", shopAd ? "0" : now);
        ASSERT_TRUE(game.Press("ChallengeButton"));
        ASSERT_TRUE(game.Press("ExitButton"));
        game.Frames(3);
        ASSERT_EQ(game.world().activeScene(), "GameScene");
        Audio().ClearCalls();
    }

    FlowGame game;
};

TEST_F(PlusButtonTest, WithNothingReadyTheBadgeIsHiddenAndThePressOpensTheShop) {
    Ready(false, false, false);
    EXPECT_FALSE(game.Shown("MainMenuExclamation"));
    ASSERT_TRUE(game.Press("MainMenuPlusButton"));
    game.Frames(2);
    EXPECT_EQ(game.world().activeScene(), "ShopScene");
}

TEST_F(PlusButtonTest, TheBadgeIsAGoldDiscWithADarkMarkOnThePlusButtonsRim) {
    Ready(true, false, false);
    ASSERT_TRUE(game.Shown("MainMenuExclamation"));
    const engine::Rect plus = game.Find("MainMenuPlusButton")->GetComponent<engine::RectTransform>()->screenRect;
    const engine::Rect badge = game.Find("MainMenuExclamation")->GetComponent<engine::RectTransform>()->screenRect;
    // On the button's top-right corner, its middle on the round button's rim: neither floating
    // outside it nor lost in its middle.
    const engine::Vec2 from = badge.center() - plus.center();
    EXPECT_GT(from.x, 0);
    EXPECT_GT(from.y, 0);
    const float radius = plus.width / 2;
    EXPECT_GT(from.Length(), radius * 0.7f);
    EXPECT_LT(from.Length(), radius * 1.05f);
    EXPECT_GE(badge.width, plus.width * 0.5f) << "big enough to read at a glance";
    // A filled gold disc, and on it a mark in a dark colour that reads on the gold.
    engine::GameObject* discAt = game.Find("MainMenuExclamation/BadgeDisc");
    engine::GameObject* markAt = game.Find("MainMenuExclamation/BadgeDisc/BadgeMark");
    ASSERT_TRUE(discAt && markAt);
    const auto* disc = discAt->GetComponent<engine::Image>();
    const auto* mark = markAt->GetComponent<engine::Image>();
    ASSERT_TRUE(disc->sprite && mark->sprite);
    EXPECT_EQ(disc->sprite->name, "button_round");
    EXPECT_GT(disc->color.r, 0.8f);
    EXPECT_GT(disc->color.g, 0.6f);
    EXPECT_LT(disc->color.b, 0.3f);
    EXPECT_EQ(mark->sprite->name, "icon_exclamation");
    EXPECT_LT(mark->color.r + mark->color.g + mark->color.b, 0.6f);
}

TEST_F(PlusButtonTest, TheWheelAndTheDailyBonusReadyBothPulseOnceAtATime) {
    Ready(true, true, false);
    ASSERT_TRUE(game.Shown("MainMenuExclamation"));
    ASSERT_TRUE(game.Press("MainMenuPlusButton"));
    EXPECT_EQ(game.world().activeScene(), "GameScene") << "the menu stays";
    EXPECT_TRUE(gm().plusButton->animationRunning);
    game.Seconds(0.5);
    EXPECT_NEAR(Scale("WheelButton"), 1.25f, 0.03f);
    EXPECT_NEAR(Scale("DailyBonusButton"), 1.25f, 0.03f);
    EXPECT_EQ(BuySounds(), 2) << "one at each button's peak";

    // A second press while they pulse starts nothing more.
    ASSERT_TRUE(game.Press("MainMenuPlusButton"));
    game.Seconds(2.6);
    // 0.5 + 2.6 = 3.1 seconds see the whole hint through: three peaks on each of two buttons. A
    // hint started again by the second press would add to the 6.
    EXPECT_EQ(BuySounds(), 6) << "three peaks each, not more";
    EXPECT_FALSE(gm().plusButton->animationRunning) << "AnimationDone ends the hint";
    EXPECT_NEAR(Scale("WheelButton"), 1, 0.01f);

    // After the hint, a press hints again.
    ASSERT_TRUE(game.Press("MainMenuPlusButton"));
    EXPECT_TRUE(gm().plusButton->animationRunning);
    game.Seconds(3.1);
    // 6 from the first hint and 6 from this one, as the record is not cleared in between.
    EXPECT_EQ(BuySounds(), 12);
}

TEST_F(PlusButtonTest, OnlyTheWheelReadyPulsesTheWheelAlone) {
    Ready(true, false, true);
    ASSERT_TRUE(game.Press("MainMenuPlusButton"));
    game.Seconds(0.5);
    EXPECT_NEAR(Scale("WheelButton"), 1.25f, 0.03f);
    EXPECT_NEAR(Scale("DailyBonusButton"), 1, 0.01f);
    EXPECT_EQ(game.world().activeScene(), "GameScene") << "the wheel comes first, the free diamonds wait";
}

TEST_F(PlusButtonTest, OnlyTheFreeDiamondsReadyOpenTheShopAtThemWithTheOfferPulsing) {
    Ready(false, false, true);
    ASSERT_TRUE(game.Shown("MainMenuExclamation"));
    ASSERT_TRUE(game.Press("MainMenuPlusButton"));
    game.Frames(3);
    ASSERT_EQ(game.world().activeScene(), "ShopScene");
    const engine::Rect view = game.Find("Scroll View")->GetComponent<engine::RectTransform>()->screenRect;
    const engine::Rect text = game.Find("ShopText")->GetComponent<engine::RectTransform>()->screenRect;
    // The text lying inside the view vertically shows that the list was scrolled to the offer;
    // half a pixel is allowed at the top edge.
    EXPECT_GE(text.y, view.y);
    EXPECT_LE(text.yMax(), view.yMax() + 0.5f);
    game.Seconds(0.6);
    EXPECT_GE(BuySounds(), 1) << "the offer pulses with the buy sound";
    const float alpha = game.Find("ShopItemWatchAd/Background")->GetComponent<engine::Image>()->color.a;
    EXPECT_LT(alpha, 0.9f) << "mid-pulse";
}

TEST_F(PlusButtonTest, AHintCutShortByTheWheelLeavesThePlusButtonFree) {
    Ready(true, true, false);
    ASSERT_TRUE(game.Press("MainMenuPlusButton"));
    // Partway through the first pulse, so the hint has not come to its own end when the menu goes:
    // the flag and the sizes must be put back all the same.
    game.Seconds(0.3);
    gm().ShowWheel();  // the menu goes mid-pulse
    game.Frames(2);
    gm().EndWheel();
    game.Frames(2);
    EXPECT_FALSE(gm().plusButton->animationRunning);
    EXPECT_NEAR(Scale("WheelButton"), 1, 0.01f) << "back at its own size";
    EXPECT_NEAR(Scale("DailyBonusButton"), 1, 0.01f);
}

}  // namespace
