// "ChallengeScene": the challenges, as panels in a scrolling list under the diamond counter.
#include "engine/World.h"
#include "scenes/SceneBuilder.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildChallengeScene(engine::World& w) {
    BuildCamera(w);
    BuildBackdrop(w, 1);
    engine::GameObject& area = BuildSecondaryScreen(w, "CHALLENGES", true);
    BuildScrollList(w, area, 1400);
    BuildConfetti(w);
    BuildFadeCanvas(w);
}

}  // namespace scenes
