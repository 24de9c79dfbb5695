// Designs: the standard or chosen design in the game scene with its multiplier, outlines, wall
// materials and hit effect; the design shop's arrows, swipes and purchases; the table of ball
// multipliers the shop rebuilds and the next start restores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/d2/Material.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/SpriteRenderer.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/shop/BackgroundManager.h"
#include "game/shop/BackgroundSwitcher.h"
#include "game/shop/Backgrounds.h"
#include "game/shop/ShopBonusDesign.h"
#include "tests/game/shop/ShopGame.h"

namespace {

using game::BonusType;

// Objects being destroyed stay among the children for a while, so a design that was just replaced
// could otherwise be reported instead of its successor. The parent must exist; without a live
// child the name is empty.
std::string FirstChildName(engine::GameObject* parent) {
    for (engine::Transform* child : parent->transform.children())
        if (!child->gameObject().destroyPending()) return child->gameObject().name;
    return {};
}

std::string MaterialOf(const game::GameBar* bar) {
    const auto* sprite = bar->GetComponent<engine::SpriteRenderer>();
    return sprite->material ? sprite->material->name : std::string("none");
}

// Objects waiting to be destroyed are left out, so the count is right even in the frame that
// replaces one. Each match adds 1, because the comparison is evaluated before the +=.
int CountNamed(const engine::World& world, const std::string& name) {
    int n = 0;
    world.Walk([&](engine::GameObject& o) { n += o.name == name && !o.destroyPending(); });
    return n;
}

class DesignsTest : public ::testing::Test {
protected:
    game::BackgroundManager& designs() { return *game.gm().backgroundManager; }
    game::BackgroundSwitcher& switcher() { return game.Component<game::BackgroundSwitcher>("BackgroundCanvas"); }
    // Writes the choice straight into the preferences, with no purchase and no check of the id, so
    // a test can also store a design that does not exist. The return to the menu makes the scene
    // take up the stored choice.
    void Choose(int id) {
        game.prefs().SetOwned(BonusType::BACKGROUND, id, true);
        game.prefs().SetActive(BonusType::BACKGROUND, id);
        game.gm().ToMainMenu();
        game.Frames(2);
    }
    ShopGame game;
};

TEST_F(DesignsTest, WithoutAChosenDesignAStandardOneShowsAtRandomPaysNothingMoreAndTheWallsTakeTheFallback) {
    ASSERT_GE(designs().standardBackgrounds.size(), 3u);
    std::set<std::string> seen;
    // The pick is random, so one visit proves nothing. If picks are even and independent, three
    // designs would show the same one twelve times in a row about once in 177,000 runs.
    for (int i = 0; i < 12; ++i) {
        game.gm().ToMainMenu();
        game.Frames(1);
        const std::string shown = FirstChildName(game.Find("BackgroundCanvas"));
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix.
        ASSERT_EQ(shown.rfind("Background_", 0), 0u) << shown;
        seen.insert(shown);
        // Index 0 means that no design from the shop is chosen, and the neutral multiplier 1.0
        // goes with it.
        EXPECT_EQ(designs().currentIndex, 0);
        EXPECT_DOUBLE_EQ(designs().GetCurrentMultiplier(), 1.0);
    }
    EXPECT_GT(seen.size(), 1u) << "a different standard design from one menu to the next";
    const game::GameBarManager& bars = *game.gm().gameBarManager;
    for (const game::GameBar* bar : bars.bars) EXPECT_EQ(MaterialOf(bar), game::Backgrounds::FALLBACK_MATERIAL);
}

TEST_F(DesignsTest, TheChosenDesignBringsItsMultiplierOutlinesAndWallMaterials) {
    Choose(3);
    EXPECT_EQ(FirstChildName(game.Find("BackgroundCanvas")), "Background_3");
    EXPECT_EQ(designs().currentIndex, 3);
    ASSERT_TRUE(designs().currentBackground);
    const double multiplier = designs().currentBackground->GetComponent<game::ShopBonusDesign>()->multiplier;
    // Without this, a design whose own multiplier was 1.0 would let the next check pass even if
    // the manager ignored it.
    EXPECT_GT(multiplier, 1.0);
    EXPECT_DOUBLE_EQ(designs().GetCurrentMultiplier(), multiplier);
    EXPECT_EQ(game.Find("BackgroundCanvas/Background_3/OutlineCanvas"), nullptr) << "its outlines moved to the scene's";
    engine::GameObject* outlines = game.Find("OutlineCanvas");
    // Exactly four children, together with the four names below, rules out outlines left over from
    // another design.
    ASSERT_EQ(outlines->transform.childCount(), 4);
    for (const char* name : {"TopBarOutline", "BottomBarOutline", "LeftBarOutline", "RightBarOutline"})
        EXPECT_NE(game.Find(std::string("OutlineCanvas/") + name), nullptr) << name;
    const game::GameBarManager& bars = *game.gm().gameBarManager;
    // Materials are compared by address, so loading the same path again must return the very
    // instance the walls use. An equal copy would fail.
    const auto* vertical = game.world().LoadMaterial("Backgrounds/FX/BarsMat_Vertical_3").get();
    const auto* horizontal = game.world().LoadMaterial("Backgrounds/FX/BarsMat_Horizontal_3").get();
    // If the material could not be loaded, walls without a material would compare equal to it and
    // the checks below would pass.
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(bars.barLeft->GetComponent<engine::SpriteRenderer>()->material.get(), vertical);
    EXPECT_EQ(bars.barRight->GetComponent<engine::SpriteRenderer>()->material.get(), vertical);
    EXPECT_EQ(bars.barTop->GetComponent<engine::SpriteRenderer>()->material.get(), horizontal);
    EXPECT_EQ(bars.barBottom->GetComponent<engine::SpriteRenderer>()->material.get(), horizontal);
    EXPECT_FALSE(game.Find("OutlineCanvas")->activeSelf()) << "outlines wait for play";
}

TEST_F(DesignsTest, TheGamePaysTheDesignAndTheBallBonus) {
    game.OpenShop();  // the ball multipliers come from the shop's list
    game.prefs().SetOwned(BonusType::BALL, 1, true);
    game.prefs().SetActive(BonusType::BALL, 1);
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(3);
    Choose(2);
    ASSERT_TRUE(game.Press("PlayButton"));
    game.gm().scoreManager->scoreInt = 200;
    game.gm().SetGameOver();
    // Read only after the shop visit, which is what fills the table; index 1 is the ball chosen
    // above.
    const double ball = game.gm().ballMultipliers[1];
    // The expected amounts come from the game's own formula, so this test covers which multipliers
    // go in and what the screen shows, not the arithmetic itself.
    const auto payout = game::ScoreManager::ComputePayout(200, designs().GetCurrentMultiplier(), ball, false);
    // Both additions must be above zero, otherwise a bonus that was never applied would still
    // match its text.
    EXPECT_GT(payout.backgroundAdd, 0);
    EXPECT_GT(payout.ballAdd, 0);
    game.Seconds(15);  // any challenge cards, the slide-in and the counts
    EXPECT_EQ(game.TextOf("ScoreTextBall"), "+ " + std::to_string(payout.ballAdd));
    EXPECT_EQ(game.TextOf("ScoreTextBackground"), "+ " + std::to_string(payout.backgroundAdd));
    EXPECT_EQ(game.TextOf("EndScoreText"), std::to_string(payout.total));
    EXPECT_EQ(game.TextOf("CoinsGained"), "+ " + std::to_string(payout.diamonds + game.gm().scoreManager->extraCoins));
}

TEST_F(DesignsTest, EveryMenuReturnKeepsOneHitEffectAndItFlashesAtTheBall) {
    Choose(2);  // a design with sparks
    // An effect left behind by each return would add up over the four rounds and show in the count
    // below.
    for (int i = 0; i < 4; ++i) {
        game.gm().ToMainMenu();
        game.Frames(1);
    }
    EXPECT_EQ(CountNamed(game.world(), "HitSparks_2"), 1);
    ASSERT_TRUE(designs().fx);
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Frames(1);
    designs().OnBarHit();
    const auto* sparks = designs().fx->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(sparks->particleCount(), 0);
    Choose(1);  // no sparks of its own
    game.Frames(1);
    // The reference must become empty as well as the object leaving the scene, since a later hit
    // would go through `fx`.
    EXPECT_FALSE(designs().fx);
    EXPECT_EQ(CountNamed(game.world(), "HitSparks_2"), 0);
}

TEST_F(DesignsTest, TheDesignShopOpensOnTheFirstDesignAndTheArrowsShowOnlyWhereADesignIs) {
    game.OpenDesignShop();
    // Design ids start at 1, so the number of designs is also the id of the last one.
    const int last = game::Backgrounds::ExclusiveCount();
    ASSERT_GE(last, 8);
    EXPECT_EQ(switcher().currentIndex, 1);
    EXPECT_EQ(FirstChildName(game.Find("BackgroundCanvas")), "Background_1");
    EXPECT_FALSE(game.Shown("ArrowLeft"));
    EXPECT_TRUE(game.Shown("ArrowRight"));
    ASSERT_TRUE(game.Press("ArrowRight"));
    EXPECT_EQ(switcher().currentIndex, 2);
    EXPECT_TRUE(game.Shown("ArrowLeft"));
    switcher().SetBackground(last);
    EXPECT_TRUE(game.Shown("ArrowLeft"));
    EXPECT_FALSE(game.Shown("ArrowRight"));
    // An id past the end is ignored, not wrapped round to the first design or clamped after a
    // change.
    switcher().SetBackground(last + 1);
    EXPECT_EQ(switcher().currentIndex, last) << "no design past the last";
    ASSERT_TRUE(game.Press("ArrowLeft"));
    EXPECT_EQ(switcher().currentIndex, last - 1);
    EXPECT_TRUE(switcher().ball) << "every design flies its own ball";

    // A catalogue of one design shows neither arrow.
    const std::vector<std::string> all = game::Backgrounds::exclusiveBackgrounds;
    // The catalogue is shared by all tests in the process, so it has to be put back. Only EXPECT
    // checks stand in between, as a failing ASSERT would return before the restore.
    game::Backgrounds::exclusiveBackgrounds.resize(1);
    switcher().SetBackground(1);
    EXPECT_FALSE(game.Shown("ArrowLeft"));
    EXPECT_FALSE(game.Shown("ArrowRight"));
    game::Backgrounds::exclusiveBackgrounds = all;
}

TEST_F(DesignsTest, ABreathingGlowGrowsToFourTimesItsSizeAndShrinksBack) {
    Choose(3);  // a design with the glow
    engine::GameObject* glow = game.Find("BackgroundCanvas/Background_3/Gradient");
    ASSERT_NE(glow, nullptr);
    // The starting values lie outside the range the glow can reach, so the first sample replaces
    // both limits.
    float lowest = 100, highest = 0, last = 0;
    bool shrank = false;
    for (int step = 0; step < 200; ++step) {
        game.world().FixedStep();
        const float scale = glow->transform.localScale.x;
        lowest = std::min(lowest, scale);
        highest = std::max(highest, scale);
        // Shrinking counts only once the scale has reached 4, so a dip on the way up does not pass
        // for the way back.
        if (highest >= 4 && scale < last) shrank = true;
        last = scale;
    }
    EXPECT_FLOAT_EQ(highest, 4);
    // The small allowance absorbs float rounding at the lower end, 0.1.
    EXPECT_GE(lowest, 0.1f - 1e-4f);
    EXPECT_TRUE(shrank);
}

TEST_F(DesignsTest, AStoredDesignThatIsNotInTheCatalogueShowsAStandardDesign) {
    // The id is stored as owned and active, so only the lookup in the catalogue can turn it down.
    Choose(42);
    EXPECT_EQ(designs().currentIndex, 0);
    EXPECT_DOUBLE_EQ(designs().GetCurrentMultiplier(), 1.0);
    EXPECT_EQ(FirstChildName(game.Find("BackgroundCanvas")).rfind("Background_", 0), 0u);
}

// Negative ids count from the end of the catalogue, so the cases need not know its size. As
// `from`, a negative value means the last design; as `to`, -1 gives count - 1 + 1, which is the
// last one too.
struct Swipe {
    int from;  // design shown
    float dx;  // finger movement in one frame, pixels
    int to;    // design shown after the touch
};
// GoogleTest finds this overload through the type's namespace, so it must stay beside Swipe.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Swipe& s, std::ostream* os) { *os << "design " << s.from << " dx " << s.dx; }

class DesignSwipes : public DesignsTest, public ::testing::WithParamInterface<Swipe> {};

TEST_P(DesignSwipes, OneFrameOfAtLeast25PixelsSwitchesOncePerTouch) {
    const Swipe& s = GetParam();
    game.OpenDesignShop();
    const int from = s.from < 0 ? game::Backgrounds::ExclusiveCount() : s.from;
    switcher().SetBackground(from);
    game.Frames(1);
    float x = 540;
    game.Touch(engine::TouchPhase::Began, x, 700);
    game.Frames(1);
    // The threshold applies to a single frame, not to the sum: three frames of -24 move 72 pixels
    // and switch nothing. With -25 the finger goes from 540 to 515, 490 and 465, every frame is
    // large enough, and still only the first may switch, so design 2 ends at 3 and not at 5.
    for (int i = 0; i < 3; ++i) {  // a long swipe: three frames of the same movement
        x += s.dx;
        game.Touch(engine::TouchPhase::Moved, x, 700);
        game.Frames(1);
    }
    game.Release();
    game.Frames(1);
    const int to = s.to < 0 ? game::Backgrounds::ExclusiveCount() + s.to + 1 : s.to;
    EXPECT_EQ(switcher().currentIndex, to);
    // The next touch may switch again.
    if (s.to == s.from || std::abs(s.dx) < 25) return;
    // Only cases that switched get here. Lifting the finger must re-arm the swipe: the case from 3
    // to 2 moves on to 1 with the second touch.
    game.Touch(engine::TouchPhase::Began, 540, 700);
    game.Frames(1);
    game.Touch(engine::TouchPhase::Moved, 540 + s.dx, 700);
    game.Frames(1);
    game.Release();
    game.Frames(1);
    EXPECT_NE(switcher().currentIndex, to);
}

// Moving left leads to the next design and moving right to the one before. 24 and 25 pixels stand
// on either side of the threshold, and the last two cases push past both ends, where the design
// must stay instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Cases, DesignSwipes,
                         ::testing::Values(Swipe{2, -24, 2}, Swipe{2, 24, 2}, Swipe{2, -25, 3}, Swipe{3, 25, 2},
                                           Swipe{1, 40, 1}, Swipe{-1, -40, -1}));

