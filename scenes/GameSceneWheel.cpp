// The prize-wheel screen inside "GameScene"'s "WheelCanvas": the wheel of eight coloured sectors
// with their diamonds and pegs on the rim, the pointer at the top, Spin, Close, and the prize
// dialog that counts up to the prize.
#include <cmath>
#include <string>

#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/rewards/CollisionCheck.h"
#include "game/rewards/SpinWheel.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;

constexpr float WHEEL_SIZE = 820;
constexpr int PEGS = 16;
// Half a peg's spacing off the sectors' centres: at rest the pointer sits between two pegs.
constexpr float FIRST_PEG = 11.25f;

// One sector a 45 degrees, centred on its angle in the wheel's own frame. With the wheel at
// rotation R the sector at 90 - R sits under the pointer, so the prize table's angles (45, 90,
// 135, 180 and 0 for 500) land on 50, 75, 100, 250 and 500.
struct Sector {
    float centre;
    int diamonds;
    engine::Color color;
};
constexpr Sector SECTORS[] = {
    {90, 500, look::GOLD},
    {45, 50, look::MAGENTA},
    {0, 75, look::CYAN},
    {315, 100, engine::Color::Hex(0x7A4DFF)},
    {270, 250, engine::Color::Hex(0xFF8A1F)},
    {225, 50, look::MAGENTA},
    {180, 75, look::CYAN},
    {135, 100, engine::Color::Hex(0x7A4DFF)},
};

engine::Vec2 OnRim(float degrees, float radius) {
    const float r = degrees * 3.14159265f / 180;
    return {std::cos(r) * radius, std::sin(r) * radius};
}

void BuildSector(World& w, GameObject& wheel, const Sector& s, int index) {
    GameObject& slice = Image(w, wheel, "Sector_" + std::to_string(index), Fill(), "button_round", s.color);
    auto* image = slice.GetComponent<engine::Image>();
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Radial360;
    image->fillOrigin = 1;  // from the right, that is from angle 0 of the slice
    image->fillClockwise = false;
    image->fillAmount = 45.0f / 360;
    slice.transform.localRotation = s.centre - 22.5f;
    const engine::Vec2 at = OnRim(s.centre, WHEEL_SIZE * 0.33f);
    GameObject& label = Label(w, wheel, "SectorText_" + std::to_string(index), At(0.5f, 0.5f, at.x, at.y, 200, 70),
                              std::to_string(s.diamonds), look::LEVEL, look::WHITE);
    label.transform.localRotation = s.centre - 90;  // reads outward from the hub
}

}  // namespace

void BuildWheelScreen(World& w) {
    GameObject* canvas = w.Find(game::names::WheelCanvas, true);
    if (!canvas) return;
    GameObject& area = SafeArea(w, *canvas);
    Label(w, area, "WheelTitle", At(0.5f, 1, 0, -220, 1000, 120), "PRIZE WHEEL", look::TITLE, look::GOLD);

    Image(w, area, "WheelRim", At(0.5f, 0.5f, 0, 130, WHEEL_SIZE + 60, WHEEL_SIZE + 60), "button_round",
          engine::Color::Hex(0x151A3A));
    GameObject& wheel = Node(w, area, game::names::Wheel, At(0.5f, 0.5f, 0, 130, WHEEL_SIZE, WHEEL_SIZE));
    auto& spin = wheel.AddComponent<game::SpinWheel>();
    spin.endIndex = 0;
    // Slows steeply at first, then lingers: the last sectors tick past one by one.
    spin.curve = [](float t) { return std::pow(1 - std::min(t, 1.0f), 2.2f); };
    int index = 0;
    for (const Sector& s : SECTORS) BuildSector(w, wheel, s, index++);
    for (int p = 0; p < PEGS; ++p) {
        const engine::Vec2 at = OnRim(FIRST_PEG + p * 360.0f / PEGS, WHEEL_SIZE * 0.47f);
        Image(w, wheel, "Peg_" + std::to_string(p), At(0.5f, 0.5f, at.x, at.y, 26, 26), "button_round", look::WHITE);
    }
    Image(w, wheel, "WheelHub", At(0.5f, 0.5f, 0, 0, 150, 150), "button_round", look::NIGHT);
    Image(w, wheel, "WheelHubDiamond", At(0.5f, 0.5f, 0, 0, 80, 80), "icon_diamond", look::AQUA);

    // The pointer hangs above the wheel's top and swings about its upper end.
    Place hinge = At(0.5f, 0.5f, 0, 130 + WHEEL_SIZE / 2 + 70, 100, 130);
    hinge.pivot = {0.5f, 1};
    GameObject& pointer = Node(w, area, "WheelPointer", hinge);
    GameObject& tip = Image(w, pointer, "PointerTip", At(0.5f, 0.5f, 0, 0, 130, 100), "icon_arrow_right", look::WHITE);
    tip.transform.localRotation = -90;  // points down at the rim
    auto& check = pointer.AddComponent<game::CollisionCheck>();
    check.spinWheel = &spin;
    check.pegCount = PEGS;
    check.firstPeg = FIRST_PEG;

    // The manager fades the whole button, caption and icon too, while it cannot be pressed.
    Button(w, area, "SpinButton", At(0.5f, 0, 0, 420, 480, 150), ButtonStyle::Primary, "icon_wheel", "SPIN")
        .AddComponent<engine::CanvasGroup>();

    Image(w, area, game::names::EndDialogBackground, Fill(), "", engine::Color(0, 0, 0, 0.7f)).SetActive(false);
    GameObject& dialog = Panel(w, area, game::names::EndDialog, At(0.5f, 0.5f, 0, 130, 800, 560), engine::Color::Hex(0x151A3A, 0.97f));
    Label(w, dialog, "EndDialogTitle", At(0.5f, 1, 0, -90, 760, 100), "YOU WON", look::TITLE, look::GOLD);
    Image(w, dialog, "EndDialogIcon", At(0.5f, 0.5f, -170, -40, 130, 130), "icon_diamond", look::AQUA);
    Label(w, dialog, game::names::EndDialogDiamond, At(0.5f, 0.5f, 80, -40, 360, 160), "0", look::SCORE, look::AQUA);
    dialog.SetActive(false);

    Button(w, area, "EndButton", At(0.5f, 0, 0, 230, 420, 130), ButtonStyle::Secondary, "icon_close", "Close");
}

}  // namespace scenes
