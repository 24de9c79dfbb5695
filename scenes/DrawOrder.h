// The order the play scene's world draws in, lowest first, in one list: an effect placed under
// the ball or over the walls is placed by its neighbours here, not by numbers in another file.
#pragma once

namespace scenes::draw_order {

constexpr int DARK = -50;     // the darkness event's backdrop, under everything of the arena
constexpr int AMBIENT = -40;  // the scenery's faint twinkles
constexpr int WALL = 10;
constexpr int FAKE_BAR = 11;  // a wall's glow
constexpr int OUTLINE = 12;
constexpr int EVENT_BOX = 15;  // its glow; its motes and picture one above
constexpr int STAR_BURST = 17;
// The nuke's blast and its lingering skull stand in the middle of the play for seconds: under the
// ball and its trail, which the player must never lose sight of. A design's sparks share it.
constexpr int NUKE = 18;
constexpr int DESIGN_SPARK = 18;
constexpr int TRAIL = 19;
constexpr int BALL = 20;
constexpr int RAIN = 24;
constexpr int LIGHTNING = 25;  // its bolt and sparks one above
constexpr int BURST_DIAMOND = 27;
constexpr int REWARD_DIAMOND = 30;  // over the arena and the menu ball

}  // namespace scenes::draw_order
