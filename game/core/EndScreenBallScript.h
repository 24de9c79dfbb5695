// Shows the chosen ball's picture on the game-over screen ("ScoreImageBall").
#pragma once
#include "engine/Component.h"

namespace game {

class EndScreenBallScript : public engine::Component {
public:
    // The image of this object shows the picture of the ball the player plays with.
    void SetImage();
};

}  // namespace game
