// The ten event kinds' constant data in one table: the name a kind is known by (the play records
// and the scheduler count its runs under it), the picture that announces it (none: it is not
// announced by a picture), the colour of its announcement text and whether it may occur in the
// player's beginner games. Each kind names its row; what a kind does stays in its own class.
#pragma once
#include "engine/Math.h"

namespace game {

struct GameEventKind {
    const char* name;
    const char* imageName;  // empty: none
    engine::Color textColor;
    bool beginner;
};

namespace game_event_table {

constexpr engine::Color BLACK = engine::Color::Black();

// clang-format off
//                                            name                 announcement picture    text colour                        beginner games
inline constexpr GameEventKind FAST_BALL      {"FastBall",          "event_fastball",       BLACK,                             false};
inline constexpr GameEventKind BALL_SHRINK    {"BallShrink",        "",                     BLACK,                             true};
inline constexpr GameEventKind BAR_SLOWDOWN   {"event_barslowdown", "event_barslowdown",    BLACK,                             false};
inline constexpr GameEventKind BARS_INVERTED  {"BarsInverted",      "event_barsinverted",   BLACK,                             false};
inline constexpr GameEventKind SECOND_BALL    {"SecondBall",        "",                     BLACK,                             false};
inline constexpr GameEventKind DARKNESS       {"Darkness",          "",                     BLACK,                             false};
inline constexpr GameEventKind LIGHTNING      {"Lightning",         "",                     BLACK,                             true};
inline constexpr GameEventKind NUKE           {"Nuke",              "",                     BLACK,                             false};
inline constexpr GameEventKind DIAMOND_BURST  {"DiamondBurst",      "",                     BLACK,                             true};
inline constexpr GameEventKind DOUBLE_POINTS  {"DoublePoints",      "",                     engine::Color::Hex(0xD7BB18),      true};
// clang-format on

}  // namespace game_event_table

}  // namespace game
