// Switches between the game's four scenes and marks a switch until the new scene has loaded.
#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

class SceneManager : public engine::Component {
public:
    // A change of scene was asked for and the new scene has not loaded yet; its load handler clears it.
    bool switching = false;

    std::string GetCurrentScene() const;
    void SwitchToGameScene();
    void SwitchToShopScene();
    void SwitchToShopBackgroundScene();
    void SwitchToChallengeScene();

private:
    void SwitchTo(const std::string& scene);
};

}  // namespace game
