// The score and level of the running game and their labels, the points per wall hit, and at
// game over the game's total with the design and ball bonuses, the diamonds paid and the high score.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AnimatedTextPlayer;
class GameManager;

class ScoreManager : public engine::Component {
public:
    // Points of a hit while the multiplier is raised show in gold.
    static constexpr engine::Color GOLD = engine::Color::Hex(0xCAA11A);
    static constexpr float POINTS_FONT_SIZE = 20;
    // The ball design that pays a tenth more diamonds.
    static constexpr int LUCKY_BALL_ID = 8;

    int scoreInt = 0;    // the score of the running game
    int levelInt = 1;    // the current level, from 1
    int multiplier = 1;  // points factor, raised by the double-points event
    int extraCoins = 0;  // diamonds collected during the game on top of the game's own

    // What a finished game is worth.
    struct Payout {
        int backgroundAdd = 0;  // the design's bonus points
        int ballAdd = 0;        // the ball's bonus points
        int total = 0;          // score plus both bonuses: what the high score compares
        int diamonds = 1;       // paid for the game, at least one
    };
    // `design` is the chosen design's multiplier, `ball` the chosen ball's (1 for none);
    // `luckyBall` pays a tenth more diamonds. Every sum saturates at the int range.
    static Payout ComputePayout(int score, double design, double ball, bool luckyBall);
    // a + b + c without wrapping: held at the ends of the int range.
    static int SaturatedSum(int64_t a, int64_t b, int64_t c = 0);

    // Where the "+n" of a hit starts, from the score label's centre in canvas units: beside the
    // score's digits on the right, rising past their middle, while that fits within `room` (canvas
    // units from the centre to the arena's edge); otherwise under the level label, whose bottom
    // edge is `levelBottom` below the centre. Never over the digits or the level.
    static engine::Vec2 PointsOffset(int scoreDigits, int pointsChars, float scoreFontSize, float room, float levelBottom);
    // The screen rectangle (pixels) the score and the level take at the top of the arena, where
    // no event box goes; empty while they are not on screen.
    engine::Rect ScoreBand() const;

    void InitMainMenu();
    void InitGame();
    // A ball hit a wall: `i` is 1 for a hit, so a hit is worth multiplier times level.
    void AddScore(int i);
    void IncreaseLevel();
    // The game's result: pays the diamonds, keeps a new high score, starts the result screen.
    void UpdateHighscore(int score);

private:
    void PlayPoints(AnimatedTextPlayer& atp, engine::Text& label, int points);

    engine::Ref<engine::Text> score;
    engine::Ref<engine::Text> level;
    engine::Ref<engine::Text> highScore;
    engine::Ref<engine::GameObject> coinsGained;
};

}  // namespace game