TEST_F(DesignsTest, BuyingADesignInTheShopChoosesItAndTheNextDesignOpens) {
    game.OpenDesignShop();
    const int price = game.Find("BackgroundCanvas/Background_1")->GetComponent<game::ShopBonusDesign>()->price;
    // Exactly the price, so the purchase must accept an equal balance and leave 0.
    game.SetCoins(price);
    EXPECT_TRUE(game.Shown("BuyButton"));
    EXPECT_TRUE(game.Shown("OwnState")) << "the white lock of a design not owned";
    ASSERT_TRUE(game.Press("BuyButton"));
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_EQ(game.store().GetInt("BACKGROUND_1_owned", 0), 1);
    // Buying also makes the design the active one, without a separate press.
    EXPECT_EQ(game.store().GetInt("BACKGROUND_active", 0), 1);
    EXPECT_FALSE(game.Shown("BuyButton"));
    EXPECT_TRUE(game.Shown("OwnState"));
    // Design 2 can be bought now; design 3 shows the lock and its price on an inert button.
    ASSERT_TRUE(game.Press("ArrowRight"));
    EXPECT_TRUE(game.Shown("BuyButton"));
    // The purse is empty at this point, so the button's state follows the order of the designs and
    // not the player's coins.
    EXPECT_TRUE(game.Interactable("BuyButton"));
    EXPECT_FALSE(game.Shown("LockedImage"));
    EXPECT_TRUE(game.Shown("OwnState"));
    ASSERT_TRUE(game.Press("ArrowRight"));
    EXPECT_TRUE(game.Shown("BuyButton"));
    EXPECT_FALSE(game.Interactable("BuyButton"));
    EXPECT_EQ(game.TextOf("BuyButton/Text"),
              std::to_string(game.Find("BackgroundCanvas/Background_3")->GetComponent<game::ShopBonusDesign>()->price));
    EXPECT_TRUE(game.Shown("LockedImage"));
    EXPECT_TRUE(game.Shown("LockText")) << "what unlocks it, although the designs before hid it";
    EXPECT_FALSE(game.Shown("OwnState"));
    // The lock text is one object shared by all designs, so each change of design must set it
    // again. Going back and forth checks both hiding and showing.
    ASSERT_TRUE(game.Press("ArrowLeft"));
    EXPECT_FALSE(game.Shown("LockText"));
    ASSERT_TRUE(game.Press("ArrowRight"));
    EXPECT_TRUE(game.Shown("LockText"));
    // Only the design shown answers the shared button.
    game.SetCoins(100000);
    switcher().SetBackground(2);
    ASSERT_TRUE(game.Press("BuyButton"));
    EXPECT_EQ(game.store().GetInt("BACKGROUND_2_owned", 0), 1);
    // Design 3 was on screen earlier. Had it kept listening to the shared button after leaving,
    // the same press could have reached it too.
    EXPECT_EQ(game.store().GetInt("BACKGROUND_3_owned", 0), 0);
    EXPECT_EQ(game.store().GetInt("BACKGROUND_1_owned", 0), 1);
    EXPECT_EQ(game.store().GetInt("BACKGROUND_active", 0), 2);
    // A refusal in the design shop rises from its screen.
    ASSERT_TRUE(game.Press("OwnState"));
    // Pressing the state of a design that is already active switches it off. The default of -1
    // tells a stored 0 from a missing key.
    EXPECT_EQ(game.store().GetInt("BACKGROUND_active", -1), 0);
    // Called directly, because the shop hides its buy button for a design already owned and a
    // press could not cause the refusal.
    game.Component<game::ShopBonusDesign>("BackgroundCanvas/Background_2").Buy();
    EXPECT_EQ(game.Message(), game::NonConsumableBase::ALREADY_OWNED);
    EXPECT_EQ(game.gm().atp->atpObject->transform.parent(), &game.Find("Canvas/SafeArea")->transform);
}

