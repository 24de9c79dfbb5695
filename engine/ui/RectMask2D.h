// Clips everything drawn under this element to its rectangle (a scroll view's viewport).
#pragma once
#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
