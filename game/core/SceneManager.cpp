#include "game/core/SceneManager.h"

#include "engine/World.h"

namespace game {

std::string SceneManager::GetCurrentScene() const { return world().activeScene(); }

void SceneManager::SwitchToGameScene() { SwitchTo("GameScene"); }
void SceneManager::SwitchToShopScene() { SwitchTo("ShopScene"); }
void SceneManager::SwitchToShopBackgroundScene() { SwitchTo("ShopSceneBackground"); }
void SceneManager::SwitchToChallengeScene() { SwitchTo("ChallengeScene"); }

void SceneManager::SwitchTo(const std::string& scene) {
    switching = true;
    world().LoadScene(scene);  // replaces the current scene at the end of this frame
}

}  // namespace game
