// The play arena's scene objects, shared by the game scene and the design shop's preview:
// the four walls, the corner areas, the wall outlines and the ball, and the "Ball" resource.
#pragma once
#include "engine/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Registers the "Ball" resource and the ball trails ("Balls/ParticleEffects/BALL_" + id).
void RegisterArenaResources(engine::World& world);

// Builds the arena of the current scene under its main camera (which the scene builds first):
// walls tagged "barTop", "barBottom", "barLeft", "barRight" (each with its "FakeBar"), the corner
// areas "TopRightCorner", "TopLeftCorner", "BottomRightCorner", "BottomLeftCorner", the canvas
// "OutlineCanvas" with the four wall outlines, and the ball "Ball" (tag "ball").
void BuildArena(engine::World& world);

// The colour of ball design `id`'s trail (the standard ball's for an unknown id).
engine::Color BallTrailColour(int id);

// The four wall outlines "TopBarOutline", "BottomBarOutline", "LeftBarOutline", "RightBarOutline"
// under `parent`, glowing in `colour`.
void BuildWallOutlines(engine::World& world, engine::GameObject& parent, engine::Color colour);

}  // namespace scenes
