// The daily-bonus screen of "GameScene": six day tiles in two rows of three, laid out as a snake
// (the second row runs right to left) with an arrow after each tile but the last, and the end
// dialog with the normal and the double reward.
#include <array>
#include <string>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/rewards/DailyBonusElement.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

// Diamonds per streak day: the sixth day is the one worth coming back for.
constexpr std::array<int, 6> DAY_AMOUNTS{10, 20, 30, 50, 75, 150};
constexpr float TILE_W = 250, TILE_H = 300;
constexpr engine::Color LAST_DAY_FRAME = engine::Color::Hex(0x4A3812);

// A reward button's picture sits on its left and its number in the room right of it
// (`NumberRoom`), so the two never touch however many digits the reward has.
constexpr float REWARD_ICON_X = 70, REWARD_ICON_SIZE = 72, REWARD_GAP = 18;

Place NumberRoom() { return Fill(REWARD_ICON_X + REWARD_ICON_SIZE / 2 + REWARD_GAP, 0, REWARD_GAP, 0); }

void IconOnTheLeft(GameObject& button) {
    engine::Transform* icon = button.transform.Find("Icon");
    auto* rect = icon ? icon->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = {0, 0.5f};
    rect->anchoredPosition = {REWARD_ICON_X, 0};
    rect->sizeDelta = {REWARD_ICON_SIZE, REWARD_ICON_SIZE};
}

engine::Vec2 TilePlace(int day) {
    const int row = (day - 1) / 3;
    const int column = row == 0 ? (day - 1) % 3 : 2 - (day - 1) % 3;
    return {-310.0f + 310.0f * column, row == 0 ? 130.0f : -250.0f};
}

void BuildTile(World& w, GameObject& panel, int day) {
    const engine::Vec2 at = TilePlace(day);
    GameObject& tile = Node(w, panel, "Day_" + std::to_string(day), At(0.5f, 0.5f, at.x, at.y, TILE_W, TILE_H));
    // The big last day is set apart by a deep amber frame and a gold title, muted enough that
    // today's lit tile stays the one that draws the eye.
    const bool last = day == 6;
    const engine::Color frameColor = last ? LAST_DAY_FRAME : look::VIOLET;
    auto& element = tile.AddComponent<game::DailyBonusElement>();
    element.amount = DAY_AMOUNTS[day - 1];
    element.frameColor = frameColor;
    GameObject& frame = Panel(w, tile, game::names::RoundFrame, Fill(), frameColor);
    Label(w, frame, game::names::Day, At(0.5f, 1, 0, -48, 230, 56), "Day " + std::to_string(day), look::BODY,
          last ? look::GOLD : look::WHITE);
    Image(w, frame, "DiamondIcon", At(0.5f, 0.5f, 0, -5, 96, 96), "icon_diamond", look::AQUA);
    Label(w, frame, game::names::Amount, At(0.5f, 0, 0, 48, 230, 64), std::to_string(DAY_AMOUNTS[day - 1]), look::LEVEL, look::AQUA);
    Image(w, frame, "Checkmark", At(1, 1, -30, -30, 64, 64), "icon_check", engine::Color::Hex(0x3CF08C));
}

void BuildArrow(World& w, GameObject& panel, int day) {
    const engine::Vec2 from = TilePlace(day), to = TilePlace(day + 1);
    const engine::Vec2 mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    const bool down = from.x == to.x;
    const bool left = to.x < from.x;
    GameObject& arrow = Node(w, panel, game::names::Arrow_ + std::to_string(day), At(0.5f, 0.5f, mid.x, mid.y, 56, 56));
    GameObject& picture = Image(w, arrow, "ArrowPicture", Fill(), left ? "icon_arrow_left" : "icon_arrow_right", look::CYAN);
    if (down) picture.transform.localRotation = -90;
}

void BuildEndDialog(World& w, GameObject& panel) {
    GameObject& dialog = Panel(w, panel, game::names::DailyBonusEndDialog, At(0.5f, 0, 0, 165, 900, 270),
                               engine::Color::Hex(0x0B1026, 0.95f));
    GameObject& normal = Button(w, dialog, game::names::NormalReward, At(0.5f, 0.5f, -230, 0, 340, 150), ButtonStyle::Secondary,
                                "icon_diamond");
    IconOnTheLeft(normal);
    Label(w, normal, game::names::NormalRewardText, NumberRoom(), "0", look::BUTTON, look::AQUA);
    Label(w, dialog, game::names::OrText, At(0.5f, 0.5f, -20, 0, 100, 60), "or", look::BODY, look::WHITE, false);
    GameObject& twice = Button(w, dialog, game::names::DoubleReward, At(0.5f, 0.5f, 220, 0, 380, 150), ButtonStyle::Primary,
                               "icon_video");
    IconOnTheLeft(twice);
    Label(w, twice, game::names::DoubleRewardText, NumberRoom(), "0", look::BUTTON);
    Label(w, dialog, "DoubleCaption", At(0.5f, 0.5f, 220, 105, 380, 44), "x2", look::SMALL, look::GOLD);
    dialog.SetActive(false);
}

}  // namespace

void BuildDailyBonusScreen(World& w) {
    GameObject& canvas = Canvas(w, game::names::DailyBonusCanvas, 30);
    Image(w, canvas, "DailyBonusDim", Fill(), "", engine::Color(0, 0, 0, 0.65f)).GetComponent<engine::Image>()->raycastTarget = true;
    GameObject& area = SafeArea(w, canvas);
    GameObject& panel = Panel(w, area, "DailyBonusPanel", At(0.5f, 0.5f, 0, 20, 1000, 1460));
    Image(w, panel, "DailyBonusGift", At(0.5f, 1, 0, -100, 120, 120), "icon_gift", look::GOLD);
    Label(w, panel, "DailyBonusTitle", At(0.5f, 1, 0, -220, 900, 110), "DAILY BONUS", look::TITLE, look::GOLD);
    Label(w, panel, "DailyBonusHint", At(0.5f, 1, 0, -300, 900, 50), "Come back every day for a bigger gift",
          look::SMALL, look::WHITE, false);
    for (int day = 1; day <= 6; ++day) BuildTile(w, panel, day);
    for (int day = 1; day < 6; ++day) BuildArrow(w, panel, day);
    BuildEndDialog(w, panel);
    canvas.SetActive(false);
}

}  // namespace scenes
