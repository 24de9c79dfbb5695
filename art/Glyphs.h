// Shapes drawn both as white interface icons and as coloured world sprites, kept in one place so
// the skull on a button is the skull in the arena. Each fits in [-1, 1].
#pragma once
#include "engine/Math.h"

namespace art {

class Glyphs {
public:
    // The skull's silhouette and, separately, its eye sockets, nose and teeth.
    static float SkullHead(engine::Vec2 p);
    static float SkullHoles(engine::Vec2 p);
    static float Skull(engine::Vec2 p);
};

}  // namespace art
