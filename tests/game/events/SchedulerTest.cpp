// The event scheduler in the real game: when a box is placed, what taking it does, how an event's
// life is counted in wall hits, the pool, and the announcements.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/BallShrinkGameEvent.h"
#include "game/events/BarSlowdownGameEvent.h"
#include "game/events/BarsInvertedGameEvent.h"
#include "game/events/DarknessGameEvent.h"
#include "game/events/DiamondBurstGameEvent.h"
#include "game/events/DoublePointsGameEvent.h"
#include "game/events/FastBallGameEvent.h"
#include "game/events/FlipImage.h"
#include "game/events/GameFX.h"
#include "game/events/GrowText.h"
#include "game/events/LightningGameEvent.h"
#include "game/events/NukeGameEvent.h"
#include "game/events/SecondBallGameEvent.h"
#include "game/shop/SpriteManager.h"
#include "tests/game/events/EventGame.h"

namespace {

using events_test::EventGame;

// Each round starts an event by hand, ends it with one hit and checks that this hit left no box
// behind. The second half then shows that hits with nothing running do place one, so the first
// half can't pass merely because boxes never come.
TEST(EventScheduler, TheHitThatEndsAnEventNeverPlacesABoxButALaterOneCan) {
    EventGame g;
    g.Play();
    auto& kind = g.Kind<game::BarsInvertedGameEvent>();
    g.PoolOf(kind);
    // Many events each ended by a hit: a third of those hits roll for a box, none may place one.
    for (int round = 0; round < 40; ++round) {
        g.events().SpawnEventBox();
        g.events().StartEvent();
        ASSERT_TRUE(g.events().running);
        // Puts the end of the event's life one past the hits counted so far, so the very next wall
        // hit is the last: with hits at 0, time becomes 1.
        kind.time = kind.hits + 1;
        g.WallHit();
        ASSERT_FALSE(g.events().running) << "round " << round;
        ASSERT_FALSE(g.events().eventBoxActive) << "the ending hit placed a box, round " << round;
        g.gm().gameBarManager->ResetPosition();  // keep the level from changing under the test
    }
    bool placed = false;
    // Stops at the first box. At one chance in three a hit, 40 hits without a box would come up
    // about once in ten million runs.
    for (int i = 0; i < 40 && !placed; ++i) {
        g.WallHit();
        g.gm().gameBarManager->ResetPosition();
        placed = g.events().eventBoxActive;
    }
    EXPECT_TRUE(placed) << "no box in 40 counted hits with nothing running";
}

// Counts an event's life in wall hits, whichever wall is hit, and checks that its effect lasts
// exactly as long as the event runs.
TEST(EventScheduler, AnEventOfLifeThreeEndsOnTheThirdWallHitAfterTheBox) {
    EventGame g;
    g.Play();
    auto& kind = g.Kind<game::BarsInvertedGameEvent>();
    g.PoolOf(kind);
    g.TakeBox();
    ASSERT_TRUE(g.events().running);
    ASSERT_EQ(g.events().RunningKind(), "BarsInverted");
    // Set once the event is already running, so the test and not the game decides its length. Two
    // hits leave it at 2 of 3, still running, and the third ends it.
    kind.time = 3;
    EXPECT_EQ(kind.hits, 0) << "taking the box in flight is no wall hit";
    g.WallHit("barLeft");
    g.WallHit("barRight");
    EXPECT_TRUE(g.events().running);
    // The inverted bars are a sign on the bar manager: -1 while the event runs, and back to 1 on
    // the hit that ends it.
    EXPECT_EQ(g.gm().gameBarManager->offset, -1);
    g.WallHit("barBottom");
    EXPECT_FALSE(g.events().running);
    EXPECT_EQ(g.gm().gameBarManager->offset, 1);
    // The same event object is used again for a later start, so its end must clear both the count
    // and the life. Hits left at 3 would carry over into the next run.
    EXPECT_EQ(kind.hits, 0);
    EXPECT_EQ(kind.time, game::GameEvent::NO_TIME);
}

TEST(EventScheduler, KindsThatActOnceAreOverAsSoonAsTheBoxIsTaken) {
    EventGame g;
    g.Play();
    g.PoolOf(g.Kind<game::DiamondBurstGameEvent>());
    g.TakeBox();
    EXPECT_FALSE(g.events().running);
    EXPECT_EQ(g.events().current, nullptr);
    // Nothing running and no current event would also be true if the box had never been taken. The
    // start count is what proves that the event really happened.
    EXPECT_EQ(g.events().StartsOf("DiamondBurst"), 1);
    // The very next counted hits may place a new box.
    bool placed = false;
    for (int i = 0; i < 30 && !placed; ++i) {
        g.WallHit();
        g.gm().gameBarManager->ResetPosition();
        placed = g.events().eventBoxActive;
    }
    EXPECT_TRUE(placed);
}

// The event is already over when the hits begin, so it is the second ball that keeps boxes away
// here, not a running event.
TEST(EventScheduler, NoBoxWhileTwoBallsAreInPlay) {
    EventGame g;
    g.Play();
    g.PoolOf(g.Kind<game::SecondBallGameEvent>());
    g.TakeBox();
    EXPECT_FALSE(g.events().running);
    ASSERT_EQ(g.LiveBalls(), 2);
    // Thirty hits give a wrongly allowed box plenty of chances to show up. The assertion sits
    // inside the loop so that a failure names the first hit that placed one.
    for (int i = 0; i < 30; ++i) {
        g.WallHit();
        g.gm().gameBarManager->ResetPosition();
        ASSERT_FALSE(g.events().eventBoxActive) << "a box with two balls, hit " << i;
    }
    // Once one of them escapes, boxes come again.
    g.gm().balls.back()->GameOver();
    // The escape needs frames to take effect before the live balls are counted again.
    g.game.Frames(2);
    ASSERT_EQ(g.LiveBalls(), 1);
    g.events().SpawnEventBox();
    EXPECT_TRUE(g.events().eventBoxActive);
}

TEST(EventScheduler, TheBeginnerPoolHoldsOnlyTheFourBeginnerKinds) {
    EventGame g;
    // Reads the pool afresh at each call, so the same lambda can be compared again after every
    // Init.
    const auto names = [&] {
        std::set<std::string> out;
        for (game::GameEvent* e : g.events().events) out.insert(e->GetName());
        return out;
    };
    EXPECT_EQ(names().size(), 10u);
    // A nonzero count here makes Init choose the beginner pool, and 0 further down brings back the
    // full one. The change shows only after Init, which rebuilds the pool.
    g.gm().statisticsManager->skipGameCount = 2;
    g.events().Init();
    EXPECT_EQ(names(), (std::set<std::string>{"BallShrink", "Lightning", "DiamondBurst", "DoublePoints"}));
    // A disabled kind stays out, beginner or not.
    g.Kind<game::DiamondBurstGameEvent>().SetEnabled(false);
    g.events().Init();
    EXPECT_EQ(names(), (std::set<std::string>{"BallShrink", "Lightning", "DoublePoints"}));
    g.gm().statisticsManager->skipGameCount = 0;
    g.events().Init();
    // The full pool of ten less DiamondBurst, which is still disabled from the step above.
    EXPECT_EQ(names().size(), 9u);
}

TEST(EventScheduler, AnEmptyPoolTakesTheBoxAndStartsNothing) {
    EventGame g;
    g.Play();
    // Disables every kind on the game object. The pool keeps its old entries until Init builds it
    // again, so the order of these two steps matters.
    for (game::GameEvent* e : g.gm().gameObject().GetComponents<game::GameEvent>()) e->SetEnabled(false);
    g.events().Init();
    ASSERT_TRUE(g.events().events.empty());
    g.events().SpawnEventBox();
    g.events().StartEvent();
    // The box must go even though there was no event to draw, or it would stay out with nothing to
    // give.
    EXPECT_FALSE(g.events().eventBoxActive);
    EXPECT_FALSE(g.events().running);
    EXPECT_TRUE(g.events().StartsByKind().empty());
}

TEST(EventScheduler, TheBoxIsPlacedInsideTheArenaAndGrowsInHalfASecond) {
    EventGame g;
    g.Play();
    const engine::Rect area = g.gm().gameBarManager->gameRect;
    engine::GameObject* box = g.game.Find("GameEventObject");
    // The place is drawn at random, so fifty draws are checked against the limits, which keep the
    // box half a unit from each edge of the arena.
    for (int i = 0; i < 50; ++i) {
        g.events().SpawnEventBox();
        const engine::Vec3 at = g.events().lastBoxPosition;
        ASSERT_GE(at.x, area.x + 0.5f);
        ASSERT_LE(at.x, area.xMax() - 0.5f);
        ASSERT_GE(at.y, area.y + 0.5f);
        ASSERT_LE(at.y, area.yMax() - 0.5f);
        ASSERT_EQ(at.z, 1);
        // The recorded position is what other tests steer the ball to, so it has to agree with
        // where the box object really is.
        ASSERT_EQ(box->transform.position().xy(), at.xy());
        // Takes the box away again so that every round places a new one instead of meeting the
        // last one still out.
        g.events().RemoveEventBox(true);
    }
    g.events().SpawnEventBox();
    EXPECT_EQ(box->transform.localScale.x, 0);
    // The held ball waits in the corner farthest from the box, so the box cannot be taken while
    // it grows wherever the draw put it.
    const engine::Vec3 at = g.events().lastBoxPosition;
    // Each axis picks the side away from the box, 0.6 inside the edge: a box right of the centre
    // sends the ball to the left edge plus 0.6, and one above the centre sends it to the lower
    // edge plus 0.6.
    g.ball().rigidbody->Teleport({at.x > area.center().x ? area.x + 0.6f : area.xMax() - 0.6f,
                                  at.y > area.center().y ? area.y + 0.6f : area.yMax() - 0.6f});
    // Fifteen frames catch the box part way through its growth. Twenty more carry it past the end,
    // where the scale must stop at exactly 1.
    g.game.Frames(15);
    EXPECT_GT(box->transform.localScale.x, 0.2f);
    EXPECT_LT(box->transform.localScale.x, 1);
    g.game.Frames(20);
    EXPECT_EQ(box->transform.localScale.x, 1);
    EXPECT_TRUE(g.game.Find("VisibleEventBox")->GetComponent<engine::ParticleSystem>()->isEmitting());
    // A box only counts as long as a game runs.
    g.events().RemoveEventBox(true);
    g.gm().TogglePause();
    g.events().SpawnEventBox();
    EXPECT_FALSE(g.events().eventBoxActive);
}

TEST(EventScheduler, OnlyTheBallTakesTheBoxAndOnlyWhileItIsOut) {
    EventGame g;
    g.Play();
    g.PoolOf(g.Kind<game::BarsInvertedGameEvent>());
    g.events().SpawnEventBox();
    // Time for the box to reach its full size before anything is put on it; the growth test above
    // needs only 35 frames for that.
    g.game.Frames(40);
    const engine::Vec3 at = g.events().lastBoxPosition;
    // The box knows the ball by the name of its game object, so renaming the real ball gives an
    // otherwise identical body that must not count.
    g.ball().gameObject().name = "NotTheBall";
    g.ball().rigidbody->Teleport(at.xy());
    g.game.Frames(3, 0.02);
    EXPECT_TRUE(g.events().eventBoxActive) << "something not named Ball took the box";
    g.ball().gameObject().name = "Ball";
    // Moves the ball clear of the spot first, so that the next teleport enters it anew instead of
    // continuing the earlier overlap.
    g.ball().rigidbody->Teleport({at.x + 3, at.y + 3});
    g.game.Frames(2, 0.02);
    g.events().RemoveEventBox(true);  // a box that is not out
    g.ball().rigidbody->Teleport(at.xy());
    g.game.Frames(3, 0.02);
    EXPECT_FALSE(g.events().running);
}

// Follows both announcements from start to end: the picture's flip, the pause that hides it and
// the event's end, then the double points text growing to full size.
TEST(EventScheduler, PicturesFlipInAndTextsGrowInAndPauseHidesThem) {
    EventGame g;
    g.Play();
    g.PoolOf(g.Kind<game::FastBallGameEvent>());
    g.TakeBox();
    engine::GameObject* image = g.game.Find("EventImage");
    ASSERT_TRUE(image->activeInHierarchy());
    auto* picture = image->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite->name, "event_fastball");
    auto* flip = image->GetComponent<game::FlipImage>();
    // A quarter turn back to upright, one degree a fixed step.
    flip->Play();
    EXPECT_NEAR(image->transform.localScale.y, 0, 1e-3) << "edge-on at first";
    int steps = 0;
    // The cast drops the fraction, so the loop ends as soon as less than one degree is left. The
    // cap of 200 keeps a flip that never finishes from hanging the test.
    while (static_cast<int>(flip->angleX) != 0 && steps < 200) {
        g.game.Frames(1, 0.02);
        ++steps;
    }
    EXPECT_EQ(steps, 90);
    EXPECT_NEAR(image->transform.localScale.y, 1, 1e-3);

