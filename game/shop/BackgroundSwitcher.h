// The design shop's switcher, on the scene's "BackgroundCanvas": shows one exclusive design at a
// time over the preview arena, with its outlines, hit effect, wall materials and a flying ball;
// a swipe or an arrow moves to the design before or after it.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BallScript;
class GameBarManager;

class BackgroundSwitcher : public engine::Component {
public:
    // Horizontal movement of a finger in one frame, in pixels, that switches the design.
    static constexpr float SWIPE_PIXELS = 25;

    int currentIndex = 1;  // id of the shown design
    engine::Ref<engine::GameObject> currentBackground;
    bool canMove = true;  // a swipe may switch: once per touch
    engine::Ref<engine::GameObject> backgroundCanvas, outlineCanvas;
    engine::Ref<engine::GameObject> arrowLeft, arrowRight;  // "ArrowLeft", "ArrowRight"
    GameBarManager* gameBarManager = nullptr;
    engine::Ref<engine::GameObject> buyButton, lockedImage, ownState;  // the shared shop controls
    engine::Ref<engine::GameObject> fx;
    engine::Ref<BallScript> ball;  // the shop's flying ball

    void Start() override;
    void Update() override;

    void MoveLeft();
    void MoveRight();
    // Shows exclusive design `index`; an index outside the catalogue changes nothing.
    void SetBackground(int index);
    void OnBarHit();

private:
    void ReactivateGUI();
    void SetArrows(int index);
    void ReplaceBall();
};

}  // namespace game
