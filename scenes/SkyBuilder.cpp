// The night sky's stars over a standard design's picture.
#include "engine/World.h"
#include "game/ui/Starfield.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildStarfield(engine::World& world, engine::GameObject& picture, const std::string& design, float skyFrom) {
    engine::GameObject& sky = Node(world, picture, "Starfield", Fill());
    auto& stars = sky.AddComponent<game::Starfield>();
    stars.starSprite = Art("sky_star");
    stars.design = design;
    stars.skyFrom = skyFrom;
}

}  // namespace scenes