TEST_F(DesignsTest, TheShopRebuildsTheBallMultipliersAndTheNextStartRestoresThem) {
    game.OpenShop();
    // A copy, since the table is rebuilt and the game restarted below while these values are still
    // needed for comparison.
    const std::vector<double> table = game.gm().ballMultipliers;
    ASSERT_EQ(table.size(), 10u) << "eight balls and two more";
    // Index 0 stands for playing without a special ball and pays the neutral 1.0. The balls use 1
    // to 8, and the last entry stays 0.
    EXPECT_DOUBLE_EQ(table[0], 1.0);
    EXPECT_DOUBLE_EQ(table[9], 0.0);
    for (int id = 1; id <= 8; ++id)
        EXPECT_DOUBLE_EQ(table[static_cast<size_t>(id)],
                         game.Component<game::NonConsumableBase>("Content/BALL_" + std::to_string(id)).multiplier);
    // A ball card whose id lies past the table's end changes nothing outside it.
    engine::GameObject& stray = game.world().CreateObject("BALL_12", game.Find("Content"));
    stray.AddComponent<game::ShopBonusDesign>().multiplier = 3;
    game.gm().LoadBallMultipliers();
    EXPECT_EQ(game.gm().ballMultipliers.size(), 11u);
    for (double m : game.gm().ballMultipliers) EXPECT_NE(m, 3.0);
    // The table is rebuilt without the stray card, so the restart below restores the regular
    // values.
    game.world().Destroy(&stray);
    game.gm().LoadBallMultipliers();

    game.Reboot();
    // The restart replaces the running game, so the table is read from the current controller. The
    // shop has not been opened again, so these values can only be restored ones.
    const std::vector<double>& restored = game::Controller()->ballMultipliers;
    ASSERT_GE(restored.size(), 9u);
    // Restored values are compared with a small tolerance, not for exact equality as in the shop
    // above.
    for (int id = 0; id <= 8; ++id) EXPECT_NEAR(restored[static_cast<size_t>(id)], table[static_cast<size_t>(id)], 1e-6) << id;
}

}  // namespace
