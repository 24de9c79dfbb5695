/*
 * Turns game time into a hue and writes its colour to the object's sprite or, without one, to its
 * UI graphic, keeping the alpha already there.
 */
#include "game/ui/Rainbow.h"

#include <cmath>

#include "engine/World.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace game {

engine::Color Rainbow::HueColor(float h) {
    // Six sectors, each moving one channel: h = 0.25 gives sector 1.5, so i = 1, f = 0.5 and the
    // colour (0.5, 1, 0).
    const float sector = engine::mathf::Repeat(h, 1.0f) * 6;
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    switch (i) {
        case 0: return {1, f, 0};
        case 1: return {1 - f, 1, 0};
        case 2: return {0, 1, f};
        case 3: return {0, 1 - f, 1};
        case 4: return {f, 0, 1};
        default: return {1, 0, 1 - f};
    }
}

void Rainbow::Update() {
    // Ping-pong between 0 and 1: red to magenta and back again.
    const float t = engine::mathf::Repeat(static_cast<float>(world().time.time) * Speed, 2.0f);
    // The second half runs backwards: t = 1.25 gives hue 0.75.
    const engine::Color color = HueColor(t <= 1 ? t : 2 - t);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        // A material takes the colour in place of the sprite, so renderers sharing that material
        // change too.
        if (sprite->material)
            sprite->material->color = color.WithAlpha(sprite->material->color.a);
        else
            sprite->color = color.WithAlpha(sprite->color.a);
        return;
    }
    if (auto* graphic = GetComponent<engine::Graphic>()) graphic->color = color.WithAlpha(graphic->color.a);
}

}  // namespace game
