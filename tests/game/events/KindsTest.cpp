// The ten event kinds in the real game: what each does, how it is undone, and that a game cut
// short by game over, the menu or a restart leaves nothing of any kind behind.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/d2/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BarScaler.h"
#include "game/events/BallShrinkGameEvent.h"
#include "game/events/BarSlowdownGameEvent.h"
#include "game/events/BarsInvertedGameEvent.h"
#include "game/events/DarknessGameEvent.h"
#include "game/events/DiamondBurstGameEvent.h"
#include "game/events/DoublePointsGameEvent.h"
#include "game/events/FastBallGameEvent.h"
#include "game/events/LightningGameEvent.h"
#include "game/events/NukeGameEvent.h"
#include "game/events/SecondBallGameEvent.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "tests/game/events/EventGame.h"

namespace {

using events_test::EventGame;
using Cut = EventGame::Cut;

// Pairs a kind's expected GetName() with a function that finds it in a given game. A stored
// pointer would not do: each test boots its own EventGame, and a kind is a component of that
// game's manager, so it has to be looked up afresh each time.
struct KindCase {
    const char* name;
    std::function<game::GameEvent&(EventGame&)> kind;
};

// The type T is fixed here, but the lookup runs only when the stored lambda is called with a game.
// The lambda captures nothing, so the table of cases can outlive every EventGame it is used on.
template <class T>
KindCase Of(const char* name) {
    return {name, [](EventGame& g) -> game::GameEvent& { return g.Kind<T>(); }};
}

// Built once on the first call and shared after that. EachKindIsUndone compares these names with
// GetName() by exact text, so they must match what the kinds return, including the lower-case
// event_barslowdown. A new kind is covered by the cut-short tests only once it has a row here.
const std::vector<KindCase>& AllKinds() {
    static const std::vector<KindCase> kinds = {
        Of<game::FastBallGameEvent>("FastBall"),
        Of<game::BallShrinkGameEvent>("BallShrink"),
        Of<game::BarSlowdownGameEvent>("event_barslowdown"),
        Of<game::BarsInvertedGameEvent>("BarsInverted"),
        Of<game::SecondBallGameEvent>("SecondBall"),
        Of<game::DarknessGameEvent>("Darkness"),
        Of<game::LightningGameEvent>("Lightning"),
        Of<game::NukeGameEvent>("Nuke"),
        Of<game::DiamondBurstGameEvent>("DiamondBurst"),
        Of<game::DoublePointsGameEvent>("DoublePoints"),
    };
    return kinds;
}

// One test per way of cutting a game short, so they run side by side.
class CutShort : public ::testing::TestWithParam<Cut> {};

// Boots a fresh game for each kind, so nothing left by one kind can spoil or hide the result of
// the next. The order matters: the pool is narrowed to one kind before the box is taken, so the
// box can only start the kind under test.
TEST_P(CutShort, EachKindIsUndone) {
    const Cut cut = GetParam();
    for (const KindCase& c : AllKinds()) {
        SCOPED_TRACE(std::string(c.name) + " cut " + std::to_string(static_cast<int>(cut)));
        EventGame g;
        g.Play();
        game::GameEvent& kind = c.kind(g);
        EXPECT_EQ(kind.GetName(), c.name);
        g.PoolOf(kind);
        g.TakeBox();
        // Ten frames of 0.02 are 0.2 seconds.
        g.game.Frames(10, 0.02);  // within the first second: resizes and fades under way
        g.CutShort(cut);
        if (cut == Cut::Restart) {  // the new game is running; leave it for the menu
            g.ball().GameOver();
            g.game.Frames(3);
        }
        g.ExpectNothingLeft("after the cut");
    }
}

// Turns each Cut value into a readable test name. The return after the switch covers a value
// outside the three cases, so that every path returns a string.
INSTANTIATE_TEST_SUITE_P(EventKinds, CutShort, ::testing::Values(Cut::GameOver, Cut::Menu, Cut::Restart),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                             switch (info.param) {
                                 case Cut::GameOver:
                                     return std::string("ByGameOver");
                                 case Cut::Menu:
                                     return std::string("ByTheMenu");
                                 case Cut::Restart:
                                     return std::string("ByARestart");
                             }
                             return std::string("Unknown");
                         });

// Each kind's life in counted wall hits, both ends included; the kinds that act once have none.
struct LifeCase {
    KindCase kind;
    int from, to;  // game::GameEvent::NO_TIME for both: acts once
};

