// The game-over reward screen (challenge cards, the slide-in, the chain of count-ups with ticks,
// the tap that finishes it), the diamonds flying into the menu's counter, and the plus badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/d2/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/ChallengeBase.h"
#include "game/progress/ChallengeManager.h"
#include "game/shop/CoinsGainedScript.h"
#include "game/shop/MainMenuDiamondEffect.h"
#include "game/shop/PlusButton.h"
#include "game/shop/SpriteManager.h"
#include "game/core/ScoreManager.h"
#include "tests/game/shop/ShopGame.h"

namespace {

using Card = game::CoinsGainedScript::ChallengeCard;

// Plays the game-over reward screen, the diamond effect on the menu and the plus badge in a booted
// game, and reads back what the player would see: label texts, positions, sprites and sounds. Time
// passes only when a test runs frames or seconds, and loops reckon 60 frames to the second. This
// fixture brings the game to its game-over state, after which tests start the screen again with
// numbers of their own. The diamond fixture instead stores an older count beside the present one
// and lets the game manager find the gain. Parameterised suites derive from these fixtures, and
// each test gets a fresh game.
class RewardScreenTest : public ::testing::Test {
protected:
    RewardScreenTest() {
        game.prefs().SetPlayedBefore(true);
        // A constructor can hold no ASSERT_, since that macro returns from the function, so a
        // failed press is recorded and the set-up runs on.
        EXPECT_TRUE(game.Press("PlayButton"));
        game.Frames(2);
        game.gm().SetGameOver();
        // This starts the screen a first time with the game's own numbers. Tests that need resting
        // positions must let that run settle first.
        game.Frames(1);
    }
    game::CoinsGainedScript& screen() { return game.Component<game::CoinsGainedScript>("GameOverCanvas"); }
    // Starts the screen again with these numbers and cards, as the end of a game does.
    void Start(int score, int ball, int design, int coins, std::vector<Card> cards = {}) {
        // Sound counts then cover this start only. Without it the second count in the tick test
        // would begin with the 7 ticks of the first and go past its limit of 11.
        game.audio().ClearCalls();
        screen().StartWith(score, ball, design, coins, std::move(cards));
    }
    // Returns a copy, so a saved place stays as it was while the object moves on. The name must
    // belong to an object with a RectTransform, as neither lookup is checked.
    engine::Vec2 PlaceOf(const std::string& name) {
        return game.Find(name)->GetComponent<engine::RectTransform>()->anchoredPosition;
    }
    // One frame runs with the finger down before the release. Callers run a further frame before
    // they read the screen.
    void Tap() {
        game.Touch(engine::TouchPhase::Began, 540, 960);
        game.Frames(1);
        game.Release();
    }
    // The positions in this list are the numbers that Chain::order uses, so the two must change
    // together. The burst row is not among them.
    std::vector<std::string> Labels() {
        return {game.TextOf("EndScoreText"), game.TextOf("ScoreTextBall"), game.TextOf("ScoreTextBackground"),
                game.TextOf("CoinsGained")};
    }
    ShopGame game;
};

TEST_F(RewardScreenTest, WithoutChallengesThePanelSlidesInAtOnceAndComesHomeInOneSecond) {
    game.Seconds(8);  // the first screen has settled: everything at home
    // Read only after the wait above. Taken during the first slide-in, these would be places on
    // the way, and every comparison below would be off.
    const engine::Vec2 panelHome = PlaceOf("ScorePanel"), replayHome = PlaceOf("ReplayButton");
    Start(50, 0, 0, 5);
    // No frame has run since Start, so StartWith itself must hide the cards, set the labels to
    // naught and move the parts out.
    EXPECT_FALSE(game.Shown("ChallengeBackgroundImage"));
    EXPECT_TRUE(game.Shown("GameOverCanvas/SafeArea"));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "+ 0", "+ 0", "+ 0"}));
    // The panel starts above its home and the button below it, so the two slide towards each
    // other.
    EXPECT_FLOAT_EQ(PlaceOf("ScorePanel").y, panelHome.y + game::CoinsGainedScript::SLIDE_DISTANCE);
    EXPECT_FLOAT_EQ(PlaceOf("ReplayButton").y, replayHome.y - game::CoinsGainedScript::SLIDE_DISTANCE);
    game.Seconds(0.5);
    EXPECT_GT(PlaceOf("ScorePanel").y, panelHome.y);
    // This makes 1.05 s in all, a little past the one-second slide so that frame rounding cannot
    // matter. The match with home must then be as good as exact, so the slide has to end on the
    // home position itself.
    game.Seconds(0.55);
    EXPECT_FLOAT_EQ(PlaceOf("ScorePanel").y, panelHome.y);
    EXPECT_FLOAT_EQ(PlaceOf("ReplayButton").y, replayHome.y);
}

