// Which of the four arena walls a wall is; a wall object is told apart by its tag.
#pragma once
#include "game/core/ObjectNames.h"
#include <string_view>

namespace game {

enum class GameBarType { TOP = 0,
                         BOTTOM = 1,
                         LEFT = 2,
                         RIGHT = 3,
                         UNKNOWN = 4 };

// The wall a tag names ("barTop", "barBottom", "barLeft", "barRight"); UNKNOWN for any other tag.
constexpr GameBarType GameBarTypeOfTag(std::string_view tag) {
    if (tag == tags::barTop) return GameBarType::TOP;
    if (tag == tags::barBottom) return GameBarType::BOTTOM;
    if (tag == tags::barLeft) return GameBarType::LEFT;
    if (tag == tags::barRight) return GameBarType::RIGHT;
    return GameBarType::UNKNOWN;
}

}  // namespace game
