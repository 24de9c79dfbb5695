// Fits the four arena walls to the screen's safe area under the main camera, and converts the
// safe area's pixel edges to world units for everything that measures against them.
#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace game {

class GameBar;
class GameManager;

class BarScaler {
public:
    // How thick a wall is across, in world units, at every screen size.
    static constexpr float WALL_THICKNESS = 0.3f;

    // Fits the wall with this tag ("barLeft", "barTop", "barRight", "barBottom") to full size at
    // its edge of the safe area and stores its full-size values on its GameBar.
    static void Init(engine::World& world, const std::string& tag);

    // Fits a wall again after the screen changed shape: full size at its edge of the new safe
    // area, keeping what the level did to it (the length its hits took, where it was slid to).
    // False when it is already fitted to this screen or was never fitted.
    static bool Refit(engine::World& world, GameBar& bar);

    // World x of the screen point (x, 0) and world y of the screen point (0, y), in pixels.
    static float ToWorldX(const engine::World& world, float x);
    static float ToWorldY(const engine::World& world, float y);

    // The safe area in world units: x, y are its left and bottom edges.
    static engine::Rect SafeArea(const engine::World& world);

    // The part of the safe area inside the walls at full size, in screen pixels: where the
    // score, the level and the pause button sit so that no wall covers them at any screen shape.
    // The whole safe area when there is no camera.
    static engine::Rect ArenaInside(const engine::World& world);

    // The world's main camera, remembered between calls: the walls measure against it every
    // fixed step, and looking it up walks the whole scene. Nullptr when there is none.
    static engine::Camera* MainCamera(const engine::World& world);

private:
    // The remembered camera: the reference says whether it still exists, the pointer reaches it
    // without taking a lock on it every time.
    static inline engine::Ref<engine::Camera> camera;
    static inline engine::Camera* cameraPointer = nullptr;
};

}  // namespace game