TEST_F(RewardScreenTest, TwoChallengeCardsZoomAndStayAsTimedAndATapMovesToTheNext) {
    // Each card zooms from 2 to 1 in half a second and then stays 1 s, the last one 2 s. Card 1
    // therefore runs to 1.5 s and card 2 to about 4 s. The waits below add up to 0.25, 0.55, 1.4,
    // 1.6, 4.0 and 4.2 s, on either side of each change.
    Start(50, 0, 0, 5, {Card{"heart", 3}, Card{"eye", 10}});
    EXPECT_TRUE(game.Shown("ChallengeBackgroundImage"));
    EXPECT_FALSE(game.Shown("GameOverCanvas/SafeArea"));
    EXPECT_EQ(game.TextOf("ChallengeGoal"), "x 3");
    EXPECT_EQ(game.Find("ChallengeImage")->GetComponent<engine::Image>()->sprite, game.gm().spriteManager->heart);
    EXPECT_FLOAT_EQ(game.Find("ChallengeImage")->transform.localScale.x, 2);
    game.Seconds(0.25);
    const float mid = game.Find("ChallengeImage")->transform.localScale.x;
    // Halfway through, an even zoom would stand at 1.5. The wide range leaves room for easing.
    EXPECT_GT(mid, 1.2f);
    EXPECT_LT(mid, 1.8f);
    game.Seconds(0.3);
    EXPECT_FLOAT_EQ(game.Find("ChallengeImage")->transform.localScale.x, 1);
    game.Seconds(0.85);  // 1.4 s: card 1 still stays
    EXPECT_EQ(game.TextOf("ChallengeGoal"), "x 3");
    game.Seconds(0.2);  // 1.6 s: card 2
    EXPECT_EQ(game.TextOf("ChallengeGoal"), "x 10");
    game.Seconds(0.5 + 1.9);
    EXPECT_TRUE(game.Shown("ChallengeBackgroundImage")) << "the last card stays 2 s";
    game.Seconds(0.2);
    EXPECT_FALSE(game.Shown("ChallengeBackgroundImage"));
    EXPECT_TRUE(game.Shown("GameOverCanvas/SafeArea"));

    // A tap during card 1 goes straight to card 2.
    Start(50, 0, 0, 5, {Card{"heart", 3}, Card{"eye", 10}});
    // At 0.7 s the zoom is over and card 1 is in its stay, so it is the stay that the tap cuts
    // short.
    game.Seconds(0.7);
    Tap();
    game.Frames(1);
    EXPECT_EQ(game.TextOf("ChallengeGoal"), "x 10");
    // Two frames have passed since the touch. An even zoom loses 1/30 a frame, which gives about
    // 1.93, so a card that skipped its zoom or began it earlier would fail here.
    EXPECT_GT(game.Find("ChallengeImage")->transform.localScale.x, 1.9f) << "card 2 zooms in on its own";
}

// Does not use the fixture, because the challenge has to be completed between the start of play
// and the game over, and the fixture has already ended its game.
TEST(RewardScreenChallenges, AChallengeDoneInTheGameGetsItsCardBeforeTheResults) {
    ShopGame game;
    game.prefs().SetPlayedBefore(true);
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Frames(2);
    game::ChallengeManager& challenges = *game.gm().challengeManager;
    for (int i = 0; i < 2000; ++i) challenges.HitGameBar(game::GameBarType::TOP);
    game.gm().SetGameOver();
    game.Frames(1);
    const std::vector<game::ChallengeBase*> done = challenges.GetNowDoneChallenges();
    // Must stop the test here: front() on an empty list below would be undefined.
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(game.Shown("ChallengeBackgroundImage"));
    EXPECT_FALSE(game.Shown("GameOverCanvas/SafeArea"));
    // The goal and the sprite are asked of the managers, so changed challenge data does not break
    // the test. The first card belongs to the first challenge in the list.
    EXPECT_EQ(game.TextOf("ChallengeGoal"), "x " + std::to_string(challenges.GetMaxGoal(*done.front())));
    EXPECT_EQ(game.Find("ChallengeImage")->GetComponent<engine::Image>()->sprite,
              game.gm().spriteManager->GetChallengeSprite(done.front()->GetSprite()));
    // Every card takes 1.5 s and the last stays 1 s longer, with half a second to spare. One card
    // needs 2.5 s and gets 3.
    game.Seconds(0.5 + 1.5 * static_cast<double>(done.size()) + 1);
    EXPECT_FALSE(game.Shown("ChallengeBackgroundImage"));
    EXPECT_TRUE(game.Shown("GameOverCanvas/SafeArea"));
}

