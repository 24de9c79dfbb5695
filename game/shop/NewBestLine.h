// The line of the results panel that says a game beat the best score: shown with a small pop when
// the game's total is a new high score, hidden otherwise. On its own label of the panel.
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

    // Shows or hides the line of the results panel in `world` for this game.
    static void Report(engine::World& world, bool newBest, int total);

    void Show(int total);
    void Hide();

    void Update() override;

private:
    float elapsed = POP_TIME;
};

}  // namespace game
