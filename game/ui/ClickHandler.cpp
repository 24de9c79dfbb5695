#include "game/ui/ClickHandler.h"

#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/SceneManager.h"
#include "game/ui/SoundManager.h"

namespace game {

void ClickHandler::Awake() { gameManager = GameManager::Instance; }

GameManager* ClickHandler::Manager() {
    if (!gameManager) gameManager = GameManager::Instance;
    return gameManager.get();
}

void ClickHandler::PlayButtonSound() {
    GameManager* gm = Manager();
    if (gm && gm->soundManager) gm->soundManager->PlayButtonSound();
}

void ClickHandler::TogglePaused(bool userAction) {
    if (GameManager* gm = Manager()) gm->TogglePause(userAction);
}

void ClickHandler::SwitchToGameScene() {
    GameManager* gm = Manager();
    if (gm && gm->sceneManager) gm->sceneManager->SwitchToGameScene();
}

void ClickHandler::ToggleSound() {
    GameManager* gm = Manager();
    if (!gm) return;
    gm->isMuted = !gm->isMuted;
    gm->ApplyMute();
}

void ClickHandler::RestartGame() {
    TogglePaused(false);
    if (GameManager* gm = Manager()) gm->RestartGame();
}

void ClickHandler::ReturnToMainMenu() {
    TogglePaused(false);
    if (GameManager* gm = Manager()) gm->BackToMainMenu();
}

}  // namespace game