// One run of the count-up. The first three numbers add up to the final score, while the diamonds
// are handed to the screen as they are and not worked out from it.
struct Chain {
    const char* name;
    int score, ball, design, coins;
    std::vector<int> order;  // labels in the order they start counting: 0 score, 1 ball, 2 design, 3 diamonds
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of Chain. Without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Chain& c, std::ostream* os) { *os << c.name; }

class CountUpChain : public RewardScreenTest, public ::testing::WithParamInterface<Chain> {};

// Compares the labels frame by frame and takes the first change of a label's text as the start of
// its count.
TEST_P(CountUpChain, CountsOneLabelAfterTheOtherToItsNumber) {
    const Chain& c = GetParam();
    Start(c.score, c.ball, c.design, c.coins);
    std::vector<int> order;
    // Read after Start and before any frame, so the reset to naught is not mistaken for a count.
    std::vector<std::string> last = Labels();
    bool scoreAgain = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        game.Frames(1);
        const std::vector<std::string> now = Labels();
        for (int i = 0; i < 4; ++i) {
            if (now[static_cast<size_t>(i)] == last[static_cast<size_t>(i)]) continue;
            // A label already in the list is only counting on. The one exception is the score,
            // which may enter once more.
            const bool started = std::find(order.begin(), order.end(), i) != order.end();
            // The score counts a second time from the game's score to the total.
            const bool second = i == 0 && started && !scoreAgain && order.back() != 0;
            // For bothBonuses the score enters first, and its later changes are ignored while it
            // is the last entry. Ball and design follow, so the next change of the score finds 2
            // at the end and enters as the second count. From then on scoreAgain keeps it out, and
            // the diamonds close the list: 0, 1, 2, 0, 3.
            if (!started || second) order.push_back(i);
            scoreAgain = scoreAgain || second;
        }
        last = now;
    }
    EXPECT_EQ(order, c.order);
    // The score label ends on the total and not on the game's own score: 200 + 10 + 20 = 230 for
    // bothBonuses.
    const int total = c.score + c.ball + c.design;
    EXPECT_EQ(Labels(), (std::vector<std::string>{std::to_string(total), "+ " + std::to_string(c.ball),
                                                  "+ " + std::to_string(c.design), "+ " + std::to_string(c.coins)}));
}

