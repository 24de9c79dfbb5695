#include "game/bonuses/Tutorial.h"

#include "engine/GameObject.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"

namespace game {

void Tutorial::Init() {}

void Tutorial::StartTutorial() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    gm->isTutorial = true;
    if (gm->statisticsManager) gm->statisticsManager->StartedTutorialEvent();
    StartGame();
}

void Tutorial::StartGame() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    if (gm->statisticsManager) gm->statisticsManager->TutorialDoneEvent();
    gm->isTutorial = false;
    if (gm->playerPrefsManager) gm->playerPrefsManager->SetPlayedBefore(true);
    if (engine::GameObject* ball = gm->ballObject.get()) ball->SetActive(true);
    if (gm->gameBarManager) gm->gameBarManager->ResetPosition();
    gm->StartGame();
}

}  // namespace game