const LifeCase LIVES[] = {
    {Of<game::FastBallGameEvent>("FastBall"), 6, 12},
    {Of<game::BallShrinkGameEvent>("BallShrink"), 5, 10},
    {Of<game::BarSlowdownGameEvent>("event_barslowdown"), 4, 8},
    {Of<game::BarsInvertedGameEvent>("BarsInverted"), 3, 6},
    {Of<game::SecondBallGameEvent>("SecondBall"), game::GameEvent::NO_TIME, game::GameEvent::NO_TIME},
    {Of<game::DarknessGameEvent>("Darkness"), 6, 8},
    {Of<game::LightningGameEvent>("Lightning"), 8, 15},
    {Of<game::NukeGameEvent>("Nuke"), 4, 10},
    {Of<game::DiamondBurstGameEvent>("DiamondBurst"), game::GameEvent::NO_TIME, game::GameEvent::NO_TIME},
    {Of<game::DoublePointsGameEvent>("DoublePoints"), 5, 10},
};

// Every box taken draws a fresh life from the kind's range, and the event then lasts exactly that
// many counted hits. Over enough boxes every value of the range turns up and none outside it, so
// a kind with a fixed life, a range one too short or long at either end, or another kind's range
// fails here.
TEST(EventKinds, EachKindsLifeIsDrawnFromItsOwnRangeAndIsTheHitsItLasts) {
    // With at most 8 values, 300 boxes miss one of them with a chance below 1e-16.
    static constexpr int BOXES = 300;
    // One kind's boxes; a fault stops that kind only, so every wrong kind is named.
    const auto check = [](const LifeCase& c) {
        EventGame g;
        g.Play();
        game::GameEvent& kind = c.kind.kind(g);
        ASSERT_EQ(kind.GetName(), c.kind.name);
        g.PoolOf(kind);
        if (c.from == game::GameEvent::NO_TIME) {
            g.events().StartEvent();
            EXPECT_EQ(g.events().StartsOf(c.kind.name), 1) << "it ran";
            EXPECT_FALSE(g.events().running) << "a kind that acts once ends at once";
            EXPECT_EQ(g.events().current, nullptr);
            EXPECT_EQ(kind.time, game::GameEvent::NO_TIME);
            return;
        }
        std::set<int> drawn;
        for (int box = 0; box < BOXES; ++box) {
            g.events().StartEvent();
            ASSERT_EQ(g.events().current, &kind);
            const int life = kind.time;
            ASSERT_GE(life, c.from);
            ASSERT_LE(life, c.to);
            drawn.insert(life);
            for (int hit = 1; hit < life; ++hit) {
                g.events().PassHit();
                ASSERT_TRUE(g.events().running) << "ended on hit " << hit << " of " << life;
            }
            g.events().PassHit();
            ASSERT_FALSE(g.events().running) << "still running after its " << life << " hits";
        }
        std::set<int> range;
        for (int v = c.from; v <= c.to; ++v) range.insert(v);
        EXPECT_EQ(drawn, range) << "lives seen over " << BOXES << " boxes";
    };
    for (const LifeCase& c : LIVES) {
        SCOPED_TRACE(c.kind.name);
        check(c);
    }
}

// Play(false) leaves the ball its real speed, since Hold would set it to 0 and leave nothing to
// multiply. The numbers: level one gives 0.09, the event makes it 0.09 * 1.5 = 0.135, the level
// change adds 0.015 for 0.15, and the end drops it to level two's own 0.09 + 0.015 = 0.105 rather
// than back to 0.09.
TEST(EventKinds, FastBallAcrossALevelChangeDropsToTheNewLevelsSpeed) {
    EventGame g;
    g.Play(false);
    auto& fast = g.Kind<game::FastBallGameEvent>();
    g.PoolOf(fast);
    g.events().SpawnEventBox();
    g.events().StartEvent();
    EXPECT_FLOAT_EQ(g.ball().speed, 0.09f * 1.5f);
    EXPECT_FLOAT_EQ(g.gm().barDragScript->speed, 0.75f);
    g.gm().LevelChanged();
    EXPECT_FLOAT_EQ(g.ball().speed, 0.135f + 0.015f);
    g.events().EndEvent();
    EXPECT_FLOAT_EQ(g.ball().speed, 0.015f + 0.09f);
    EXPECT_FLOAT_EQ(g.gm().barDragScript->speed, 0.5f);
    // From level 15 on the level's speed is above what a level change allows, and Finish keeps it.
    g.gm().scoreManager->levelInt = 15;
    // The level is set directly, without LevelChanged, so only the end of the event can bring the
    // speed to 0.015 * 14 + 0.09 = 0.3.
    g.events().StartEvent();
    g.events().EndEvent();
    EXPECT_FLOAT_EQ(g.ball().speed, 0.015f * 14 + 0.09f);
}