// A bonus of 0 never changes its label and so has no entry. With no bonus at all the total equals
// the score, and the second count of the score drops out too. The names become part of the test
// names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CountUpChain,
                         ::testing::Values(Chain{"bothBonuses", 200, 10, 20, 23, {0, 1, 2, 0, 3}},
                                           Chain{"designOnly", 200, 0, 20, 22, {0, 2, 0, 3}},
                                           Chain{"noBonus", 200, 0, 0, 20, {0, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardScreenTest, DiamondsFromABurstInPlayHaveARowOfTheirOwnBeforeTheDiamonds) {
    game.Seconds(8);
    // A game of 8 points that flew through a burst of 20 diamonds: 1 for the game, 20 from it.
    struct Case {
        int score, burst;
        const char* burstRow;
        const char* diamonds;
    };
    for (const Case& c : {Case{8, 20, "+ 20", "+ 21"}, Case{120, 0, "+ 0", "+ 12"}}) {
        SCOPED_TRACE(c.score);
        // The fixture, and then the case before, have already ended the game, so the flag goes
        // back before it ends again.
        game.gm().gameOver = false;
        game.gm().scoreManager->scoreInt = c.score;
        game.gm().scoreManager->extraCoins = c.burst;
        game.gm().SetGameOver();
        // The burst counts up after the bonuses and before the diamonds it is part of: once the
        // panel has set its rows to naught, the diamonds move only after the burst is complete.
        bool reset = false, burstDoneFirst = true;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            game.Frames(1);
            const std::string diamonds = game.TextOf("CoinsGained");
            // Holds the order check back until the rows have been seen at naught. When the second
            // case starts, the labels may still read + 21 and + 20 from the first, which would
            // look like diamonds moving before their burst.
            reset = reset || (diamonds == "+ 0" && game.TextOf("ScoreTextBurst") == "+ 0");
            if (reset && diamonds != "+ 0" && game.TextOf("ScoreTextBurst") != c.burstRow) burstDoneFirst = false;
        }
        EXPECT_TRUE(reset);
        EXPECT_TRUE(burstDoneFirst);
        // Holds for the second case too: the row stays in view with + 0 when there was no burst.
        EXPECT_TRUE(game.Shown("ScoreTextBurst"));
        EXPECT_EQ(game.TextOf("ScoreTextBurstCaption"), "Diamond burst");
        EXPECT_EQ(game.TextOf("ScoreTextBurst"), c.burstRow);
        EXPECT_EQ(game.TextOf("CoinsGained"), c.diamonds);
    }
}

TEST_F(RewardScreenTest, ATickMarksEveryStepUpToTenAndAboutEveryTenthAbove) {
    // The other three numbers are 0, so every tick comes from the score.
    Start(7, 0, 0, 0);
    game.Seconds(4);
    EXPECT_EQ(game.TextOf("EndScoreText"), "7");
    EXPECT_EQ(game.Played("tick"), 7) << "one tick for each of 1 ... 7";
    Start(100, 0, 0, 0);
    game.Seconds(4);
    EXPECT_EQ(game.TextOf("EndScoreText"), "100");
    // A tick at about every tenth of 100 steps makes 10. One either way is allowed, as a frame may
    // pass over several numbers.
    EXPECT_GE(game.Played("tick"), 9);
    EXPECT_LE(game.Played("tick"), 11);
}

TEST_F(RewardScreenTest, ATapShowsEveryFinalNumberAtOnceWithOneTick) {
    Start(500, 25, 50, 57);
    game.Seconds(0.3);  // in the slide-in
    Tap();
    game.Frames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"575", "+ 25", "+ 50", "+ 57"}));
    EXPECT_EQ(game.Played("tick"), 1);
    // A part that has the same height two frames later is no longer sliding. The tap came at 0.3
    // s, well inside the one-second slide.
    for (const char* name : {"ScorePanel", "ReplayButton", "BackButton", "ShareButton", "GameOverText"}) {
        const engine::Vec2 at = PlaceOf(name);
        game.Frames(2);
        EXPECT_EQ(PlaceOf(name).y, at.y) << name << " is home";
    }

    // A tap in the middle of a count ends it there and then; the game goes on.
    Start(500, 25, 50, 57);
    game.Seconds(1.5);  // the score is counting
    const std::string counting = game.TextOf("EndScoreText");
    // Makes sure that the tap really falls in the middle of the count. With the count not begun or
    // already over, the last check would prove nothing about cutting it short.
    EXPECT_NE(counting, "0");
    EXPECT_NE(counting, "575");
    Tap();
    game.Frames(1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"575", "+ 25", "+ 50", "+ 57"}));
}

// ---------------------------------------------------------------- diamonds into the counter

class DiamondArrivalTest : public ::testing::Test {
protected:
    // The menu last showed `last`; now the player holds `last + gained`.
    void Gain(int last, int gained) {
        // The stored count has to be in place before UpdateCoins, which compares it with the coins
        // held and then overwrites it. Gain(40, 5) stores 40, holds 45 and so celebrates 5.
        game.prefs().SetLastCoins(last);
        game.SetCoins(last + gained);
        game.gm().UpdateCoins();
    }
    game::MainMenuDiamondEffect& effect() {
        return game.Component<game::MainMenuDiamondEffect>("MainMenuDiamondEffect/Particle System");
    }
    ShopGame game;
};