    g.gm().TogglePause();
    // Pausing switches off the image component, while the end of the event below deactivates the
    // whole object, so the two are checked in different ways.
    EXPECT_FALSE(picture->IsEnabled());
    g.gm().TogglePause(false);
    EXPECT_TRUE(picture->IsEnabled());

    g.events().EndEvent();
    EXPECT_FALSE(image->activeSelf());

    auto& points = g.Kind<game::DoublePointsGameEvent>();
    g.PoolOf(points);
    g.events().SpawnEventBox();
    // Started by hand with no frames in between, so the text is still at its first size of 0.1
    // when it is checked below.
    g.events().StartEvent();
    engine::GameObject* text = g.game.Find("EventText");
    ASSERT_TRUE(text->activeInHierarchy());
    auto* label = text->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "x" + std::to_string(points.multiplier));
    EXPECT_EQ(label->color, game::DoublePointsGameEvent::TEXT_COLOR);
    EXPECT_FLOAT_EQ(text->transform.localScale.x, 0.1f);
    // Eight steps must leave the text short of full size and the ninth must reach it. Growth of
    // 0.1 a step fits: 0.1 + 8 x 0.1 = 0.9, then 1.0. The five steps after that show that it stops
    // there.
    g.game.Frames(8, 0.02);
    EXPECT_LT(text->transform.localScale.x, 1);
    g.game.Frames(1, 0.02);
    EXPECT_FLOAT_EQ(text->transform.localScale.x, 1);
    g.game.Frames(5, 0.02);
    EXPECT_FLOAT_EQ(text->transform.localScale.x, 1);
}

