// What stands at the top of the arena stays readable: the "+n" of every hit rises beside the
// score's digits (or under the level when there is no room beside them), never over the digits
// or the level, and no event box is placed over the score and the level, at every window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BarScaler.h"
#include "game/events/GameEventManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "tests/game/events/EventGame.h"

namespace {

using events_test::EventGame;

struct Window {
    const char* name;
    int width, height;
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

// The drawn extent of a one-line label's text, in screen pixels: its digits are tabular, 0.70 em
// wide in the numbers' font, other characters at most 0.84 em (the "+").
engine::Rect TextBox(const engine::RectTransform& rect, const std::string& text, float fontSize, float scale) {
    float width = 0;
    for (char c : text) width += (c >= '0' && c <= '9' ? 0.70f : 0.84f) * fontSize;
    const float w = width * scale, h = fontSize * 0.75f * scale;  // the digits' cap height
    const engine::Vec2 c = rect.screenRect.center();
    return {c.x - w / 2, c.y - h / 2, w, h};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class AtTheTop : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        g.game.world().screen.width = GetParam().width;
        g.game.world().screen.height = GetParam().height;
        g.game.Frames(2);
        g.Play();
    }
    const engine::RectTransform& RectOf(const char* name) {
        return *g.game.Find(name)->GetComponent<engine::RectTransform>();
    }
    float Scale() { return g.game.Find("GameCanvas")->GetComponent<engine::Canvas>()->scaleFactor; }

    EventGame g;
};

TEST_P(AtTheTop, ThePointsOfAHitNeverCoverTheScoreOrTheLevel) {
    for (int score : {0, 7, 95, 940, 9'990, 99'980, 999'970}) {
        SCOPED_TRACE("score " + std::to_string(score));
        g.gm().scoreManager->scoreInt = score;
        g.gm().scoreManager->AddScore(1);
        engine::GameObject* message = g.gm().atp->atpObject.get();
        ASSERT_NE(message, nullptr);
        const auto* label = message->GetComponent<engine::Text>();
        const float scale = Scale();
        const float pointsFont = game::AnimatedTextPlayer::DrawnSize(game::ScoreManager::POINTS_FONT_SIZE);
        const auto* scoreText = g.game.Find("ScoreText")->GetComponent<engine::Text>();
        const auto* levelText = g.game.Find("LevelText")->GetComponent<engine::Text>();
        // Through the whole rise, frame by frame.
        for (int frame = 0; frame < 45 && message->activeInHierarchy(); ++frame) {
            g.game.Frames(1);
            const engine::Rect points = TextBox(*message->GetComponent<engine::RectTransform>(), label->text, pointsFont, scale);
            const engine::Rect digits = TextBox(RectOf("ScoreText"), scoreText->text, scoreText->fontSize, scale);
            const engine::Rect level = TextBox(RectOf("LevelText"), levelText->text, levelText->fontSize, scale);
            ASSERT_FALSE(Overlap(points, digits)) << "over the score's digits, frame " << frame;
            ASSERT_FALSE(Overlap(points, level)) << "over the level, frame " << frame;
            // And still inside the arena, where the walls do not cover it.
            const engine::Rect arena = game::BarScaler::ArenaInside(g.game.world());
            ASSERT_GE(points.x, arena.x) << frame;
            ASSERT_LE(points.xMax(), arena.xMax()) << frame;
        }
    }
}

TEST_P(AtTheTop, NoEventBoxLandsOnTheScoreOrTheLevel) {
    const engine::Rect level = RectOf("LevelText").screenRect;
    const float bandBottom = game::BarScaler::ToWorldY(g.game.world(), level.y);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 300; ++i) {
        g.events().SpawnEventBox();
        ASSERT_TRUE(g.events().eventBoxActive);
        const float y = g.events().lastBoxPosition.y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        ASSERT_LE(y + game::GameEventManager::BOX_CLEARANCE, bandBottom + 1e-4f) << "box " << i << " in the score's band";
        g.events().RemoveEventBox(true);
    }
    // The rest of the arena is still used from bottom to just under the band.
    const engine::Rect rect = g.gm().gameBarManager->gameRect;
    EXPECT_LT(lowest, rect.y + game::GameEventManager::BOX_MARGIN + 0.5f);
    EXPECT_GT(highest, bandBottom - game::GameEventManager::BOX_CLEARANCE - 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Windows, AtTheTop,
                         ::testing::Values(Window{"Phone540x960", 540, 960}, Window{"Small360x640", 360, 640},
                                           Window{"Wide1280x720", 1280, 720}, Window{"Wide1600x900", 1600, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PointsOffset, BesideTheDigitsWhileTheyFitElseUnderTheLevel) {
    struct Case {
        int digits, chars;
        float room;
        bool beside;
    };
    const float font = 140, levelBottom = 150;
    for (const Case& c : {Case{1, 2, 480, true}, Case{5, 3, 480, true}, Case{6, 3, 480, false}, Case{3, 3, 200, false},
                          Case{9, 4, 2000, true}}) {
        SCOPED_TRACE(std::to_string(c.digits) + " digits, room " + std::to_string(c.room));
        const engine::Vec2 at = game::ScoreManager::PointsOffset(c.digits, c.chars, font, c.room, levelBottom);
        if (c.beside) {
            EXPECT_GT(at.x, c.digits * 0.70f * font / 2) << "right of the digits";
        } else {
            EXPECT_EQ(at.x, 0);
            EXPECT_LT(at.y + game::AnimatedTextPlayer::RISE, -levelBottom) << "its whole rise under the level";
        }
    }
}

}  // namespace
