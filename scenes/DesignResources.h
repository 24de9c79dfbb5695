// The design resources, loaded by path from the game's resource store.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// "Backgrounds/Standard/Background_" + n, "Backgrounds/Exclusive/Background_" + n, their hit
// effects and wall materials in "Backgrounds/FX/", and the fallback "MobileLitUIMaterial".
void RegisterDesignResources(engine::World& world);

}  // namespace scenes