// What each kind's start puts on screen: its own picture, the double points' factor, or nothing.
TEST(EventScheduler, EachKindIsAnnouncedByItsOwnPictureOrTextOrNotAtAll) {
    // Each case holds a function instead of an event, because the event belongs to a game and
    // every case builds its own.
    const struct {
        std::function<game::GameEvent&(EventGame&)> kind;
        const char* picture;  // nullptr: none
        bool text;
    } cases[] = {
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::FastBallGameEvent>(); }, "event_fastball", false},
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::BarSlowdownGameEvent>(); }, "event_barslowdown", false},
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::BarsInvertedGameEvent>(); }, "event_barsinverted", false},
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::BallShrinkGameEvent>(); }, nullptr, false},
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::DarknessGameEvent>(); }, nullptr, false},
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::LightningGameEvent>(); }, nullptr, false},
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::NukeGameEvent>(); }, nullptr, false},
        {[](EventGame& g) -> game::GameEvent& { return g.Kind<game::DoublePointsGameEvent>(); }, nullptr, true},
    };
    // A fresh game per case, so no picture or text from the kind before can still be showing.
    for (const auto& c : cases) {
        EventGame g;
        g.Play();
        game::GameEvent& kind = c.kind(g);
        SCOPED_TRACE(kind.GetName());
        g.PoolOf(kind);
        g.events().SpawnEventBox();
        g.events().StartEvent();
        ASSERT_TRUE(g.events().running);
        // Both objects are fetched even while hidden, since most cases check that one or both of
        // them are.
        engine::GameObject* image = g.game.Find("EventImage", true);
        engine::GameObject* text = g.game.Find("EventText", true);
        ASSERT_EQ(image->activeInHierarchy(), c.picture != nullptr);
        if (c.picture) {
            EXPECT_EQ(image->GetComponent<engine::Image>()->sprite->name, c.picture);
        }
        EXPECT_EQ(text->activeInHierarchy(), c.text);
    }
}

