// A small scene that exercises everything the SDL front end draws: a backdrop, glowing walls, a
// lit ball in a dim arena, sparks, and a canvas with a panel, labels, a countdown ring and a bar.
// For the front end's own tests, benchmarks and screenshots, apart from the game's scenes; never part
// of the game: the demo_scenes library is linked by tests, fuzzers and benchmarks only.
#pragma once

namespace engine {
class World;
}

namespace frontend {

void BuildDemoScene(engine::World& world);

}  // namespace frontend
