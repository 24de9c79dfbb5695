// A long session must not pile up: after some games of warm-up, the world holds no more objects,
// routines, colliders, collision ignores or canvases however many games follow. Counts are taken
// whenever play starts (a game or its revive); what a start holds varies (the starfield, a
// routine of the moment), so the most seen in the warm-up games bounds every later one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/World.h"
#include "engine/d2/Physics2D.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "tests/support/GameHarness.h"

namespace {

struct Counts {
    size_t objects = 0, routines = 0, colliders = 0, ignores = 0, canvases = 0;

    static Counts Of(engine::World& world) {
        return {world.objectCount(), world.routines().Count(), world.physics().colliders().size(),
                world.physics().ignoredPairCount(), world.ui().canvases().size()};
    }
    void TakeMax(const Counts& c) {
        objects = std::max(objects, c.objects);
        routines = std::max(routines, c.routines);
        colliders = std::max(colliders, c.colliders);
        ignores = std::max(ignores, c.ignores);
        canvases = std::max(canvases, c.canvases);
    }
    std::string Text() const {
        char line[160];
        std::snprintf(line, sizeof line, "objects %zu, routines %zu, colliders %zu, ignores %zu, canvases %zu", objects,
                      routines, colliders, ignores, canvases);
        return line;
    }
};

TEST(AutoPlayerSession, TheWorldDoesNotGrowWithGamesPlayed) {
    constexpr int WARM_UP = 3, GAMES = 10;
    GameHarness game;
    game.store().SetInt("playedBefore", 1);
    game::AutoPlayer bot(game.world(), GAMES, 0);  // the shortest games
    Counts warm, later;
    int starts = 0;
    bool wasInPlay = false;
    for (long frame = 0; frame < 60L * 60 * 20 && !bot.Done(); ++frame) {
        bot.BeforeFrame();
        game.Frames(1);
        const game::GameManager* gm = game::Controller();
        const bool inPlay = gm && gm->gameStarted;
        if (inPlay && !wasInPlay) {
            ++starts;
            (bot.summary().games < WARM_UP ? warm : later).TakeMax(Counts::Of(game.world()));
        }
        wasInPlay = inPlay;
    }
    ASSERT_TRUE(bot.Done()) << "waiting for " << bot.Waiting();
    ASSERT_GE(starts, GAMES);
    EXPECT_LE(later.objects, warm.objects) << "after warm-up: " << warm.Text() << "\nlater: " << later.Text();
    // One routine may be between two waits at a start (an effect that has not yet ended): a leak of
    // one per game would be seven over.
    EXPECT_LE(later.routines, warm.routines + 1) << "after warm-up: " << warm.Text() << "\nlater: " << later.Text();
    EXPECT_LE(later.colliders, warm.colliders) << "after warm-up: " << warm.Text() << "\nlater: " << later.Text();
    EXPECT_LE(later.ignores, warm.ignores) << "after warm-up: " << warm.Text() << "\nlater: " << later.Text();
    EXPECT_LE(later.canvases, warm.canvases) << "after warm-up: " << warm.Text() << "\nlater: " << later.Text();
}

}  // namespace
