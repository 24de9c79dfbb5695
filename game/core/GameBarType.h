// Which of the four arena walls a wall is; a wall object is told apart by its tag.
#pragma once
#include <string_view>

namespace game {

enum class GameBarType { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, UNKNOWN = 4 };

// The wall a tag names ("barTop", "barBottom", "barLeft", "barRight"); UNKNOWN for any other tag.
constexpr GameBarType GameBarTypeOfTag(std::string_view tag) {
    if (tag == "barTop") return GameBarType::TOP;
    if (tag == "barBottom") return GameBarType::BOTTOM;
    if (tag == "barLeft") return GameBarType::LEFT;
    if (tag == "barRight") return GameBarType::RIGHT;
    return GameBarType::UNKNOWN;
}

}  // namespace game
