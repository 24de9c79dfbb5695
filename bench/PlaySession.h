// A real game in play, driven by a finger: the game scene booted (headless, or in a window the
// caller opens first) past the tutorial, the bot tapping Play on the menu as a player does and
// then dragging the walls to meet the ball. The benchmarks that time play use it, and so does the
// test that checks it really is play they time.
#pragma once
#include "engine/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/BallScript.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

namespace benchplay {

class PlaySession {
public:
    static constexpr double FRAME = 1.0 / 60;

    enum class Start { Menu,
                       Play };

    // Boots the game into `world` (its screen and drawer set by the caller) as a returning player,
    // so no tutorial stands between the menu and play. On the menu it is left to itself; for play
    // frames run, the bot tapping Play, until a ball flies.
    explicit PlaySession(engine::World& world, Start start = Start::Play, unsigned seed = 7)
        : world_(world), bot_(world, 0, 1), play_(start == Start::Play) {
        store_.SetInt("playedBefore", 1);
        store_.SetInt("gameCount_skip", 0);
        game::Services::Get() = {};
        game::Services::Get().store = &store_;
        game::Services::Get().settings = &settings_;
        world_.random.Seed(seed);
        scenes::Boot(world_);
        ToPlay();
    }
    ~PlaySession() { game::Services::Get() = {}; }
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // One frame as the player gives it: in play the bot's finger, then the world's frame.
    void Frame() {
        if (play_) bot_.BeforeFrame();
        const bool before = BallInPlay();
        world_.Tick(FRAME);
        steadyFrames_ = before && BallInPlay() ? steadyFrames_ + 1 : 0;
    }
    // In play: frames until a ball flies again (after a lost game the bot replays); false if none
    // does. On the menu: nothing.
    bool ToPlay() {
        if (!play_) return true;
        for (int i = 0; i < PATIENCE && !BallInPlay(); ++i) Frame();
        return BallInPlay();
    }

    game::GameManager* Manager() const { return game::Controller(); }
    // A game is on, not paused, not between levels, and at least one ball flies in it.
    bool BallInPlay() const {
        game::GameManager* gm = Manager();
        if (!gm || !gm->gameStarted || gm->gameOver || gm->paused || gm->levelLoading) return false;
        for (const auto& ball : gm->balls)
            if (ball) return true;
        return false;
    }
    int Balls() const {
        int n = 0;
        if (game::GameManager* gm = Manager())
            for (const auto& ball : gm->balls) n += ball ? 1 : 0;
        return n;
    }
    const game::AutoPlayer& bot() const { return bot_; }

    // What tells a frame of plain play (hits, drags, touches) from one that changes the game's
    // course: a level ending, an event box shown or taken, an event starting or ending, the ball
    // lost, a game just (re)started.
    struct Course {
        bool inPlay = false, boxShown = false, eventRunning = false;
        int hits = 0, level = 0;
        long long steadyFrames = 0;  // frames in play in a row before this one
        bool operator==(const Course&) const = default;
    };
    Course Now() const {
        Course c;
        c.inPlay = BallInPlay();
        c.steadyFrames = steadyFrames_;
        game::GameManager* gm = Manager();
        if (!gm) return c;
        if (gm->gameEventManager) {
            c.boxShown = gm->gameEventManager->eventBoxActive;
            c.eventRunning = gm->gameEventManager->running;
        }
        if (gm->gameBarManager)
            for (const game::GameBar* bar : gm->gameBarManager->bars) c.hits += bar ? bar->hits : 0;
        if (gm->scoreManager) c.level = gm->scoreManager->levelInt;
        return c;
    }
    // Whether a frame that went from `before` to `after` was plain play, a second of play behind it
    // (a game just started or replayed is still building its scene).
    static bool Plain(const Course& before, const Course& after) {
        return before.inPlay && after.inPlay && before.steadyFrames >= 60 && before.boxShown == after.boxShown &&
               before.eventRunning == after.eventRunning && after.hits >= before.hits && after.level == before.level;
    }

private:
    static constexpr int PATIENCE = 60 * 60;  // a minute of frames to reach play

    engine::World& world_;
    platform::MemorySettingsStore store_;
    platform::AppSettings settings_;
    game::AutoPlayer bot_;
    bool play_;
    long long steadyFrames_ = 0;
};

}  // namespace benchplay
