// The first-run tutorial's overlay: the finger that shows the drag, the instructions of each
// step, the done and failed pictures and the skip button; and the four practice spots.
#include "scenes/GameSceneTutorial.h"

#include <string>

#include "engine/World.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonuses/TutorialSpot.h"
#include "game/core/ObjectNames.h"
#include "scenes/SceneBuilder.h"

namespace scenes {

namespace {

using engine::GameObject;

// An instruction card at the top of the arena: a picture and one line.
GameObject& Instruction(engine::World& w, GameObject& area, const std::string& name, const std::string& icon,
                        const std::string& text) {
    GameObject& card = Panel(w, area, name, At(0.5f, 1, 0, -330, 900, 240));
    card.GetComponent<engine::Image>()->raycastTarget = false;
    Image(w, card, "Icon", At(0, 0.5f, 120, 0, 130, 130), icon, look::CYAN);
    Label(w, card, "Text", Fill(230, 20, 40, 20), text, look::BODY + 4);
    return card;
}

void BuildSpots(engine::World& w) {
    const game::GameBarType walls[] = {game::GameBarType::BOTTOM, game::GameBarType::RIGHT, game::GameBarType::TOP,
                                       game::GameBarType::LEFT};
    for (int n = 1; n <= 4; ++n) {
        GameObject& spot = w.CreateObject(game::names::Spot + std::to_string(n));
        spot.transform.localScale = {0.35f, 0.35f, 1};
        auto& marker = spot.AddComponent<engine::SpriteRenderer>();
        marker.sprite = Art("ring");
        marker.color = look::GOLD;
        marker.additive = true;
        marker.sortingOrder = 5;
        marker.SetEnabled(false);
        auto& place = spot.AddComponent<game::TutorialSpot>();
        place.number = n;
        place.wall = walls[n - 1];
    }
}

}  // namespace

void BuildTutorial(engine::World& w) {
    GameObject& canvas = Canvas(w, game::names::TutorialCanvas, 25);
    GameObject& area = SafeArea(w, canvas);

    Instruction(w, area, "VerticalImage", "icon_arrow_right", "Drag up and down: the side walls follow your finger");
    // Turned to point up.
    if (GameObject* icon = w.Find("VerticalImage/Icon", true)) icon->transform.localRotation = 90;
    Instruction(w, area, "HorizontalImage", "icon_arrow_right", "Now drag sideways: the top and bottom walls slide");
    Instruction(w, area, "TutorialImage", "icon_play", "Slide the walls into the ball's path and keep it in!");
    // The practice's line stays while the ball flies. The four flights (down to the bottom wall,
    // up to the right one, on to the top one, across to the left one) never cross the arena's
    // lower left quarter, so the line sits there and never hides the ball.
    GameObject& hint = Panel(w, area, game::names::PracticeHint, At(0.25f, 0.25f, 0, 0, 420, 220));
    hint.GetComponent<engine::Image>()->raycastTarget = false;
    Label(w, hint, "Text", Fill(24, 16, 24, 16), "Slide a wall to the gold ring before the ball gets there",
          look::BODY);
    hint.SetActive(false);

    GameObject& finger = Image(w, area, game::names::FingerImage, At(0.5f, 0.5f, 0, 0, 260, 260), "finger");
    // The finger's tip marks the touch: the picture turns about the point its sprite names.
    auto& image = *finger.GetComponent<engine::Image>();
    if (image.sprite) finger.GetComponent<engine::RectTransform>()->pivot = image.sprite->pivot;

    Image(w, area, "DoneImage", At(0.5f, 0.5f, 0, 120, 320, 320), "icon_check", look::CYAN);
    Image(w, area, "FailedImage", At(0.5f, 0.5f, 0, 120, 320, 320), "icon_close", look::RED);
    // Below the top wall's band: in the practice the top wall slides to the far right, under where
    // a button in the very corner would sit; still above the instruction card.
    Button(w, area, game::names::SkipTutorialButton, At(1, 1, -170, -150, 260, 90), ButtonStyle::Secondary, "", "Skip");
    canvas.SetActive(false);

    BuildSpots(w);
}

}  // namespace scenes