TEST(EventScheduler, APictureTheSpritesDoNotHaveShowsNothingButTheEventRuns) {
    EventGame g;
    g.Play();
    // The sprite is removed before the event starts, because the start is when the picture is
    // looked up. With none to show, neither the image nor the text may appear, and the event must
    // run all the same.
    g.gm().spriteManager->event_fastball = nullptr;
    g.PoolOf(g.Kind<game::FastBallGameEvent>());
    g.events().SpawnEventBox();
    g.events().StartEvent();
    EXPECT_TRUE(g.events().running);
    EXPECT_FALSE(g.game.Find("EventImage")->activeSelf());
    EXPECT_FALSE(g.game.Find("EventText")->activeSelf());
}

TEST(AmbientEffects, TheEffectNumberIsTheWholeNumberAfterTheFirstUnderscore) {
    struct Case {
        const char* name;
        int number;
    };
    // Only the part between the first underscore and the next one counts, and all of it must be
    // digits: "12" out of "Twinkle_12_b" passes, "3x" does not. -1 means no number, which is also
    // the answer for "-2".
    for (const Case& c :
         {Case{"Twinkle_3", 3}, Case{"Twinkle_12_b", 12}, Case{"Twinkle", -1}, Case{"Twinkle_", -1},
          Case{"Twinkle_x", -1}, Case{"Twinkle_3x", -1}, Case{"_7", 7}, Case{"Twinkle_-2", -1}})
        EXPECT_EQ(game::GameFX::EffectNumber(c.name), c.number) << c.name;
}

