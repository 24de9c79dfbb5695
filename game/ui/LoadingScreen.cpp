#include "game/ui/LoadingScreen.h"

#include "engine/World.h"

namespace game {

void LoadingScreen::Init() {
    if (engine::GameObject* overlay = world().Find("LoadingScreenCanvas/LoadingScreen", true)) overlay->SetActive(false);
}

}  // namespace game
