// A small stand-in scene for trying the headless runner and the front ends before the game's own
// scenes exist, and for the runner's tests: "DemoScene" (a menu with buttons, labels, a moving
// ball and a paddle that follows the finger) and "DemoShop" (a screen with a way back).
#pragma once

namespace engine {
class World;
}

namespace frontend {

// Registers "DemoScene" and "DemoShop".
void RegisterDemoScenes(engine::World& world);

// Registers the demo scenes and loads "DemoScene" at once.
void BootDemo(engine::World& world);

}  // namespace frontend
