// Every price and multiplier of the shop in one table, with the look of each design. A game pays
// a tenth of its score in diamonds (about 3 to 6 for a beginner's game, 10 to 20 for a good one),
// and the timed rewards and challenges add some tens a day: the first ball and the first design
// come within an evening, the last ones after weeks of play, and every step up the chain costs
// more and pays a larger bonus.
#pragma once
#include <array>
#include <cstdint>

namespace scenes::shop {

struct BallItem {
    int price;
    double multiplier;
};
// Ball ids 1 ... 8: fire, ice, planet, eight ball, smiley, neon ring, gold, galaxy.
inline constexpr std::array<BallItem, 8> BALLS = {{
    {100, 1.05},
    {200, 1.10},
    {350, 1.15},
    {500, 1.20},
    {750, 1.25},
    {1000, 1.30},
    {1500, 1.40},
    {2000, 1.50},
}};

struct BonusItem {
    int price;
    const char* description;
};
inline constexpr BonusItem EXTRA_LIFE{60, "Extra life: play on once after the ball slips past"};
inline constexpr BonusItem WATCHER{40, "Watcher: see where the ball bounces next"};

struct Design {
    int price;
    double multiplier;
    bool hitEffect;      // sparks in the walls' colour where the ball strikes a wall
    bool breathingGlow;  // a glow that grows and shrinks behind the arena
};
// Exclusive design ids 1 ... 8: sunset, ocean, forest, candy, lava, ice, gold, monochrome. Their
// pictures and wall colours are the art's (BackgroundArt).
inline constexpr std::array<Design, 8> DESIGNS = {{
    {150, 1.05, false, false},
    {300, 1.10, true, false},
    {450, 1.15, false, true},
    {600, 1.20, true, true},
    {900, 1.25, true, false},
    {1200, 1.30, true, false},
    {1800, 1.40, true, true},
    {2500, 1.50, true, false},
}};

// The standard designs, shown at random while no design is chosen.
inline constexpr int STANDARD_DESIGNS = 3;

}  // namespace scenes::shop
