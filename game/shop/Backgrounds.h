// The catalogue of designs: the standard ones and the ones sold in the design shop. For now the
// catalogue is read from the resources by the designs themselves; this only marks the start-up.
#pragma once

namespace engine {
class World;
}

namespace game {

class Backgrounds {
public:
    Backgrounds() = delete;
    // Loads the catalogue once per run.
    static void Init(engine::World& world);
};

}  // namespace game
