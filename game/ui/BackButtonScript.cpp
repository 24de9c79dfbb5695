#include "game/ui/BackButtonScript.h"

#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneManager.h"

namespace game {

bool BackButtonScript::LeavesScene(std::string_view scene) {
    return scene == "ShopScene" || scene == "ShopSceneBackground" || scene == "ChallengeScene";
}

void BackButtonScript::Update() {
    if (!world().input.backPressed) return;
    SceneManager* scenes = Manager<SceneManager>();
    if (!scenes || scenes->switching || !LeavesScene(scenes->GetCurrentScene())) return;
    scenes->SwitchToGameScene();
}

}  // namespace game
