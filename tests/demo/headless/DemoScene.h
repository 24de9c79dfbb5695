// A small stand-in scene for the headless runner's tests and the scenario script's fuzzer, which
// need a scene of their own rather than the game's: "DemoScene" (a menu with buttons, labels, a
// moving ball and a paddle that follows the finger) and "DemoShop" (a screen with a way back).
// Never part of the game: the demo_scenes library is linked by tests, fuzzers and benchmarks only.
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
