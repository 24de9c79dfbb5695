// The diamond shop: buying a ball, the unlock chain, the chosen ball switched on and off, the
// refusals, and the consumable bonuses.
#include <gtest/gtest.h>

#include <string>

#include "game/bonuses/GameBonus.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/core/Managers.h"
#include "game/shop/NonConsumableBase.h"
#include "game/shop/ShopBonus.h"
#include "game/shop/ShopBonusBall.h"
#include "game/shop/ShopBonusManager.h"
#include "game/shop/SpriteManager.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/game/shop/ShopGame.h"

namespace {

using game::BonusType;
using game::NonConsumableBase;

// Buys and chooses balls and buys bonuses in the real shop scene, then checks each result in
// several places: the card's look, the player's coins, the settings store and the sounds played.
// Most tests open the shop, set the coins and press a card's button. Ownership that a card should
// show from the start has to be set before the shop opens, because the card reads it then. The
// last test leaves the game out and tries the tag lookup on a small tree built by hand.
const engine::Color GREEN{0, 1, 0, 1};
// The check of a ball that is owned but not chosen. Green marks the chosen one.
const engine::Color GREY{0.5f, 0.5f, 0.5f, 1};

// Ball(2) gives Content/BALL_2, and Ball(2, "BuyButton") gives Content/BALL_2/BuyButton.
std::string Ball(int id, const std::string& part = {}) {
    return "Content/BALL_" + std::to_string(id) + (part.empty() ? "" : "/" + part);
}

class ShopItemsTest : public ::testing::Test {
protected:
    // Works only while the shop is open, since the card is looked up in the current scene on each
    // call.
    NonConsumableBase& Item(int id) { return game.Component<NonConsumableBase>(Ball(id)); }
    ShopGame game;
};

TEST_F(ShopItemsTest, ExactlyEnoughDiamondsBuysTheBallLeavesNoneAndOpensTheNextBallAtOnce) {
    game.OpenShop();
    const int price = Item(1).price;
    // At a price of 0 the purchase would prove nothing about having exactly enough.
    ASSERT_GT(price, 0);
    game.SetCoins(price);
    // Ball 2 is locked before ball 1 is owned: its price shows, on a button that takes no press.
    EXPECT_TRUE(game.Shown(Ball(2, "BuyButton")));
    EXPECT_FALSE(game.Interactable(Ball(2, "BuyButton"))) << "ball 2 is locked before ball 1 is owned";
    EXPECT_EQ(game.TextOf(Ball(2, "BuyButton/Text")), std::to_string(Item(2).price));
    EXPECT_TRUE(game.Shown(Ball(2, "LockedImage")));
    EXPECT_TRUE(game.Shown(Ball(2, "LockText")));
    EXPECT_FALSE(game.Shown(Ball(2, "OwnState")));
    // Ball 1 can be bought: a live price button and the white lock of an item not owned.
    EXPECT_TRUE(game.Interactable(Ball(1, "BuyButton")));
    EXPECT_TRUE(game.Shown(Ball(1, "OwnState")));
    EXPECT_EQ(game.ColorOf(Ball(1, "OwnState")), engine::Color::White());
    EXPECT_EQ(game.Find(Ball(1, "OwnState"))->GetComponent<engine::Image>()->sprite,
              game::Controller()->spriteManager->icon_lock_closed);

    ASSERT_TRUE(game.Press(Ball(1, "BuyButton")));
    EXPECT_EQ(game.Coins(), 0);
    // The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(game.store().GetInt("coins", -1), 0);
    // One purchase both owns the ball and chooses it, so two keys change.
    EXPECT_EQ(game.store().GetInt("BALL_1_owned", 0), 1);
    EXPECT_EQ(game.store().GetInt("BALL_active", 0), 1);
    EXPECT_EQ(game.TextOf("CoinsAmount"), "0");
    EXPECT_EQ(game.Played("reward"), 1) << "the confetti sound";

    // Owned: the check in place of the button. Bought next: live price and white lock, no lock
    // overlay. Ball 3 stays locked.
    EXPECT_FALSE(game.Shown(Ball(1, "BuyButton")));
    EXPECT_TRUE(game.Shown(Ball(1, "OwnState")));
    EXPECT_EQ(game.ColorOf(Ball(1, "OwnState")), GREEN);
    EXPECT_TRUE(game.Shown(Ball(2, "BuyButton")));
    EXPECT_TRUE(game.Interactable(Ball(2, "BuyButton")));
    EXPECT_FALSE(game.Shown(Ball(2, "LockedImage")));
    EXPECT_FALSE(game.Shown(Ball(2, "LockText")));
    EXPECT_TRUE(game.Shown(Ball(2, "OwnState")));
    EXPECT_EQ(game.ColorOf(Ball(2, "OwnState")), engine::Color::White());
    EXPECT_FALSE(game.Interactable(Ball(3, "BuyButton"))) << "only the next ball opens";
    EXPECT_TRUE(game.Shown(Ball(3, "LockedImage")));
}

TEST_F(ShopItemsTest, BuyingTheNextBallChoosesItAndGreysThePreviousOneAndTheCheckSwitchesBackToStandard) {
    game.OpenShop();
    // Exactly enough for both, so the 0 below shows that each price was taken once.
    game.SetCoins(Item(1).price + Item(2).price);
    ASSERT_TRUE(game.Press(Ball(1, "BuyButton")));
    // Can work only because the purchase before has just opened ball 2 in the same visit.
    ASSERT_TRUE(game.Press(Ball(2, "BuyButton")));
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_EQ(game.store().GetInt("BALL_active", 0), 2);
    EXPECT_EQ(game.ColorOf(Ball(1, "OwnState")), GREY);
    EXPECT_EQ(game.ColorOf(Ball(2, "OwnState")), GREEN);

    // The green check switches the chosen ball off: the standard ball returns.
    ASSERT_TRUE(game.Press(Ball(2, "OwnState")));
    // Number 0 stands for the standard ball. The default of -1 shows that it was really written.
    EXPECT_EQ(game.store().GetInt("BALL_active", -1), 0);
    EXPECT_EQ(game.prefs().activeBall, 0);
    EXPECT_EQ(game.ColorOf(Ball(2, "OwnState")), GREY);
    // A grey check chooses that ball again.
    ASSERT_TRUE(game.Press(Ball(1, "OwnState")));
    EXPECT_EQ(game.store().GetInt("BALL_active", 0), 1);
    EXPECT_EQ(game.ColorOf(Ball(1, "OwnState")), GREEN);
    EXPECT_EQ(game.ColorOf(Ball(2, "OwnState")), GREY);

    // A ball that is not owned cannot be chosen.
    Item(3).SetActive();
    EXPECT_EQ(game.store().GetInt("BALL_active", 0), 1);
    EXPECT_FALSE(Item(3).active);
}

// One purchase that must fail. In the locked case no ball is owned and ball 3 is tried, so the
// ball before it is missing.
struct Refusal {
    const char* name;
    int ownedBalls;  // balls 1 ... n owned before the attempt
    int ball;        // the ball tried
    int coins;       // diamonds held, as a share of its price: -1 one short
    const char* message;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ShopRefusals : public ShopItemsTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ShopRefusals, SayWhyInRedWithTheErrorSoundAndChangeNothing) {
    const Refusal& r = GetParam();
    // Done before the shop opens, because the cards read ownership at that moment.
    for (int id = 1; id <= r.ownedBalls; ++id) game.prefs().SetOwned(BonusType::BALL, id, true);
    game.OpenShop();
    // Only the sign of r.coins matters: below 0 gives one diamond less than the price, anything
    // else 5000. The owned and locked cases thus have diamonds in hand and must be refused for
    // another reason.
    const int coins = r.coins < 0 ? Item(r.ball).price - 1 : 5000;
    game.SetCoins(coins);
    // The state before the attempt is kept, so the checks can tell that only the error sound was
    // added.
    const int activeBefore = game.store().GetInt("BALL_active", 0);
    const int errorsBefore = game.Played("error");

    // Calls the card directly, because an owned ball shows no buy button and a locked one has a
    // button that takes no press.
    Item(r.ball).Buy();
    EXPECT_EQ(game.Message(), r.message);
    EXPECT_EQ(game.MessageColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(game.Played("error"), errorsBefore + 1);
    EXPECT_EQ(game.Coins(), coins);
    // Ownership must be as it was: 1 for the owned case, where ball 1 is within the one owned, and
    // 0 for the other two.
    EXPECT_EQ(game.store().GetInt("BALL_" + std::to_string(r.ball) + "_owned", 0), r.ball <= r.ownedBalls ? 1 : 0);
    EXPECT_EQ(game.store().GetInt("BALL_active", 0), activeBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopRefusals,
    ::testing::Values(Refusal{"owned", 1, 1, 0, NonConsumableBase::ALREADY_OWNED},
                      Refusal{"oneDiamondShort", 0, 1, -1, NonConsumableBase::NOT_ENOUGH},
                      Refusal{"locked", 0, 3, 0, NonConsumableBase::NOT_UNLOCKED}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopItemsTest, ACardReadsItsStateFromThePlayersDataWhenTheShopOpens) {
    game.prefs().SetOwned(BonusType::BALL, 1, true);
    game.prefs().SetOwned(BonusType::BALL, 2, true);
    game.prefs().SetActive(BonusType::BALL, 2);
    // All of the state was set beforehand, so what the cards show comes from their reading at
    // opening and not from a purchase.
    game.OpenShop();
    EXPECT_EQ(game.ColorOf(Ball(1, "OwnState")), GREY);
    EXPECT_EQ(game.ColorOf(Ball(2, "OwnState")), GREEN);
    // Balls 1 and 2 are owned, so 3 is next in the chain, while 4 still waits for 3.
    EXPECT_TRUE(game.Interactable(Ball(3, "BuyButton")));
    EXPECT_FALSE(game.Interactable(Ball(4, "BuyButton")));
    EXPECT_TRUE(game.Shown(Ball(4, "LockedImage")));
    EXPECT_EQ(game.TextOf(Ball(3, "BuyButton/Text")), std::to_string(Item(3).price));
    EXPECT_EQ(game.TextOf(Ball(3, "Multiplier")), NonConsumableBase::MultiplierLabel(Item(3).multiplier));
}

TEST(ShopLabels, TheBonusPercentRoundsHalvesToEven) {
    struct Case {
        double multiplier;
        int percent;
    };
    // 1.125 and 1.375 are exact in binary, so they give true halves: 12.5 goes down to 12 and 37.5
    // up to 38, the even neighbour each time. 1.05 is not exact and still has to come out as 5.
    for (const Case& c : {Case{1.0, 0}, Case{1.25, 25}, Case{1.5, 50}, Case{1.125, 12}, Case{1.375, 38},
                          Case{1.05, 5}, Case{2.0, 100}}) {
        EXPECT_EQ(NonConsumableBase::BonusPercent(c.multiplier), c.percent) << c.multiplier;
    }
    EXPECT_EQ(NonConsumableBase::MultiplierLabel(1.25), "+ 25%");
}

TEST_F(ShopItemsTest, BonusesAddToTheStockTheGameSpendsAndSayWhenDiamondsAreShort) {
    game.OpenShop();
    auto& manager = *game.world().FindObjectOfType<game::ShopBonusManager>();
    ASSERT_EQ(manager.bonuses.size(), 2u);
    auto& life = game.Component<game::ShopBonus>("Content/ShopItemExtraLife");
    EXPECT_EQ(life.type, BonusType::EXTRA_LIFE);
    EXPECT_EQ(game.TextOf("Content/ShopItemExtraLife/Description"), life.description);
    EXPECT_EQ(game.TextOf("Content/ShopItemExtraLife/BuyButton/Text"), std::to_string(life.price));
    // Enough for three lives and nothing over, which leaves 0 diamonds for the refusal further
    // down.
    game.SetCoins(3 * life.price);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(game.Press("Content/ShopItemExtraLife/BuyButton"));
        EXPECT_EQ(game.Message(), "+1");
        // The message must hang on the amount label of the card just bought from, so that it
        // appears there.
        EXPECT_EQ(game.gm().atp->atpObject->transform.parent(), &game.Find("Content/ShopItemExtraLife/Amount")->transform);
        EXPECT_EQ(game.TextOf("Content/ShopItemExtraLife/Amount"), std::to_string(i));
    }
    EXPECT_EQ(game.store().GetInt("EXTRA_LIFE_amount", 0), 3);
    EXPECT_EQ(game.Coins(), 0);
    EXPECT_EQ(game.Played("buy"), 3);

    // No diamonds are left, so this press is refused and the stock stays at 0.
    ASSERT_TRUE(game.Press("Content/ShopItemWatcher/BuyButton"));
    EXPECT_EQ(game.Message(), game::ShopBonus::NOT_ENOUGH);
    EXPECT_EQ(game.MessageColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(game.store().GetInt("WATCHER_amount", 0), 0);

    // The stock is the one the next visit shows and the revive spends.
    game.OpenDesignShop();
    // The way from the design shop back here leads through the menu, so the card is built again
    // and must take its 3 from the saved data.
    game.OpenShop();
    EXPECT_EQ(game.TextOf("Content/ShopItemExtraLife/Amount"), "3");
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(3);
    // Back in the game scene a different manager holds the stock, and it must agree with what the
    // shop sold.
    EXPECT_EQ(game.gm().gameBonusManager->GetBonus(BonusType::EXTRA_LIFE)->amount, 3);
    EXPECT_EQ(game.gm().gameBonusManager->GetBonus(BonusType::WATCHER)->amount, 0);
}

TEST(ShopBonusLookup, TheNarrowScanStopsAtTheFirstPartWithChildren) {
    // A bare world without the game is enough, as the lookup needs only objects and their tags.
    engine::World world;
    engine::GameObject& card = world.CreateObject("Card");
    world.CreateObject("Leaf", &card);
    engine::GameObject& branch = world.CreateObject("Branch", &card);
    world.CreateObject("Deep", &branch).tag = "shopPrice";
    world.CreateObject("After", &card).tag = "shopAmount";  // past the branch: never reached
    world.CreateObject("Late", &branch).tag = "shopImage";
    // The scan passes Leaf, which has no children, goes down into Branch and finds Deep there.
    EXPECT_EQ(game::ShopBonus::GetChildObject(&card, "shopPrice")->name, "Deep");
    // Branch is the first part with children, so the scan ends with it whether or not it finds the
    // tag. After carries the tag, but as a later child of the card it is not looked at.
    EXPECT_EQ(game::ShopBonus::GetChildObject(&card, "shopAmount"), nullptr);
    // Late was created after After but is a child of Branch, so it is found: the place in the tree
    // decides, not the order of creation.
    EXPECT_EQ(game::ShopBonus::GetChildObject(&card, "shopImage")->name, "Late");
    EXPECT_EQ(game::ShopBonus::GetChildObject(&card, "nothing"), nullptr);
}

}  // namespace
