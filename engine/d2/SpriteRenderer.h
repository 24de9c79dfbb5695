// Draws a sprite at its object's transform in the world, under the camera.
// Its drawn size is the sprite's world size times the object's world scale.
#pragma once
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/d2/Material.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    MaterialPtr material;  // optional; its colour multiplies `color`
    int sortingOrder = 0;  // higher draws later (on top)
    bool flipX = false, flipY = false;
    bool additive = false;  // glow: adds light instead of covering
    // A drawn deformation only (a squash): the picture is stretched by (x, y) along the world
    // axes turned by drawStretchAngle degrees, about the object's position. Scale, colliders and
    // everything the game reads stay as they are.
    Vec2 drawStretch{1, 1};
    float drawStretchAngle = 0;

    Color FinalColor() const { return material ? color * material->color : color; }
    bool Lit() const { return !material || material->lit; }
};

}  // namespace engine