// One gain split over particles: all but the last bring `each`, and the last brings the rest. 30
// over 12 gives 11 * 2 + 8.
struct Arrival {
    int gained, particles, each, last;
};
void PrintTo(const Arrival& a, std::ostream* os) { *os << a.gained << " diamonds"; }

class DiamondArrivals : public DiamondArrivalTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(DiamondArrivals, EachParticleRaisesTheCounterAndTheLastLandsOnTheTotal) {
    const Arrival& a = GetParam();
    Gain(40, a.gained);
    EXPECT_EQ(game.TextOf("CoinsAmount"), "40") << "the counter starts from what it showed";
    // The new total is already stored while the counter still shows 40, so the stored count does
    // not wait for the particles.
    EXPECT_EQ(game.prefs().GetLastCoins(), 40 + a.gained);
    EXPECT_EQ(game.TextOf("DiamondsGained"), "+" + std::to_string(a.gained));
    EXPECT_TRUE(game.Shown("DiamondsGained"));
    EXPECT_EQ(effect().emit, a.particles);
    // Whatever arrives in a frame, the counter shows the start plus what has arrived so far.
    int checked = 0;
    // Arrivals chime as a quick run, never two closer than the spacing: a burst stays under full scale.
    const int buyBefore = game.Played("buy");
    // Far enough back for the first chime to pass the spacing check, whichever frame it comes in.
    int lastChimeFrame = -1000, chimes = 0;
    // Ends when all have arrived, or after 10 s so that a lost particle cannot hang the test. The
    // ASSERT after the loop tells the two apart.
    for (int frame = 0; frame < 60 * 10 && effect().colNum < a.particles; ++frame) {
        game.Frames(1);
        const int nowChimes = game.Played("buy") - buyBefore;
        if (nowChimes > chimes) {
            EXPECT_EQ(nowChimes, chimes + 1) << "one chime a frame at most";
            // The small allowance covers floating-point rounding when two chimes lie exactly one
            // spacing apart.
            EXPECT_GE((frame - lastChimeFrame) / 60.0, game::MainMenuDiamondEffect::ARRIVAL_SPACING - 1e-6) << frame;
            lastChimeFrame = frame;
            chimes = nowChimes;
        }
        const int arrived = effect().colNum;
        // The formula below holds only in between. With all 12 particles of 30 in, it would give
        // 12 * 2 = 24, because the last one brings 8.
        if (arrived == 0 || arrived == a.particles) continue;
        EXPECT_EQ(game.TextOf("CoinsAmount"), std::to_string(40 + arrived * a.each)) << arrived << " arrived";
        ++checked;
    }
    ASSERT_EQ(effect().colNum, a.particles) << "every particle reached the counter";
    // Shows that the loop saw the counter part of the way. If all had landed in one frame, the
    // check inside would never have run.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(game::MainMenuDiamondEffect::Increment(a.gained, a.particles, a.particles), a.last);
    EXPECT_EQ(game.TextOf("CoinsAmount"), std::to_string(40 + a.gained));
    EXPECT_GE(chimes, 1);
    // There may be fewer chimes than particles, since arrivals closer together than the spacing
    // cannot each have one.
    EXPECT_LE(chimes, a.particles);
    game.Seconds(1);
    EXPECT_FALSE(game.Shown("DiamondsGained")) << "the +n label has risen and gone";
}

INSTANTIATE_TEST_SUITE_P(Gains, DiamondArrivals,
                         ::testing::Values(Arrival{5, 5, 1, 1}, Arrival{30, 12, 2, 8}, Arrival{100, 25, 4, 4}));

