/*
 * Fills a world with scene builders and prefabs, then enters the game scene; booting the same
 * world again skips the filling and only loads the scene.
 */
#include "scenes/Boot.h"

#include "engine/World.h"
#include "scenes/ArenaBuilder.h"
#include "scenes/DesignResources.h"
#include "scenes/Scenes.h"

namespace scenes {

void RegisterAll(engine::World& world) {
    world.RegisterScene("GameScene", BuildGameScene);
    world.RegisterScene("ShopScene", BuildShopScene);
    world.RegisterScene("ShopSceneBackground", BuildShopSceneBackground);
    world.RegisterScene("ChallengeScene", BuildChallengeScene);
    RegisterArenaResources(world);
    RegisterUiResources(world);
    RegisterDesignResources(world);
}

void Boot(engine::World& world) {
    // This one scene answers for the whole set: if it were registered on its own, the other scenes
    // and the resources would be skipped.
    if (!world.HasScene("GameScene")) RegisterAll(world);
    world.LoadSceneNow("GameScene");
}

}  // namespace scenes
