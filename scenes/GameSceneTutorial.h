// The game scene's first-run tutorial: its overlay and the four spots of the practice.
#pragma once

namespace engine {
class World;
}

namespace scenes {

// "TutorialCanvas" with "FingerImage", "VerticalImage", "HorizontalImage", "TutorialImage", "PracticeHint",
// "DoneImage", "FailedImage" and "SkipTutorialButton"; the world markers "Spot1" to "Spot4".
void BuildTutorial(engine::World& world);

}  // namespace scenes
