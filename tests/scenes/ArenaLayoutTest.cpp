// The screens that show the arena keep what the player reads and presses inside its walls, at any
// window shape: a tall phone, the default portrait window, a wide desktop window, a square one, a
// phone with a notch. The walls line the safe area's edges, so a button placed only by the safe
// area ends up on a wall in some shapes (the pause button on the top-right corner in 1280 × 720).
// The results panel and the menu's counter are held to the same shapes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ServicesScope.h"
#include "game/core/GameBar.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/shop/MainMenuDiamondEffect.h"
#include "game/shop/NewBestLine.h"
#include "game/shop/BackgroundSwitcher.h"
#include "scenes/Boot.h"

namespace {

using engine::Rect;

struct Shape {
    const char* name;
    int width, height;
    Rect safeArea{};  // empty: the whole screen
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"Portrait540x960", 540, 960},
        {"Portrait1080x1920", 1080, 1920},
        {"Wide1280x720", 1280, 720},
        {"Wide2400x1080", 2400, 1080},
        {"Square800x800", 800, 800},
        {"TallPhone1080x2400", 1080, 2400},
        {"NotchedPhone1080x2340", 1080, 2340, Rect{0, 100, 1080, 2340 - 100 - 140}},
    };
    return shapes;
}

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) { return info.param.name; }
void PrintTo(const Shape& shape, std::ostream* os) { *os << shape.name; }

// The part of the screen the four walls enclose, in pixels: from the inner edge of each wall.
// The walls slide along their own edge of the arena, never across it, so this holds in play.
Rect Inside(engine::World& world) {
    const engine::Camera* camera = world.MainCamera();
    auto wall = [&](const char* tag) -> const game::GameBar& {
        const engine::GameObject* object = world.FindWithTag(tag, true);
        EXPECT_NE(object, nullptr) << tag;
        return *object->GetComponent<game::GameBar>();
    };
    const float left = camera->WorldToScreenPoint({wall("barLeft").GetXMax(), 0, 0}).x;
    const float right = camera->WorldToScreenPoint({wall("barRight").GetXMin(), 0, 0}).x;
    const float bottom = camera->WorldToScreenPoint({0, wall("barBottom").GetYMax(), 0}).y;
    const float top = camera->WorldToScreenPoint({0, wall("barTop").GetYMin(), 0}).y;
    return {left, bottom, right - left, top - bottom};
}

// Whether `inner` lies within `outer` shrunk by `margin` pixels on every side.
bool Within(const Rect& inner, const Rect& outer, float margin) {
    return inner.x >= outer.x + margin && inner.y >= outer.y + margin && inner.xMax() <= outer.xMax() - margin &&
           inner.yMax() <= outer.yMax() - margin;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + "]";
}

class ArenaLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        world.screen.width = GetParam().width;
        world.screen.height = GetParam().height;
        world.screen.safeAreaOverride = GetParam().safeArea;
        scenes::Boot(world);
        world.Tick(1.0 / 60);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
    }

    // Each element is shown, and inside the walls with room for the walls' glowing outline
    // (measured in the element's own canvas units, as the outline is drawn).
    void ExpectInsideTheWalls(const std::vector<const char*>& names) {
        const Rect inside = Inside(world);
        ASSERT_GT(inside.width, 0);
        ASSERT_GT(inside.height, 0);
        for (const char* name : names) {
            SCOPED_TRACE(name);
            engine::GameObject* object = world.Find(name, true);
            ASSERT_NE(object, nullptr);
            EXPECT_TRUE(object->activeInHierarchy());
            const auto* rect = object->GetComponent<engine::RectTransform>();
            ASSERT_NE(rect, nullptr);
            const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
            ASSERT_NE(canvas, nullptr);
            const float glow = OUTLINE_GLOW * canvas->scaleFactor;
            EXPECT_TRUE(Within(rect->screenRect, inside, glow))
                << Describe(rect->screenRect) << " is not inside the walls " << Describe(inside) << " by " << glow;
        }
    }

    // How far a wall's glowing outline reaches past its edge, in canvas units.
    static constexpr float OUTLINE_GLOW = 14;

    ServicesScope services;
    engine::World world;
};

