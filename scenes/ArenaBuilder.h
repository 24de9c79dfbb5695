// The play arena's scene objects, shared by the game scene and the design shop's preview:
// the four walls, the corner areas, the wall outlines and the ball, and the "Ball" resource.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// Registers the "Ball" resource and the ball trails ("Balls/ParticleEffects/BALL_" + id).
void RegisterArenaResources(engine::World& world);

// Builds the arena of the current scene under its main camera (which the scene builds first):
// walls tagged "barTop", "barBottom", "barLeft", "barRight" (each with its "FakeBar"), the corner
// areas "TopRightCorner", "TopLeftCorner", "BottomRightCorner", "BottomLeftCorner", the canvas
// "OutlineCanvas" with the four wall outlines, and the ball "Ball" (tag "ball").
void BuildArena(engine::World& world);

}  // namespace scenes