// Follows the drawn scale and the radius together, because a ball drawn at one size and colliding
// at another would bounce in the wrong place. While shrunk, both may be off by 2 percent of full
// size; once restored, both must match the starting values.
TEST(EventKinds, BallShrinkGrowsBackToExactlyItsSizeHoweverItEnds) {
    EventGame g;
    g.Play();
    auto& shrink = g.Kind<game::BallShrinkGameEvent>();
    g.PoolOf(shrink);
    const float radius = g.ball().radius;
    g.events().SpawnEventBox();
    g.events().StartEvent();
    g.game.Frames(60, 0.02);
    EXPECT_NEAR(g.ball().transform().localScale.x, 0.36f * 0.5f, 0.36f * 0.02f);
    EXPECT_NEAR(g.ball().radius, radius * 0.5f, radius * 0.02f);
    shrink.End();  // its life ran out in play: grows back within a second
    // Half a second in, the ball must still be below full size, which shows that it grows
    // gradually. The 30 frames that follow bring the total to 1.1 seconds, just past the one
    // second the growth takes.
    g.game.Frames(25, 0.02);
    EXPECT_LT(g.ball().transform().localScale.x, 0.36f);
    g.game.Frames(30, 0.02);
    EXPECT_FLOAT_EQ(g.ball().transform().localScale.x, 0.36f);
    EXPECT_FLOAT_EQ(g.ball().radius, radius);

    // A new shrink while the last grow is still under way starts from the real size.
    g.events().StartEvent();
    // Ends the shrink at once and lets the growth run for only 0.2 seconds, so the next StartEvent
    // meets a ball that is between sizes. If that size were taken as the real one, the ball would
    // never get back to 0.36.
    shrink.End();
    g.game.Frames(10, 0.02);
    g.events().StartEvent();
    g.game.Frames(5, 0.02);
    // The ball lost a fifth of a second after the box: back at full size at once, for good.
    g.ball().GameOver();
    // 1.6 seconds is longer than a resize takes, so one still running after the ball was lost
    // would show up as a wrong size here.
    g.game.Frames(80, 0.02);
    EXPECT_FLOAT_EQ(g.ball().transform().localScale.x, 0.36f);
    EXPECT_FLOAT_EQ(g.ball().radius, radius);
}

// Runs two kinds in one game, each ended through the manager before the pool is changed. The
// slowdown takes the drag speed from 0.5 to 0.5 * 0.45 = 0.225.
TEST(EventKinds, SlowedAndInvertedWallsScaleTheDragAndSetItBack) {
    EventGame g;
    g.Play();
    g.PoolOf(g.Kind<game::BarSlowdownGameEvent>());
    g.events().StartEvent();
    EXPECT_FLOAT_EQ(g.gm().barDragScript->speed, 0.5f * 0.45f);
    g.events().EndEvent();
    EXPECT_FLOAT_EQ(g.gm().barDragScript->speed, 0.5f);
    g.PoolOf(g.Kind<game::BarsInvertedGameEvent>());
    g.events().StartEvent();
    EXPECT_EQ(g.gm().gameBarManager->offset, -1);
    g.gm().gameBarManager->offset = 3;  // whatever it became meanwhile, the end sets 1
    g.events().EndEvent();
    EXPECT_EQ(g.gm().gameBarManager->offset, 1);
}

