// Puts the chosen design into the game scene each time the game is set up: the chosen exclusive
// design, or a standard one at random while none is chosen. Knows the shown design's score
// multiplier and flashes its hit effect where the balls strike the walls.
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class GameBarManager;

class BackgroundManager : public engine::Component {
public:
    int currentIndex = 0;                               // id of the shown design, 0 for a standard one
    std::vector<std::string> standardBackgrounds;       // resource paths of the standard designs
    engine::Ref<engine::GameObject> currentBackground;  // the shown copy
    engine::Ref<engine::GameObject> backgroundCanvas;   // "BackgroundCanvas"
    engine::Ref<engine::GameObject> outlineCanvas;      // "OutlineCanvas"
    GameBarManager* gameBarManager = nullptr;
    engine::Ref<engine::GameObject> fx;  // the shown design's hit effect, or none

    void Init();
    void UpdateBackground();
    // The shown design's multiplier; 1.0 for a standard design.
    double GetCurrentMultiplier() const;
    void OnBarHit();

private:
    void SetBackground(const std::string& path, int id);
};

}  // namespace game
