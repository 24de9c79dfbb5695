// Owns the four arena walls: moves them together under the player's drag, handles every ball hit
// (shortening, the level-up rule, the chance of an event box) and shows or hides them.
#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GameBar;

class GameBarManager : public engine::Component {
public:
    // Counted hits, summed over the four walls, that end a level.
    static constexpr int LEVEL_HITS = 15;

    // Bound at each load of the game scene. The walls persist for the whole run and tell the
    // manager when they go, so these never point at a removed wall.
    GameBar* barTop = nullptr;
    GameBar* barBottom = nullptr;
    GameBar* barLeft = nullptr;
    GameBar* barRight = nullptr;
    std::array<GameBar*, 4> bars{};  // top, bottom, left, right
    engine::Rect gameRect;           // the play rectangle inside the walls, where event boxes go
    float offset = 1;                // factor on every drag: -1 while the walls are inverted
    engine::Ref<engine::GameObject> outlineCanvas;

    GameBar* GetGameBar(const std::string& tag) const;
    // The drag step for all four walls, once per fixed step.
    void Move(engine::Vec2 delta);
    // The ball hit the wall with this tag.
    void RegisterCollision(const std::string& tag);
    void ResetPosition();
    void Hide();
    void Show();
    void InitOutlines();
    void ShowOutline();
    void HideOutline();
    // The tutorial's walls: two length steps shorter, nothing counted.
    void SetTutorialSize();
    void InitRect();
    // The screen changed shape: every fitted wall moves to the new safe area's edges, keeping
    // its length and slide, and what measures against the walls follows (the play rectangle,
    // the corner areas, the balls, an event box out). Runs before the frame's input and steps.
    void FitToScreen();
    static float Dist(float a, float b);

    // Binds the four walls found by their tags and builds `bars`.
    void BindBars(GameBar* top, GameBar* bottom, GameBar* left, GameBar* right);
    bool HasAllBars() const;
    bool Holds(const GameBar* bar) const;
    // A wall is going away: drop every reference to it.
    void Forget(const GameBar* bar);

    void Awake() override;
    void OnDestroy() override;

private:
    void SetOutlineShown(bool shown);
    void MeasureRect();
    int screenHandler = 0;
};

}  // namespace game
