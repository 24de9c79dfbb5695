// Many seeded games of the real game, headless: every event kind comes up, and whatever an event
// did is undone by the time its game is over, however the game ends.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/events/EventGame.h"

namespace {

using events_test::EventGame;
using Cut = EventGame::Cut;

const std::set<std::string> ALL_KINDS = {"FastBall", "BallShrink", "event_barslowdown", "BarsInverted",
                                         "SecondBall", "Darkness", "Lightning", "Nuke",
                                         "DiamondBurst", "DoublePoints"};

// Steers the first ball at the box while one is out, as a player chasing boxes would.
void ChaseTheBox(EventGame& g) {
    if (!g.events().eventBoxActive) return;
    for (auto& ref : g.gm().balls) {
        game::BallScript* ball = ref.get();
        if (!ball || ball->speed <= 0) continue;
        const engine::Vec2 to = g.events().lastBoxPosition.xy() - ball->transform().position().xy();
        if (to.Length() > 1e-3f) ball->velocity = to.Normalized() * ball->speed;
        return;
    }
}

bool InPlay(EventGame& g) { return !g.gm().gameOver && g.LiveBalls() > 0 && g.gm().gameStarted; }

// Plays until the game is over (or `seconds` of play have passed), chasing boxes when asked.
void PlayOn(EventGame& g, double seconds, bool chase) {
    for (int frame = 0; frame < seconds * 50 && InPlay(g); ++frame) {
        if (chase) ChaseTheBox(g);
        g.game.Frames(1, 0.02);
    }
}

void BackToMenu(EventGame& g) {
    for (int i = 0; i < 600 && !g.gm().gameOver; ++i) g.game.Frames(1, 0.02);  // a stuck game ends by a loss
    if (!g.gm().gameOver) {
        for (auto& b : g.gm().balls)
            if (b) b->GameOver();
        g.game.Frames(2);
    }
    g.game.Seconds(4);  // the result screen counts up
    g.gm().ToMainMenu();
    g.game.Frames(3);
}

TEST(EventSoak, EveryKindOccursAndNothingIsLeftBehindAfterAnyGame) {
    EventGame g(7);
    std::set<std::string> seen;
    int games = 0;
    for (; games < 80 && seen.size() < ALL_KINDS.size(); ++games) {
        SCOPED_TRACE("game " + std::to_string(games));
        g.Play(false);
        // A third of the games are left through the pause menu, a third restarted there.
        const int way = games % 3;
        PlayOn(g, way == 0 ? 120 : 6, true);
        if (way != 0 && InPlay(g)) g.CutShort(way == 1 ? Cut::Menu : Cut::Restart);
        if (way == 2) PlayOn(g, 120, true);  // the restarted game runs to its end
        if (!g.gm().uiCanvas->activeSelf()) BackToMenu(g);
        g.ExpectNothingLeft("at the menu");
        for (const auto& [kind, count] : g.events().StartsByKind())
            if (count > 0) seen.insert(kind);
        if (HasFailure()) break;
    }
    EXPECT_EQ(seen, ALL_KINDS) << "after " << games << " games";
    RecordProperty("games", games);
    std::string starts;
    for (const auto& [kind, count] : g.events().StartsByKind())
        starts += kind + "=" + std::to_string(count) + " ";
    RecordProperty("starts", starts);
}

TEST(EventSoak, UndraggedPlayMeetsABoxAndAnnouncesItsEvents) {
    EventGame g(3);
    bool boxShown = false, announced = false;
    for (int game = 0; game < 12 && !(boxShown && announced); ++game) {
        g.Play(false);
        for (int frame = 0; frame < 120 * 50 && InPlay(g); ++frame) {
            g.game.Frames(1, 0.02);
            boxShown = boxShown ||
                       (g.events().eventBoxActive &&
                        g.game.Find("VisibleEventBox")->GetComponent<engine::ParticleSystem>()->isEmitting());
            announced = announced || g.game.Find("EventImage")->activeInHierarchy() ||
                        g.game.Find("EventText")->activeInHierarchy();
        }
        BackToMenu(g);
    }
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(announced);
}

}  // namespace
