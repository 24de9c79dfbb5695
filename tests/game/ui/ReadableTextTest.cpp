// Text a new player must read, checked against what is drawn behind it on its canvas: the timed
// buttons' "Ready!", the watcher offer's title and hint, the shop's "Own the one above" and the
// challenges' rewards. Each must stand out from the pictures under it (the contrast ratio of
// the web's accessibility rules) over the darkest backdrop and over a white one, as a light
// design's would be, and be at least the size of the small labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/FlowGame.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr Color NIGHT{0x0B / 255.0f, 0x10 / 255.0f, 0x26 / 255.0f, 1};
constexpr Color LIGHT{1, 1, 1, 1};
constexpr float SMALLEST_TEXT = 32;  // canvas units: the small labels

double Luminance(Color c) {
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(Color top, Color under) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// What the canvas groups above an object leave of it.
float GroupAlpha(const GameObject& object) {
    float alpha = 1;
    for (const engine::Transform* t = &object.transform; t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>(); group && group->IsEnabled()) alpha *= group->alpha;
    return alpha;
}

// One side of a nine-sliced picture: where a point `at` canvas units into a rectangle `size` long
// falls in a sprite `pixels` long with borders `low` and `high` drawn one pixel a canvas unit.
float SliceAxis(float at, float size, float pixels, float low, float high) {
    if (at < low) return at;
    if (size - at < high) return pixels - (size - at);
    const float middle = size - low - high;
    return middle > 0 ? low + (at - low) / middle * (pixels - low - high) : low;
}

// How much of the image's picture covers the screen point: its sprite's alpha there (1 without a
// sprite). Filled images are taken as full.
float Coverage(const engine::Image& image, const engine::RectTransform& rect, engine::Vec2 point) {
    const engine::Sprite* sprite = image.sprite.get();
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return 1;
    const std::vector<uint8_t> pixels = sprite->LoadPixels();
    if (pixels.empty()) return 1;
    const engine::Rect r = rect.screenRect;
    const float k = r.width / std::max(rect.rect.width, 1.0f);  // screen pixels a canvas unit
    const float ax = (point.x - r.x) / k, ay = (point.y - r.y) / k;
    float sx = 0, sy = 0;
    if (image.type == engine::Image::Type::Sliced && sprite->Sliced()) {
        const float unit = 100 / sprite->pixelsPerUnit;  // canvas units a sprite pixel
        sx = SliceAxis(ax / unit, rect.rect.width / unit, sprite->width, sprite->borderLeft, sprite->borderRight);
        sy = SliceAxis(ay / unit, rect.rect.height / unit, sprite->height, sprite->borderBottom, sprite->borderTop);
    } else {
        sx = ax / rect.rect.width * sprite->width;
        sy = ay / rect.rect.height * sprite->height;
    }
    const int x = std::clamp(static_cast<int>(sx), 0, sprite->width - 1);
    const int y = std::clamp(sprite->height - 1 - static_cast<int>(sy), 0, sprite->height - 1);  // rows from the top
    return pixels[(static_cast<size_t>(y) * sprite->width + x) * 4 + 3] / 255.0f;
}

// Lays every picture drawn before `label` on its canvas (depth first, an object before its
// children) that covers `point` over `colour`; true once the label is reached. Additive light is
// left out: a glow brightens the text's backing too, so it takes nothing from the contrast.
bool LayUnder(const GameObject& object, const GameObject& label, engine::Vec2 point, Color& colour) {
    if (&object == &label) return true;
    if (!object.activeInHierarchy()) return false;
    const auto* image = object.GetComponent<engine::Image>();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (image && image->IsEnabled() && !image->additive && rect && rect->screenRect.Contains(point)) {
        Color c = image->color;
        c.a *= image->type == engine::Image::Type::Filled ? 1 : Coverage(*image, *rect, point);
        if (auto* button = object.GetComponent<engine::Button>(); button && !button->IsInteractable())
            c = c * button->disabledTint;
        c.a *= GroupAlpha(object);
        colour = Over(c, colour);
    }
    for (const engine::Transform* child : object.transform.children())
        if (LayUnder(child->gameObject(), label, point, colour)) return true;
    return false;
}

// The contrast of the label's text with what is under its middle, over `backdrop`.
double ContrastOn(const GameObject& label, Color backdrop) {
    const GameObject* root = &label;
    while (root->transform.parent()) root = &root->transform.parent()->gameObject();
    const engine::Vec2 middle = label.GetComponent<engine::RectTransform>()->screenRect.center();
    Color under = backdrop;
    LayUnder(*root, label, middle, under);
    const auto* text = label.GetComponent<engine::Text>();
    Color ink = text->color;
    ink.a *= GroupAlpha(label);
    return Contrast(Over(ink, under), under);
}

// Checks one label as drawn now: shown, large enough, and standing out from its backing.
void ExpectReadable(FlowGame& game, const std::string& name, double least) {
    SCOPED_TRACE(name);
    GameObject* label = game.Find(name);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->activeInHierarchy());
    const auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_GE(text->fontSize, SMALLEST_TEXT);
    EXPECT_GE(ContrastOn(*label, NIGHT), least) << "over the night backdrop";
    EXPECT_GE(ContrastOn(*label, LIGHT), least) << "over a light design";
}

// Normal text needs 4.5 to 1, large bold text (titles, "Ready!") 3 to 1.
constexpr double TEXT = 4.5, LARGE = 3;

TEST(ReadableText, TheTimedButtonsReadyReadsOnItsPillWhileItBreathes) {
    FlowGame game;
    game.Frames(3);  // the clock is ready, both rewards never taken
    ASSERT_TRUE(game.Shown("WheelButton/ReadyText"));
    for (int frame = 0; frame < 120; frame += 10) {  // a whole breath of the glow
        game.Frames(10);
        ExpectReadable(game, "WheelButton/ReadyText", LARGE);
        ExpectReadable(game, "DailyBonusButton/ReadyText", LARGE);
    }
}

TEST(ReadableText, TheWatcherOffersTitleAndHintReadOverAnyBackdrop) {
    FlowGame game;
    game.store().SetInt("playedBefore", 1);
    game.store().SetInt("WATCHER_amount", 2);
    game.Reboot();
    game.Frames(3);
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(1);
    ASSERT_TRUE(game.Shown("WatcherButton"));
    ExpectReadable(game, "WatcherTitle", LARGE);
    ExpectReadable(game, "WatcherHint", TEXT);
}

TEST(ReadableText, TheShopSaysWhatUnlocksABallInTextThatReadsOnItsCard) {
    FlowGame game;
    game.Frames(3);
    ASSERT_TRUE(game.Press("ShopButton"));
    game.Frames(3);
    ASSERT_EQ(game.world().activeScene(), "ShopScene");
    ExpectReadable(game, "BALL_2/LockText", TEXT);
}

TEST(ReadableText, AChallengesRewardReadsOnItsPanelAndOnItsClaimButton) {
    FlowGame game;
    game.store().SetInt("challenge_progress_hit_bars_top", 150);
    game.Frames(3);
    ASSERT_TRUE(game.Press("ChallengeButton"));
    game.Frames(3);
    ASSERT_EQ(game.world().activeScene(), "ChallengeScene");
    ExpectReadable(game, "Challenge_hit_bars_left/ClaimButton/Text", TEXT);  // still ahead
    // To claim: the primary buttons' white on magenta, in large bold digits.
    ExpectReadable(game, "Challenge_hit_bars_top/ClaimButton/Text", LARGE);
}

}  // namespace
