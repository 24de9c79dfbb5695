// The one component the scenes' buttons are bound to: each handler forwards to the part of the
// game that owns the action. For now it carries the handlers the menus and the pause screen use;
// the button handlers of the shop, the bonuses and the rewards are added with those features.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class GameManager;

class ClickHandler : public engine::Component {
public:
    engine::Ref<GameManager> gameManager;  // taken before the handler's first frame

    void Awake() override;

    void PlayButtonSound();
    void TogglePaused(bool userAction);
    void SwitchToGameScene();
    // The sound switch: the whole app falls silent or sounds again, and the switch shows it.
    void ToggleSound();
    // The pause screen's restart and menu buttons: play resumes at once, without a countdown.
    void RestartGame();
    void ReturnToMainMenu();

private:
    GameManager* Manager();
};

}  // namespace game
