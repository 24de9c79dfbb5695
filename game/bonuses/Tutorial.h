// The first-run tutorial, shown instead of the first game. Stage one: an animated finger shows how
// to drag the walls, first up and down, then sideways, until the player has moved them far enough
// both ways. Stage two: a slow practice ball flies at four marked spots in turn and the player
// slides the shortened walls into its path; a miss starts the practice again. After the fourth
// hit, or a skip, a 3-second countdown leads into the first real game.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class BallScript;
class GameManager;

class Tutorial : public engine::Component {
public:
    enum class TutorialStage { FIRST = 0,
                               SECOND = 1 };

    // How far (world units) the walls must be moved each way to pass a drag step.
    static constexpr float STEP_DISTANCE = 1;

    engine::Ref<engine::GameObject> tutorialCanvas;   // "TutorialCanvas"
    engine::Ref<engine::Image> fingerImage;           // "FingerImage"
    engine::Ref<engine::Image> doneImage;             // "DoneImage"
    engine::Ref<engine::Image> failedImage;           // "FailedImage"
    engine::Ref<engine::Button> skipTutorialButton;   // "SkipTutorialButton"
    engine::Ref<engine::GameObject> tutorialImage;    // "TutorialImage": the practice's instruction
    engine::Ref<engine::GameObject> verticalImage;    // "VerticalImage": drag up and down
    engine::Ref<engine::GameObject> horizontalImage;  // "HorizontalImage": drag sideways
    engine::Ref<engine::GameObject> practiceHint;     // "PracticeHint": the practice's line, while the ball flies

    bool touching = false;                                     // a finger is on the screen
    bool waitingVertical = false;                              // the up-and-down step runs; vertical walls add their moves
    bool waitingHorizontal = false;                            // the sideways step runs; horizontal walls add their moves
    float movedVerticalPos = 0, movedVerticalNeg = 0;          // world units up and down
    float movedHorizontalPos = 0, movedHorizontalNeg = 0;      // world units right and left
    engine::RoutineHandle verticalRoutine, horizontalRoutine;  // the finger's two animations
    TutorialStage stage = TutorialStage::FIRST;
    engine::Ref<BallScript> ball;  // the practice ball, or none
    int32_t currentSpot = 0;       // the spot the practice ball heads for; 0 before the first
    bool finished = false;         // the fourth hit was made

    // Binds the tutorial's objects of the game scene and hides its canvas; at every load.
    void Init();
    // The first stage begins.
    void StartTutorial();
    // The skip button: the countdown into the first game, from any step.
    void SkipTutorial();
    // The practice ball hit a wall, or got past one.
    void Collided();
    void BallFailed();
    // The tutorial is over: recorded as done, the first real game starts.
    void StartGame();
    // The direction (degrees, 0 to 360) from the practice ball to the next spot, which it becomes.
    float GetNextAngle();
    // The screen changed shape and the walls were refitted: the spots go to the walls' new faces
    // and the practice ball turns towards where its spot now is.
    void FollowArena();
    // The walls of the practice: short, each pushed to one end of its travel.
    void PrepareBarsForSecondStage();
    void StartSecondStage();

    void Update() override;

private:
    engine::Routine MoveFinger(bool vertical, float frequency, float amplitude);
    engine::Routine DoneVertical();
    engine::Routine DoneHorizontal();
    engine::Routine ZoomInAnimation(engine::Ref<engine::GameObject> img, float timeToMove, bool remove);
    engine::Routine FirstStartSecondStage();
    engine::Routine RestartSecondStage();
    // The canvas still exists and is shown: the steps after a wait go on only then.
    bool CanvasShown() const;
    // Hides the canvas and counts 3, 2, 1 into the first game (at once without a countdown).
    void CountIntoGame();
    // The direction from the practice ball to spot `number`; the ball's own heading without one.
    float AngleTo(int number) const;

    void WatchTouch();
    void StopFinger();
};

}  // namespace game
