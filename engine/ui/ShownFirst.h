// Marks what a window's first frame shows on its own: this object and everything under it (the
// backdrop, the title). A front end that wants its first frame on screen as soon as it can draws
// only these in that frame, and the whole screen from the next one on; the world itself is built,
// ticked and laid out in full either way, so nothing of the game waits or changes for it.
#pragma once
#include "engine/Component.h"

namespace engine {

class ShownFirst : public Component {};

}  // namespace engine