TEST(AmbientEffects, APuffASecondFromTheScenerysEmittersAndNoneWhilePaused) {
    EventGame g;
    engine::GameObject* scenery = g.game.Find("AmbientFX");
    ASSERT_NE(scenery, nullptr);
    // Adds up the live particles of all the scenery's emitters. Each child is expected to carry a
    // particle system, as the result is used without a check.
    const auto sparks = [&] {
        int n = 0;
        for (engine::Transform* child : scenery->transform.children())
            n += child->gameObject().GetComponent<engine::ParticleSystem>()->particleCount();
        return n;
    };
    // Every spark's place and life: after the clock runs again they have moved on or gone.
    const auto sparkState = [&] {
        std::vector<float> state;
        for (engine::Transform* child : scenery->transform.children())
            for (const engine::Particle& p : child->gameObject().GetComponent<engine::ParticleSystem>()->particles())
                state.insert(state.end(), {p.position.x, p.position.y, p.life});
        return state;
    };
    // Sparks must already be there before any game has been started.
    g.game.Seconds(3);
    EXPECT_GT(sparks(), 0);
    g.Play();
    g.game.Seconds(1.5);
    g.gm().TogglePause();
    const int frozen = sparks();
    // The count alone could come out the same after old sparks died and new ones came, so place
    // and life are kept as well for the comparison after the pause.
    const std::vector<float> frozenState = sparkState();
    g.game.Seconds(3);  // the clock stands: what was puffed stays, nothing new comes
    EXPECT_EQ(sparks(), frozen);
    g.gm().TogglePause(false);
    g.game.Seconds(3);
    EXPECT_NE(sparkState(), frozenState);
}

}  // namespace