// The two counts are kept apart: WallHits sums the hits of the walls themselves, while
// lightning.hits is the event's own count. The second must stay 0 however often lightning strikes,
// so strikes alone do not use the event up.
TEST(EventKinds, LightningStrikesCountOnTheWallsButNotInTheEventsLife) {
    EventGame g;
    g.Play();
    auto& lightning = g.Kind<game::LightningGameEvent>();
    g.PoolOf(lightning);
    g.events().SpawnEventBox();
    g.events().StartEvent();
    ASSERT_TRUE(g.events().running);
    EXPECT_TRUE(g.game.Find("Rain")->GetComponent<engine::ParticleSystem>()->isEmitting());
    EXPECT_EQ(g.WallHits(), 1) << "the first strike comes at once";
    g.game.Seconds(6.5);
    // The range allows for uneven gaps between strikes: the first one plus three to seven more
    // within 6.5 seconds.
    EXPECT_GE(g.WallHits(), 4);
    EXPECT_LE(g.WallHits(), 8);
    EXPECT_EQ(lightning.hits, 0);
    EXPECT_TRUE(g.events().running);
    const int struck = g.WallHits();
    g.events().EndEvent();
    g.game.Seconds(3);
    EXPECT_EQ(g.WallHits(), struck) << "strikes after the end";
    // Ids outside 1 to 4 give null instead of a wall. The two ends of the valid range are checked
    // below: 1 is the left wall and 4 the bottom one.
    for (int id : {0, 5, -1}) EXPECT_EQ(lightning.GetBar(id), nullptr);
    EXPECT_EQ(lightning.GetBar(1), g.gm().gameBarManager->barLeft);
    EXPECT_EQ(lightning.GetBar(4), g.gm().gameBarManager->barBottom);
}

// The full length is read before the event starts, as the later checks measure against it. The
// wall must hold its length through three things: a ball hit during the event, the end of the
// event, and a second of play after it. Only the level change restores it.
TEST(EventKinds, TheNukesWallsStayShortUntilTheNextLevel) {
    EventGame g;
    g.Play();
    auto& nuke = g.Kind<game::NukeGameEvent>();
    g.PoolOf(nuke);
    game::GameBar& top = *g.gm().gameBarManager->barTop;
    const float full = top.transform().localScale.x;
    g.events().StartEvent();
    g.game.Frames(1);
    const engine::Camera* camera = game::BarScaler::MainCamera(g.gm().world());
    ASSERT_NE(camera, nullptr);
    EXPECT_GT(camera->drawOffset.Length(), 0) << "the blast shakes the picture";
    g.game.Seconds(1);
    EXPECT_EQ(camera->drawOffset.Length(), 0) << "and the shake is over soon";
    const float shrunk = top.transform().localScale.x;
    EXPECT_LT(shrunk, full - 0.5f);
    g.WallHit("barTop");  // ball hits no longer shorten it
    EXPECT_FLOAT_EQ(top.transform().localScale.x, shrunk);
    // Puts the event one hit from its end, so the next counted wall hit finishes it through the
    // normal path instead of a direct call to EndEvent.
    nuke.time = nuke.hits + 1;
    g.WallHit("barBottom");
    ASSERT_FALSE(g.events().running);
    const float kept = top.transform().localScale.x;
    g.game.Seconds(1);
    EXPECT_FLOAT_EQ(top.transform().localScale.x, kept);
    EXPECT_LT(kept, full);
    EXPECT_FALSE(top.ignoreHits);
    g.gm().LevelChanged();
    g.game.Frames(2);
    EXPECT_FLOAT_EQ(top.transform().localScale.x, full);
}

TEST(EventKinds, DoublePointsFactorsAndAFivefoldHitAtLevelOne) {
    struct Case {
        int r, factor;
    };
    // Values on both sides of each threshold: up to 80 doubles, 81 to 99 triples, and 100 gives
    // five.
    for (Case c : {Case{1, 2}, Case{80, 2}, Case{81, 3}, Case{99, 3}, Case{100, 5}})
        EXPECT_EQ(game::DoublePointsGameEvent::Factor(c.r), c.factor) << c.r;

    EventGame g;
    g.Play();
    auto& points = g.Kind<game::DoublePointsGameEvent>();
    g.PoolOf(points);
    // Draw until the rare factor comes up, as a lucky player would.
    for (int i = 0; i < 2000 && points.multiplier != 5; ++i) {
        g.events().StartEvent();
        // An event with any other factor is ended before the next draw, but the fivefold one is
        // left running because the score check below needs it active. The limit of 2000 draws
        // makes the test fail rather than hang if five never comes.
        if (points.multiplier != 5) g.events().EndEvent();
    }
    ASSERT_EQ(points.multiplier, 5);
    EXPECT_EQ(g.game.Find("EventText")->GetComponent<engine::Text>()->text, "x5");
    const int before = g.gm().scoreManager->scoreInt;
    g.gm().scoreManager->AddScore(1);
    EXPECT_EQ(g.gm().scoreManager->scoreInt - before, 5);
    g.events().EndEvent();
    EXPECT_EQ(g.gm().scoreManager->multiplier, 1);
}

