// The line of the results panel that says a game beat the best score: shown with a small pop when
// the game's total is a new high score, hidden otherwise. While the panel counts the score up it
// waits, and pops in the moment the count passes the old best (at the latest when the count
// ends), so it never claims a best the shown number has not reached. On its own label of the panel.
#pragma once
#include "engine/Component.h"

namespace engine {
class World;
}

namespace game {

class NewBestLine : public engine::Component {
public:
    static constexpr float POP_TIME = 0.3f;
    static constexpr float POP_SCALE = 1.35f;

    // Shows or hides the line of the results panel in `world` for this game: a new best shows at
    // once, or, given the best it beat, once the count passes that.
    static void Report(engine::World& world, bool newBest, int total, int oldBest = -1);

    void Show(int total);
    void Hide();
    // Hidden until the counted score passes `oldBest`, then "NEW BEST: total".
    void Arm(int total, int oldBest);
    // The panel's count shows this score now.
    void ScoreShown(int shown);
    // The panel's count is over: a best still waiting shows now.
    void CountEnded();
    bool Waiting() const { return armed; }

    void Update() override;

private:
    float elapsed = POP_TIME;
    bool armed = false;
    int pendingTotal = 0, passAt = 0;
};

}  // namespace game