TEST_F(DiamondArrivalTest, TheFirstStartAndSpendingInTheShopStoreTheCountWithoutAnEffect) {
    // Both keys are written straight to the store and take effect with the reboot, which then
    // finds coins but no count last shown.
    game.store().DeleteKey("coins_last");
    game.store().SetInt("coins", 25);
    game.Reboot();
    game.Frames(2);
    EXPECT_EQ(game.TextOf("CoinsAmount"), "25");
    EXPECT_EQ(game.prefs().GetLastCoins(), 25);
    EXPECT_EQ(effect().emit, 0);

    game.OpenShop();
    game.SetCoins(200);
    ASSERT_TRUE(game.Press("Content/BALL_1/BuyButton"));  // spends 100 out of the menu: nothing stored
    EXPECT_EQ(game.prefs().GetLastCoins(), 25);
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(3);
    // Back on the menu with more than before (the 200 given, less the price): celebrated once.
    EXPECT_EQ(effect().diamondsGained, game.Coins() - 25);
    // At the price of 100 the player keeps 100 of the 200, so 75 fly. They need time to land, or
    // leftovers would spoil the check for no particles after the next purchase.
    game.Seconds(6);
    EXPECT_EQ(game.TextOf("CoinsAmount"), std::to_string(game.Coins()));

    game.OpenShop();
    ASSERT_TRUE(game.Press("Content/BALL_2/BuyButton"));
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(3);
    // The effect may hold no system at all, which counts as no particles.
    EXPECT_EQ(effect().system ? effect().system->particleCount() : 0, 0);
    EXPECT_EQ(game.prefs().GetLastCoins(), game.Coins()) << "the lower count is stored";
    EXPECT_EQ(game.TextOf("CoinsAmount"), std::to_string(game.Coins()));
}

TEST_F(DiamondArrivalTest, ADiamondLostOnTheWayStillLeavesTheCounterOnTheTotal) {
    Gain(10, 30);
    game.Seconds(0.5);  // some are out, none has arrived
    // Makes sure that some diamonds are still to come when the particles are cleared. Otherwise
    // nothing would be lost and the test would prove nothing.
    ASSERT_LT(effect().colNum, effect().emit);
    effect().system->Clear();  // they never reach the counter
    // Time for the effect to finish by itself. The counter must then show 10 + 30, although the
    // arrivals never reached the number sent out.
    game.Seconds(2);
    EXPECT_EQ(game.TextOf("CoinsAmount"), "40");
}

TEST_F(DiamondArrivalTest, EveryDiamondCounterIsRedrawn) {
    engine::GameObject& second = game.world().CreateObject("SecondCounter", game.Find("MainMenuCanvas/SafeArea"));
    // The second counter has a name of its own and shares only this tag, so it can be found by the
    // tag alone.
    second.tag = "coinsAmount";
    second.AddComponent<engine::Text>();
    game.SetCoins(77);
    game.gm().UpdateCoins();
    EXPECT_EQ(second.GetComponent<engine::Text>()->text, "77");
}

TEST(PlusBadge, StaysHiddenUntilTheClockIsReadyThenShowsForAReadyReward) {
    ShopGame game;
    game.Frames(3);
    auto& badge = game.Component<game::PlusButton>("MainMenuExclamation");
    // Whether any, and every, picture of the badge (its disc and its mark) is drawn.
    const auto drawn = [&](bool every) {
        const auto pictures = badge.gameObject().GetComponentsInChildren<engine::Image>(true);
        EXPECT_GE(pictures.size(), 2u) << "a disc with a mark";
        // The neutral starting values for "or" and "and". With no pictures `all` would stay true,
        // which is why the count is checked first.
        bool any = false, all = true;
        for (const engine::Image* image : pictures) {
            any |= image->IsEnabled();
            all &= image->IsEnabled();
        }
        return every ? all : any;
    };
    EXPECT_FALSE(drawn(false)) << "no trusted clock: no badge";
    game.Seconds(1);
    EXPECT_FALSE(drawn(false));
    // Until now the manager's time was left as it booted, and the badge stayed hidden. Setting it
    // stands in for the clock's answer.
    game.gm().time = 638000000000000000;  // the clock answers
    game.Frames(2);
    EXPECT_TRUE(drawn(true));
    EXPECT_TRUE(game.Shown("MainMenuExclamation")) << "rewards never taken are ready";

    using game::PlusButton;
    // With 36000000000 units to the hour, a second has ten million units.
    const int64_t now = 638000000000000000, hour = 36000000000;
    EXPECT_TRUE(PlusButton::Ready(0, now, PlusButton::SHOP_AD_WAIT_TIME));
    // The wait is 12 hours and its end belongs to it: one unit short is not ready, exactly 12
    // hours is. A last time of 0 counts as ready.
    EXPECT_FALSE(PlusButton::Ready(now - 12 * hour + 1, now, PlusButton::SHOP_AD_WAIT_TIME));
    EXPECT_TRUE(PlusButton::Ready(now - 12 * hour, now, PlusButton::SHOP_AD_WAIT_TIME));
}

}  // namespace