TEST(EventKinds, DiamondBurstAmountsArePaidAtGameOverAndLostThroughThePauseMenu) {
    struct Case {
        int r, amount;
    };
    // Both sides of each threshold again: up to 50 gives 5, up to 80 gives 10, up to 99 gives 20,
    // and 100 gives 50.
    for (Case c :
         {Case{1, 5}, Case{50, 5}, Case{51, 10}, Case{80, 10}, Case{81, 20}, Case{99, 20}, Case{100, 50}})
        EXPECT_EQ(game::DiamondBurstGameEvent::Amount(c.r), c.amount) << c.r;

    for (bool leaveThroughMenu : {false, true}) {
        SCOPED_TRACE(leaveThroughMenu ? "menu" : "game over");
        EventGame g;
        g.Play();
        g.PoolOf(g.Kind<game::DiamondBurstGameEvent>());
        // Read before the box is taken, so the difference at the end is what this one game paid
        // out.
        const int coins = g.game.store().GetInt("coins", 0);
        g.TakeBox();
        const int gift = g.gm().scoreManager->extraCoins;
        EXPECT_TRUE(gift == 5 || gift == 10 || gift == 20 || gift == 50) << gift;
        auto* shower = g.game.Find("DiamondBurst")->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(shower->GetBurstCount(0), gift);
        EXPECT_GT(shower->particleCount(), 0);
        g.CutShort(leaveThroughMenu ? Cut::Menu : Cut::GameOver);
        g.game.Seconds(1);
        const int paid = g.game.store().GetInt("coins", 0) - coins;
        if (leaveThroughMenu)
            EXPECT_EQ(paid, 0);
        else
            EXPECT_GE(paid, gift + 1);  // the game's own diamonds (at least one) and the gift
    }
    // Without its shower in the scene there is no gift either.
    EventGame g;
    g.Play();
    auto& burst = g.Kind<game::DiamondBurstGameEvent>();
    // The frame after Destroy lets the removal take effect. OnStart is then called by hand so that
    // the kind sets itself up again in a scene without the shower.
    g.game.world().Destroy(g.game.Find("DiamondBurst"));
    g.game.Frames(1);
    burst.OnStart();
    g.PoolOf(burst);
    g.events().StartEvent();
    EXPECT_EQ(g.gm().scoreManager->extraCoins, 0);
}

TEST(EventKinds, EachKindIsNamedByItsOwnWordUnderItsPictureUntilItHasBeenRead) {
    std::set<std::string> words;
    for (const KindCase& c : AllKinds()) {
        SCOPED_TRACE(c.name);
        EventGame g;
        g.Play();
        game::GameEvent& kind = c.kind(g);
        g.PoolOf(kind);
        g.TakeBox();
        engine::GameObject* word = g.game.Find("EventCaption", true);
        ASSERT_NE(word, nullptr);
        ASSERT_TRUE(word->activeInHierarchy()) << "no word for this kind";
        const auto* label = word->GetComponent<engine::Text>();
        EXPECT_TRUE(label->IsEnabled());
        EXPECT_FALSE(label->text.empty());
        words.insert(label->text);
        // Under the kind's own picture or text, clear of it, and below the score and the level.
        const engine::Rect at = word->GetComponent<engine::RectTransform>()->screenRect;
        for (const char* announcement : {"EventImage", "EventText"}) {
            engine::GameObject* shown = g.game.Find(announcement, true);
            if (!shown || !shown->activeInHierarchy()) continue;
            EXPECT_LE(at.yMax(), shown->GetComponent<engine::RectTransform>()->screenRect.y + 1) << announcement;
        }
        const engine::Rect band = g.gm().scoreManager->ScoreBand();
        if (band.height > 0) {
            EXPECT_LE(at.yMax(), band.y + 1) << "over the score";
        }

        // A kind that acts at once is still named a second later.
        g.game.Seconds(1);
        EXPECT_TRUE(word->activeInHierarchy());
        // A pause hides the word with the rest of the announcement, and the game back shows it.
        g.gm().TogglePause();
        EXPECT_FALSE(label->IsEnabled());
        ASSERT_TRUE(g.game.Press("ResumeButton"));
        g.game.Seconds(4);  // the countdown back into the game
        ASSERT_TRUE(g.gm().gameStarted);
        EXPECT_TRUE(label->IsEnabled());
        // Once the kind has ended and its word has been up for a while, it goes.
        for (int i = 0; i < 20 && g.events().running; ++i) g.WallHit();
        ASSERT_FALSE(g.events().running);
        g.game.Seconds(2.1);
        EXPECT_FALSE(word->activeInHierarchy()) << "the word outstays its event";
    }
    EXPECT_EQ(words.size(), AllKinds().size()) << "two kinds share a word";
}

