// The first-run tutorial that teaches the drag control before the first game. For now it has no
// steps of its own: starting it finishes it at once and starts the first game, as a skipped
// tutorial does; the tutorial's stages fill it in.
#pragma once
#include "engine/Component.h"

namespace game {

class Tutorial : public engine::Component {
public:
    enum class TutorialStage { FIRST = 0, SECOND = 1 };
    TutorialStage stage = TutorialStage::FIRST;

    // Set while the tutorial waits for the player to drag the walls; the walls add their moves.
    bool waitingVertical = false;
    bool waitingHorizontal = false;
    float movedVerticalPos = 0, movedVerticalNeg = 0;
    float movedHorizontalPos = 0, movedHorizontalNeg = 0;

    // Binds the tutorial's objects of the game scene.
    void Init();
    void StartTutorial();
    // The tutorial is over: it is recorded as finished and the first real game starts.
    void StartGame();
    // The practice ball of the second stage hit a wall, or got past one.
    void Collided() {}
    void BallFailed() {}
};

}  // namespace game
