// Starting the game in a world: every scene and resource registered, then the first scene.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// Registers the four scenes, every resource loaded by path, and the game's sprites and sounds.
void RegisterAll(engine::World& world);

// Registers everything (if not yet done) and loads "GameScene" at once, which creates the central
// game object. game::Services::Get() must be filled before this.
void Boot(engine::World& world);

}  // namespace scenes