TEST(EventKinds, TheDiamondBurstsGiftRisesAsDiamondsNotAsPoints) {
    EventGame g;
    g.Play();
    g.PoolOf(g.Kind<game::DiamondBurstGameEvent>());
    g.TakeBox();
    engine::GameObject* message = g.gm().atp->atpObject.get();
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->activeInHierarchy());
    const auto* text = message->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "+" + std::to_string(g.gm().scoreManager->extraCoins));
    EXPECT_EQ(text->color, game::DiamondBurstGameEvent::TEXT_COLOR);
    // The diamond stands before the number, in the same aqua, the pair centred where the box was.
    engine::Transform* diamondAt = message->transform.Find("MessageDiamond");
    ASSERT_NE(diamondAt, nullptr);
    engine::GameObject& diamond = diamondAt->gameObject();
    ASSERT_TRUE(diamond.activeInHierarchy());
    const auto* picture = diamond.GetComponent<engine::Image>();
    ASSERT_NE(picture->sprite, nullptr);
    EXPECT_EQ(picture->sprite->name, "icon_diamond");
    EXPECT_EQ(picture->color, game::DiamondBurstGameEvent::TEXT_COLOR);
    const engine::Rect icon = diamond.GetComponent<engine::RectTransform>()->screenRect;
    const engine::Rect label = message->GetComponent<engine::RectTransform>()->screenRect;
    const float box = g.game.world().MainCamera()->WorldToScreenPoint(g.events().lastBoxPosition).x;
    EXPECT_LT(icon.xMax(), label.center().x) << "the diamond stands before the number";
    EXPECT_LT(icon.center().x, box);
    EXPECT_GT(label.center().x, box);
    EXPECT_GT(icon.height, text->fontSize * message->transform.lossyScale().y * 0.6f) << "as tall as the digits";
    EXPECT_NEAR(icon.center().y, label.center().y, 1);

    // The next floating message, a refusal or a hit's points, has no diamond.
    g.gm().atp->Play("Not enough diamonds", g.gm().gameCanvas.get(), 20, engine::Color::Hex(0xFF3B3B));
    EXPECT_FALSE(diamond.activeInHierarchy());
}

TEST(EventKinds, DarknessLiftsOnlyTheTrailOfBallDesignSevenAndSurvivesANewBall) {
    for (int design : {7, 3}) {
        SCOPED_TRACE(design);
        EventGame g;
        // Must be set before Play, because the trail looked up below is a child of the ball named
        // after the design, such as BALL_7.
        g.gm().playerPrefsManager->activeBall = design;
        g.Play();
        g.PoolOf(g.Kind<game::DarknessGameEvent>());
        const std::string trailName = "BALL_" + std::to_string(design);
        engine::Transform* trail = g.ball().transform().Find(trailName);
        ASSERT_NE(trail, nullptr);
        g.events().StartEvent();
        EXPECT_EQ(trail->localPosition.z, design == 7 ? -5 : 0);
        g.game.Seconds(1.5);
        EXPECT_FLOAT_EQ(g.game.Find("BackgroundLight")->GetComponent<engine::Light2D>()->intensity, 0);
        auto* ballLight = g.ball().transform().Find("Point Light");
        EXPECT_TRUE(ballLight->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(ballLight->gameObject().GetComponent<engine::Light2D>()->intensity, 7);
        EXPECT_FALSE(g.game.Find("BackgroundCanvas")->activeSelf());
        EXPECT_TRUE(g.gm().gameBarManager->barTop->transform().Find("FakeBar")->gameObject().activeSelf());
        if (design == 7) {
            // Ended normally, the trail comes back down.
            g.events().current->End();
            EXPECT_EQ(trail->localPosition.z, 0);
            // Started again so that design 7, like design 3, has the darkness running when the
            // game is cut short.
            g.events().StartEvent();
        }
        // Back to the menu makes a new ball, which has no trail yet: the old one's is simply gone.
        g.CutShort(Cut::Menu);
        g.ExpectNothingLeft("after the menu");
    }
}

}  // namespace
