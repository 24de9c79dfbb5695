// The real game booted headless for the event tests: past the tutorial and the beginner games,
// with helpers to start a game, take an event box, count wall hits, cut a game short, and to
// check that nothing an event changes is left behind afterwards.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/d2/Light2D.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Rigidbody2D.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventManager.h"
#include "game/progress/StatisticsManager.h"
#include "tests/support/GameHarness.h"

namespace events_test {

// The ball's drawn size in play and the drag speed at creation.
constexpr float BALL_SCALE = 0.36f;
constexpr float DRAG_SPEED = 0.5f;

inline GameHarness::Options Seeded(uint64_t seed) {
    GameHarness::Options o;
    o.seed = seed;
    return o;
}

class EventGame {
public:
    explicit EventGame(uint64_t seed = 1) : game(Seeded(seed)) {
        game.store().SetInt("playedBefore", 1);
        game.store().SetInt("gameCount_skip", 0);
        game.Reboot();
        game.Frames(2);
    }

    game::GameManager& gm() const { return *game::Controller(); }
    game::GameEventManager& events() const { return *gm().gameEventManager; }
    game::BallScript& ball() const { return *gm().ballObject->GetComponent<game::BallScript>(); }
    template <class T>
    T& Kind() const {
        return *gm().GetComponent<T>();
    }
    std::vector<game::GameBar*> Bars() const {
        const auto& b = gm().gameBarManager->bars;
        return {b.begin(), b.end()};
    }
    int WallHits() const {
        int sum = 0;
        for (game::GameBar* bar : Bars()) sum += bar->hits;
        return sum;
    }
    int LiveBalls() const {
        return static_cast<int>(
            std::count_if(gm().balls.begin(), gm().balls.end(), [](const auto& b) { return bool(b); }));
    }

    // Starts a game from the menu and holds the ball still, so the test decides what it does.
    void Play(bool hold = true) {
        game.Press("PlayButton");
        game.Frames(2);
        if (hold) Hold();
    }
    void Hold() {
        ball().speed = 0;
        ball().velocity = {};
    }
    // Only this kind in the pool.
    void PoolOf(game::GameEvent& kind) { events().events = {&kind}; }
    // Places a box and sends the ball through it, through the real trigger.
    void TakeBox() {
        events().SpawnEventBox();
        ASSERT_TRUE(events().eventBoxActive);
        const engine::Vec3 at = events().lastBoxPosition;
        game.Frames(40);  // the box grows to full size
        // From the side of the arena's middle, so the ball never starts inside a wall.
        const float side = at.x > gm().gameBarManager->gameRect.center().x ? 1.0f : -1.0f;
        ball().rigidbody->Teleport({at.x - side * 0.7f, at.y});
        ball().velocity = {side * 0.1f, 0};
        ball().speed = 0.1f;
        for (int i = 0; i < 30 && events().eventBoxActive; ++i) game.Frames(1, 0.02);
        ASSERT_FALSE(events().eventBoxActive) << "the ball never entered the box";
        if (ball().speed == 0.1f)
            Hold();  // a kind that changed the speed keeps its change
        else
            ball().velocity = {};
    }
    // One counted ball hit on a wall, through the wall owner as the ball makes it.
    void WallHit(const char* tag = "barTop") { gm().gameBarManager->RegisterCollision(tag); }

    // The ways a game is cut short.
    enum class Cut { GameOver,
                     Menu,
                     Restart };
    void CutShort(Cut how) {
        switch (how) {
            case Cut::GameOver:
                // Every ball escapes: a second one first, then the last.
                for (int i = 0; i < 3 && LiveBalls() > 0; ++i) {
                    for (auto& b : gm().balls)
                        if (b) {
                            b->GameOver();
                            break;
                        }
                    game.Frames(1);
                }
                break;
            case Cut::Menu:
                gm().TogglePause();
                game.Press("MenuButton");
                break;
            case Cut::Restart:
                gm().TogglePause();
                game.Press("RestartButton");
                break;
        }
        game.Frames(5);
    }

    // What no event may leave behind once its game is over.
    void ExpectNothingLeft(const std::string& where) const {
        SCOPED_TRACE(where);
        EXPECT_FALSE(events().running);
        EXPECT_EQ(events().current, nullptr);
        EXPECT_FLOAT_EQ(gm().barDragScript->speed, DRAG_SPEED);
        EXPECT_EQ(gm().gameBarManager->offset, 1);
        EXPECT_EQ(gm().scoreManager->multiplier, 1);
        for (game::GameBar* bar : Bars()) {
            EXPECT_FALSE(bar->ignoreHits) << bar->gameObject().tag;
            engine::Transform* fake = bar->transform().Find("FakeBar");
            EXPECT_TRUE(fake && !fake->gameObject().activeSelf()) << bar->gameObject().tag;
        }
        EXPECT_LE(LiveBalls(), 1);
        EXPECT_EQ(game.world().FindWithTag("ball") ? 1 : 0, 1);
        auto* light = game.Find("BackgroundLight")->GetComponent<engine::Light2D>();
        EXPECT_FLOAT_EQ(light->intensity, 1);
        EXPECT_FALSE(game.Find("FakeBackground")->activeSelf());
        EXPECT_TRUE(game.Find("BackgroundCanvas")->activeSelf());
        EXPECT_FALSE(game.Find("Rain")->GetComponent<engine::ParticleSystem>()->isEmitting());
        engine::GameObject* ballObject = game.Find("Ball", true);
        ASSERT_NE(ballObject, nullptr);
        EXPECT_FLOAT_EQ(ballObject->transform.localScale.x, BALL_SCALE);
        engine::Transform* pointLight = ballObject->transform.Find("Point Light");
        EXPECT_TRUE(pointLight && !pointLight->gameObject().activeSelf());
        // The event's word goes with the game it was cut from.
        engine::GameObject* word = game.Find("EventCaption", true);
        EXPECT_TRUE(word && !word->activeInHierarchy());
    }

    GameHarness game;
};

}  // namespace events_test
