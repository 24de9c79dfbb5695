// The game's icon: a ball between four short walls on the night-blue backdrop, at any size. The
// desktop's icon file and the web page's icons are drawn from it.
#pragma once
#include "engine/Sprite.h"

namespace art {

// A square RGBA picture `size` pixels wide (16 to 1024).
engine::SpritePtr DrawAppIcon(int size);

}  // namespace art
