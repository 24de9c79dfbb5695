// Watches the game scene for a screen with nothing on it: no menu, no reward screen, no game, no
// offer or countdown, nothing to read or press. However it came about, a player left there for
// a moment is taken back to the main menu instead of facing a blank screen no key brings back.
#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BlankScreenGuard : public engine::Component {
public:
    // How long (seconds of real time) the screen may stay blank before the menu comes back:
    // longer than any hand-over between two screens, short enough that a player never waits.
    static constexpr float GRACE = 1.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Whether something is shown that a player can read or press, or the game runs.
    bool SomethingShown() const;

private:
    void BindScreens();

    std::vector<engine::Ref<engine::GameObject>> screens;  // the game scene's screens, bound at each load
    float blankFor = 0;
    int sceneHandler = 0;
};

}  // namespace game
