// The nine challenges' data in one table: each kind's picture, the goal of each of its levels and
// the diamonds each level pays (and, for a one-wall kind, the wall). The kinds read their row, and
// the challenge screen shows the picture of the kind it names: nothing is written twice.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "game/core/GameBarType.h"

namespace game {

struct ChallengeKind {
    const char* sprite;                      // the picture's name (SpriteManager's challenge sprites)
    std::initializer_list<int32_t> goals;    // the goal of each level, ascending
    std::initializer_list<int32_t> rewards;  // the diamonds of each level, one per goal
    GameBarType bar = GameBarType::UNKNOWN;  // the one wall whose hits count, for a one-wall kind
};

namespace challenge_table {

// clang-format off
//                                          picture            goals of levels 0, 1, ...                   diamonds of each level                   wall
inline constexpr ChallengeKind HIT_ALL_BARS    {"hit_bars_all",    {10, 100, 500, 1000, 5000},                 {5, 10, 50, 100, 500}};
inline constexpr ChallengeKind HIT_TOP_BAR     {"hit_bars_top",    {10, 100, 500, 1000, 5000},                 {5, 10, 50, 250, 1000},                  GameBarType::TOP};
inline constexpr ChallengeKind HIT_BOTTOM_BAR  {"hit_bars_bottom", {10, 100, 500, 1000, 5000},                 {5, 10, 50, 250, 1000},                  GameBarType::BOTTOM};
inline constexpr ChallengeKind HIT_LEFT_BAR    {"hit_bars_left",   {10, 100, 500, 1000, 5000},                 {5, 10, 50, 250, 1000},                  GameBarType::LEFT};
inline constexpr ChallengeKind HIT_RIGHT_BAR   {"hit_bars_right",  {10, 100, 500, 1000, 5000},                 {5, 10, 50, 250, 1000},                  GameBarType::RIGHT};
inline constexpr ChallengeKind HIT_EVENT_BOX   {"event_box",       {10, 50, 100, 200, 500},                    {10, 20, 50, 100, 200}};
inline constexpr ChallengeKind NEW_HIGHSCORE   {"highscore",       {100, 250, 500, 750, 1000, 1500, 2000, 3000}, {10, 50, 75, 100, 150, 200, 250, 500}};
// The third level pays less than the second, as it always has.
inline constexpr ChallengeKind USED_HEART      {"heart",           {10, 50, 100, 200, 500},                    {10, 50, 10, 200, 500}};
inline constexpr ChallengeKind USED_WATCHER    {"eye",             {10, 50, 100, 200, 500},                    {10, 50, 100, 200, 500}};
// clang-format on

// Every level has a goal and a reward.
constexpr bool LADDERS_MATCH = [] {
    for (const ChallengeKind* k : {&HIT_ALL_BARS, &HIT_TOP_BAR, &HIT_BOTTOM_BAR, &HIT_LEFT_BAR, &HIT_RIGHT_BAR,
                                   &HIT_EVENT_BOX, &NEW_HIGHSCORE, &USED_HEART, &USED_WATCHER})
        if (k->goals.size() != k->rewards.size()) return false;
    return true;
}();
static_assert(LADDERS_MATCH, "a challenge level without its goal or its reward");

}  // namespace challenge_table

}  // namespace game