TEST_P(ArenaLayoutTest, PlayKeepsTheScoreLevelAndPauseButtonInsideTheWalls) {
    engine::GameObject* play = world.Find("PlayButton", true);
    ASSERT_NE(play, nullptr);
    game::Controller()->playerPrefsManager->SetPlayedBefore(true);  // straight into play
    play->GetComponent<engine::Button>()->Click();
    Frames(90);
    for (const char* tag : {"barTop", "barBottom", "barLeft", "barRight"})
        ASSERT_TRUE(world.FindWithTag(tag, true)->GetComponent<game::GameBar>()->IsDrawn()) << tag << " is not shown";
    ExpectInsideTheWalls({"PauseButton", "ScoreText", "LevelText"});

    // And the score never runs under the pause button, however many digits it grows to.
    const Rect score = world.Find("ScoreText", true)->GetComponent<engine::RectTransform>()->screenRect;
    const Rect pause = world.Find("PauseButton", true)->GetComponent<engine::RectTransform>()->screenRect;
    const bool apart = score.xMax() <= pause.x || pause.xMax() <= score.x || score.yMax() <= pause.y ||
                       pause.yMax() <= score.y;
    EXPECT_TRUE(apart) << "score " << Describe(score) << " overlaps the pause button " << Describe(pause);
}

TEST_P(ArenaLayoutTest, TheDesignShopKeepsItsButtonsInsideTheWalls) {
    world.LoadScene("ShopSceneBackground");
    Frames(30);
    ASSERT_EQ(world.activeScene(), "ShopSceneBackground");
    // On a middle design both arrows show.
    world.Find("BackgroundCanvas")->GetComponent<game::BackgroundSwitcher>()->SetBackground(2);
    Frames(2);
    ExpectInsideTheWalls({"ExitButton", "ArrowLeft", "ArrowRight", "CoinsPanel", "BuyPanel", "Title"});
}

// The results panel with a new best: the score, the "NEW BEST" line and the three result rows each
// keep a clear band of their own, top to bottom inside the panel, and the rows use the panel down
// to its foot rather than leaving it empty under the diamonds.
TEST_P(ArenaLayoutTest, TheResultsPanelGivesEveryRowItsOwnRoom) {
    world.Find("GameOverCanvas", true)->SetActive(true);
    game::NewBestLine::Report(world, true, 1234);
    Frames(30);  // the line's pop is over
    const engine::Canvas* canvas = world.Find("GameOverCanvas", true)->GetComponent<engine::Canvas>();
    const float unit = canvas->scaleFactor;  // pixels a canvas unit
    auto box = [&](const char* name) {
        engine::GameObject* object = world.Find(name, true);
        EXPECT_TRUE(object && object->activeInHierarchy()) << name;
        return object ? object->GetComponent<engine::RectTransform>()->screenRect : Rect{};
    };
    const Rect panel = box("ScorePanel");
    const char* rows[] = {"EndScoreText", "NewBestText", "ScoreTextBall", "ScoreTextBackground", "ScoreTextBurst", "CoinsGained"};
    constexpr float GAP = 12, ROW_HEIGHT = 72;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i]);
        const Rect r = box(rows[i]);
        EXPECT_TRUE(Within(r, panel, 0)) << Describe(r) << " is not inside the panel " << Describe(panel);
        if (i + 1 < std::size(rows)) {
            const Rect next = box(rows[i + 1]);
            EXPECT_GE(r.y - next.yMax(), GAP * unit) << Describe(r) << " crowds " << rows[i + 1] << " " << Describe(next);
        }
    }
    EXPECT_LE(box("CoinsGained").y - panel.y, 1.5f * ROW_HEIGHT * unit) << "the panel is left empty under the rows";
}

// The menu's "+n" of new diamonds rises towards the counter and never into it: from where it
// starts to where its rise ends it keeps clear of the counter's panel.
TEST_P(ArenaLayoutTest, TheNewDiamondsRiseStopsShortOfTheCounter) {
    engine::GameObject* plus = world.Find("DiamondsGained", true);
    ASSERT_NE(plus, nullptr);
    plus->SetActive(true);
    Frames(1);
    const float unit = plus->GetComponentInParent<engine::Canvas>()->scaleFactor;
    const Rect start = plus->GetComponent<engine::RectTransform>()->screenRect;
    const Rect counter = world.Find("CoinsPanel", true)->GetComponent<engine::RectTransform>()->screenRect;
    const Rect end{start.x, start.y + game::MainMenuDiamondEffect::PLUS_RISE * unit, start.width, start.height};
    EXPECT_LE(end.yMax(), counter.y) << "the rise ends at " << Describe(end) << ", in the counter " << Describe(counter);
    EXPECT_TRUE(Within(start, Rect{0, 0, static_cast<float>(world.screen.width), static_cast<float>(world.screen.height)}, 0))
        << "it starts on the screen";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ArenaLayoutTest, ::testing::ValuesIn(Shapes()), ShapeName);

}  // namespace
