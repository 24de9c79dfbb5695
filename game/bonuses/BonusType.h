// What a bonus or a one-time shop item is: the two consumable in-game bonuses, the designs and the
// balls. The value's name is part of the keys under which the player's data is stored.
#pragma once
#include <string_view>

namespace game {

enum class BonusType { EXTRA_LIFE = 0,
                       WATCHER = 1,
                       BACKGROUND = 2,
                       BALL = 3,
                       ERROR = 4 };

// The value's name exactly as the stored keys spell it ("EXTRA_LIFE", "WATCHER", ...).
constexpr std::string_view BonusTypeName(BonusType type) {
    switch (type) {
        case BonusType::EXTRA_LIFE: return "EXTRA_LIFE";
        case BonusType::WATCHER: return "WATCHER";
        case BonusType::BACKGROUND: return "BACKGROUND";
        case BonusType::BALL: return "BALL";
        case BonusType::ERROR: return "ERROR";
    }
    return "ERROR";
}

}  // namespace game
