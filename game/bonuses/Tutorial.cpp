/*
 * Leads a new player through two stages and then into a real game. In the first, a swinging finger
 * picture asks for a vertical and then a horizontal drag, and Update starts the closing coroutine
 * of each step once both directions are covered. In the second, a practice ball is aimed at four
 * numbered spots in turn, and a miss starts the round again from the first. The stages are chained
 * by ZoomInAnimation, which decides what follows when a picture has finished showing. Finishing
 * and skipping both go through CountIntoGame to StartGame, and hiding the canvas there is what
 * makes the waiting coroutines give up.
 */
#include "game/bonuses/Tutorial.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bonuses/TutorialSpot.h"
#include "game/core/BallScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/PulseManager.h"
#include "game/core/SceneLookup.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr float ZOOM_FROM = 2;
constexpr float ZOOM_SECONDS = 0.5f;
constexpr float ZOOM_HOLD = 1;
constexpr float STEP_DONE_WAIT = 1;
constexpr float INSTRUCTION_SECONDS = 4;
// As long as the failed picture's zoom and hold together (0.5 + 1 seconds), so the ball returns
// about when that picture goes.
constexpr float FAILED_WAIT = 1.5f;
constexpr int START_COUNTDOWN = 3;

// Lets a picture or button that was not found pass on as a null object instead of being
// dereferenced.
engine::GameObject* ObjectOf(const engine::Component* c) { return c ? &c->gameObject() : nullptr; }

}  // namespace

// Doubles as the tutorial's cancel flag: coroutines test it after their waits, so a skip during a
// wait keeps them from showing pictures or making a ball over the game's countdown.
bool Tutorial::CanvasShown() const {
    const engine::GameObject* canvas = tutorialCanvas.get();
    return canvas && canvas->activeInHierarchy();
}

void Tutorial::Init() {
    engine::World& w = world();
    tutorialCanvas = w.Find(names::TutorialCanvas, true);
    fingerImage = lookup::FindComponent<engine::Image>(w, names::FingerImage);
    doneImage = lookup::FindComponent<engine::Image>(w, names::DoneImage);
    failedImage = lookup::FindComponent<engine::Image>(w, names::FailedImage);
    skipTutorialButton = lookup::FindComponent<engine::Button>(w, names::SkipTutorialButton);
    tutorialImage = w.Find(names::TutorialImage, true);
    verticalImage = w.Find(names::VerticalImage, true);
    horizontalImage = w.Find(names::HorizontalImage, true);
    practiceHint = w.Find(names::PracticeHint, true);
    if (engine::Button* skip = skipTutorialButton.get()) {
        // Clearing first keeps a repeated Init from stacking listeners, which would run
        // SkipTutorial several times for one press.
        skip->RemoveAllListeners();
        engine::Ref<Tutorial> self(this);
        skip->AddListener([self] {
            if (Tutorial* t = self.get()) t->SkipTutorial();
        });
    }
    finished = false;
    Ui::SetShown(tutorialCanvas.get(), false);
}

void Tutorial::StartTutorial() {
    GameManager* gm = Controller();
    if (!gm) return;
    stage = TutorialStage::FIRST;
    gm->isTutorial = true;
    // A tutorial always starts from nothing, even a second one in the same run.
    movedVerticalPos = movedVerticalNeg = movedHorizontalPos = movedHorizontalNeg = 0;
    currentSpot = 0;
    finished = false;
    touching = false;

    if (GameBarManager* bars = Manager<GameBarManager>()) {
        bars->Show();
        bars->SetTutorialSize();
        bars->ShowOutline();
    }
    // The game's own ball stays hidden through both stages, as practice uses a separate one;
    // StartGame shows it again.
    Ui::SetShown(gm->ballObject.get(), false);

    Ui::SetShown(tutorialCanvas.get(), true);
    if (engine::Image* finger = fingerImage.get()) {
        // An earlier run may have left the finger hidden in two ways: DoneHorizontal deactivates
        // its object and WatchTouch disables its image. Both are undone here.
        finger->gameObject().SetActive(true);
        finger->SetEnabled(true);
    }
    // Collided hides this button at the last spot, so a second tutorial has to bring it back.
    Ui::SetShown(ObjectOf(skipTutorialButton.get()), true);
    Ui::SetShown(verticalImage.get(), true);
    Ui::SetShown(horizontalImage.get(), false);
    Ui::SetShown(ObjectOf(doneImage.get()), false);
    Ui::SetShown(ObjectOf(failedImage.get()), false);
    Ui::SetShown(tutorialImage.get(), false);
    Ui::SetShown(practiceHint, false);

    // A swing left from an earlier run must end first, or two coroutines would write the same
    // position each frame.
    StopFinger();
    verticalRoutine = StartCoroutine(MoveFinger(true, 1, 0.75f));
    waitingVertical = true;
    waitingHorizontal = false;
    if (auto* stats = Manager<StatisticsManager>()) stats->StartedTutorialEvent();
}

void Tutorial::StopFinger() {
    verticalRoutine.Stop();
    horizontalRoutine.Stop();
}

// The finger swings about where it rests, along one axis, once every 2 / frequency seconds, as
// far as `amplitude` world units reach on the screen; it stands still while a finger is down.
engine::Routine Tutorial::MoveFinger(bool vertical, float frequency, float amplitude) {
    engine::Image* start = fingerImage.get();
    auto* startRect = start ? start->GetComponent<engine::RectTransform>() : nullptr;
    if (!startRect) co_return;
    // The resting place is read once, when the swing starts, so the picture must already be where
    // it should rest. Offsets are added to this fixed point and do not build up from frame to
    // frame.
    const engine::Vec2 rest = startRect->anchoredPosition;
    while (true) {
        engine::Image* finger = fingerImage.get();
        auto* rect = finger ? finger->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) co_return;
        const engine::Camera* cam = BarScaler::MainCamera(world());
        if (!touching && cam) {
            const engine::World& w = world();
            // At frequency 1 the wave is 0 at 0 s, 1 at 0.5 s, 0 at 1 s and -1 at 1.5 s. It
            // follows the world's clock, so after a touch the finger resumes where the wave has
            // got to, not where it stopped.
            const float wave = std::sin(static_cast<float>(w.time.fixedTime) * engine::PI * frequency);
            // The reach is measured in screen pixels; the finger moves in its canvas's units.
            const engine::Canvas* canvas = finger->gameObject().GetComponentInParent<engine::Canvas>();
            // With a scale factor of 2, a reach of 150 pixels becomes 75 canvas units. A missing
            // canvas or a factor of 0 counts as 1, which also keeps the division below valid.
            const float scale = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
            engine::Vec2 offset;
            if (vertical)
                offset.y = (cam->WorldToScreenPoint({0, amplitude, 0}).y - std::floor(w.screen.height / 2.0f)) * wave;
            else
                offset.x = (cam->WorldToScreenPoint({amplitude, 0, 0}).x - std::floor(w.screen.width / 2.0f)) * wave;
            rect->anchoredPosition = rest + offset / scale;
        }
        co_await engine::WaitForNextFrame();
    }
}

void Tutorial::Update() {
    const GameManager* gm = Controller();
    // The finger check matters beyond this line: WatchTouch uses the picture without testing it
    // again.
    if (!gm || !gm->isTutorial || !fingerImage || stage != TutorialStage::FIRST) return;
    WatchTouch();
    // The two directions are measured apart, so a long drag one way does not finish the step.
    // Clearing the waiting flag makes each step start its closing coroutine once, although the
    // distances stay above the limit in later frames.
    if (waitingVertical && movedVerticalNeg > STEP_DISTANCE && movedVerticalPos > STEP_DISTANCE) {
        StartCoroutine(DoneVertical());
        waitingVertical = false;
    } else if (waitingHorizontal && movedHorizontalNeg > STEP_DISTANCE && movedHorizontalPos > STEP_DISTANCE) {
        StartCoroutine(DoneHorizontal());
        waitingHorizontal = false;
    }
}

// Follows touch and mouse alike. While either is held, `touching` freezes the swing and the
// picture is hidden; a cancelled touch counts as a release, otherwise the finger would stay
// hidden.
void Tutorial::WatchTouch() {
    const engine::Input& input = world().input;
    const bool touch = input.touchCount > 0;
    const engine::TouchPhase phase = input.firstTouch.phase;
    engine::Image* finger = fingerImage.get();
    if ((touch && phase == engine::TouchPhase::Began) || input.mouseDown) {
        touching = true;
        finger->SetEnabled(false);
    }
    if ((touch && (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled)) || input.mouseUp) {
        touching = false;
        finger->SetEnabled(true);
    }
}

engine::Routine Tutorial::DoneVertical() {
    co_await engine::WaitForSeconds(STEP_DONE_WAIT);
    if (!CanvasShown() || !fingerImage) co_return;
    // The vertical swing has to stop and the picture return to the centre before the next swing
    // starts, because MoveFinger takes the position it finds as its resting place.
    verticalRoutine.Stop();
    touching = false;
    engine::Image* finger = fingerImage.get();
    finger->SetEnabled(true);
    if (auto* rect = finger->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0, 0};
    horizontalRoutine = StartCoroutine(MoveFinger(false, 1, 0.75f));
    waitingHorizontal = true;
    Ui::SetShown(verticalImage.get(), false);
    Ui::SetShown(horizontalImage.get(), true);
}

engine::Routine Tutorial::DoneHorizontal() {
    co_await engine::WaitForSeconds(STEP_DONE_WAIT);
    if (!CanvasShown() || !fingerImage) co_return;
    waitingHorizontal = false;
    horizontalRoutine.Stop();
    Ui::SetShown(horizontalImage.get(), false);
    Ui::SetShown(ObjectOf(fingerImage.get()), false);
    Ui::SetShown(ObjectOf(doneImage.get()), true);
    StartCoroutine(ZoomInAnimation(ObjectOf(doneImage.get()), ZOOM_SECONDS, true));
}

// Shrinks a picture from double to normal size, holds it, then moves the tutorial on according to
// the stage. `remove` also chooses the sound and whether the picture is hidden afterwards. The
// picture is looked up through its Ref after each wait, as it may be gone by then.
engine::Routine Tutorial::ZoomInAnimation(engine::Ref<engine::GameObject> img, float timeToMove, bool remove) {
    if (engine::GameObject* o = img.get()) {
        o->SetActive(true);
        o->transform.localScale = {ZOOM_FROM, ZOOM_FROM, ZOOM_FROM};
    }
    if (remove) Sound().PlayTutorialDoneSound();

    const engine::Vec3 from{ZOOM_FROM, ZOOM_FROM, ZOOM_FROM};
    for (float t = 0; t < 1;) {
        co_await engine::WaitForFixedUpdate();
        // `t` is the share of the zoom done: with a fixed step of 0.02 s and 0.5 s to move, each
        // step adds 0.04. Halfway the scale is 1.5, and the clamp keeps the last step from going
        // below 1.
        t += world().time.fixedDeltaTime / timeToMove;
        if (engine::GameObject* o = img.get()) o->transform.localScale = engine::Vec3::Lerp(from, engine::Vec3::One(), std::fmin(t, 1));
    }
    if (engine::GameObject* o = img.get()) o->transform.localScale = engine::Vec3::One();
    co_await engine::WaitForSeconds(ZOOM_HOLD);
    if (!CanvasShown()) co_return;
    if (remove) Ui::SetShown(img.get(), false);

    // After the done picture of the drag steps the stage is still FIRST, so the practice begins.
    // After the last spot it is SECOND with `finished` set, so the game's countdown begins. The
    // instruction and failed pictures in the second stage match neither case and simply end.
    if (stage == TutorialStage::SECOND && finished) {
        CountIntoGame();
    } else if (stage == TutorialStage::FIRST) {
        stage = TutorialStage::SECOND;
        StartCoroutine(FirstStartSecondStage());
    }
}

void Tutorial::StartSecondStage() { StartCoroutine(FirstStartSecondStage()); }

engine::Routine Tutorial::FirstStartSecondStage() {
    Ui::SetShown(tutorialImage.get(), true);
    StartCoroutine(ZoomInAnimation(tutorialImage, ZOOM_SECONDS, false));
    co_await engine::WaitForSeconds(INSTRUCTION_SECONDS);
    if (!CanvasShown()) co_return;
    Ui::SetShown(tutorialImage.get(), false);
    PrepareBarsForSecondStage();

    engine::GameObject* made = world().Instantiate("Ball");
    BallScript* practice = made ? made->GetComponent<BallScript>() : nullptr;
    if (!practice) co_return;
    made->transform.SetParent(nullptr);
    // Must be set before GetNextAngle, which measures from this ball; the ball is also put at the
    // centre first, so the angle starts from there.
    ball = practice;
    if (auto* picture = made->GetComponent<engine::SpriteRenderer>()) picture->SetEnabled(true);
    practice->PlaceAtCentre();
    practice->nextAngle = GetNextAngle();
    practice->InitTutorial();
    Ui::SetShown(practiceHint, true);
}

// Sets all four walls to length 2 along their own axis, then moves each to its starting end. Does
// nothing unless every wall is bound.
void Tutorial::PrepareBarsForSecondStage() {
    GameBarManager* bars = Manager<GameBarManager>();
    if (!bars || !bars->HasAllBars()) return;
    bars->Show();
    for (GameBar* bar : bars->bars) {
        engine::Vec3 scale = bar->transform().localScale;
        (bar->IsHorizontal() ? scale.x : scale.y) = 2;
        scale.z = 1;
        bar->Place(bar->GetPosition(), scale);
    }
    // Each wall goes to one end of its travel, so every spot needs a slide to be reached.
    for (GameBar* bar : {bars->barBottom, bars->barRight}) bar->Place(bar->GetMinimumPosition(), bar->transform().localScale);
    for (GameBar* bar : {bars->barTop, bars->barLeft}) bar->Place(bar->GetMaximumPosition(), bar->transform().localScale);
}

// Moves on to the next spot and aims at it. Callers set `currentSpot` to 0 for a fresh round, so
// the first call aims at spot 1.
float Tutorial::GetNextAngle() {
    ++currentSpot;
    return AngleTo(currentSpot);
}

float Tutorial::AngleTo(int number) const {
    const BallScript* practice = ball.get();
    engine::GameObject* spot = world().Find(names::Spot + std::to_string(number), true);
    // With no spot to aim at, the ball keeps the angle it had; with no ball the answer is 0.
    if (!practice || !spot) return practice ? practice->nextAngle : 0;
    const engine::Vec2 from = practice->rigidbody ? practice->rigidbody->nextPosition() : practice->transform().position().xy();
    const engine::Vec2 d = spot->transform.position().xy() - from;
    float angle = std::atan2(d.y, d.x) * engine::RAD_TO_DEG;
    // atan2 gives -180 to 180 degrees, and negative angles are turned into 0 to 360: a spot
    // straight below gives -90, which becomes 270.
    if (angle < 0) angle += 360;
    return angle;
}

// Keeps the practice true to the arena as it stands: the four spots are placed again first, and
// then the ball is aimed anew at the current one, since AngleTo reads the spot's position.
void Tutorial::FollowArena() {
    const GameManager* gm = Controller();
    if (!gm || !gm->isTutorial || stage != TutorialStage::SECOND) return;
    for (int n = 1; n <= 4; ++n)
        if (engine::GameObject* spot = world().Find(names::Spot + std::to_string(n), true))
            if (auto* place = spot->GetComponent<TutorialSpot>()) place->Place();
    // Between a miss and the restart the ball waits hidden; the restart aims it afresh.
    BallScript* practice = ball.get();
    if (!practice || !practice->gameObject().activeSelf() || currentSpot < 1) return;
    practice->nextAngle = AngleTo(currentSpot);
}

void Tutorial::Collided() {
    BallScript* practice = ball.get();
    if (!practice) return;
    // `currentSpot` is the spot the ball was flying to. Hits at 1, 2 and 3 aim it at 2, 3 and 4,
    // and the fourth hit ends the practice. `finished` is set before the zoom starts, because the
    // zoom's end reads it to begin the countdown.
    if (currentSpot >= 4) {
        finished = true;
        Ui::SetShown(ObjectOf(skipTutorialButton.get()), false);
        Ui::SetShown(practiceHint, false);
        practice->EndTutorial();
        ball.reset();
        StartCoroutine(ZoomInAnimation(ObjectOf(doneImage.get()), ZOOM_SECONDS, true));
        return;
    }
    practice->nextAngle = GetNextAngle();
}

void Tutorial::BallFailed() {
    BallScript* practice = ball.get();
    // The hidden ball stops moving, so one miss starts one restart.
    if (!practice || !practice->gameObject().activeSelf()) return;
    practice->gameObject().SetActive(false);
    Ui::SetShown(practiceHint, false);  // the failed picture speaks alone
    StartCoroutine(RestartSecondStage());
}

engine::Routine Tutorial::RestartSecondStage() {
    StartCoroutine(ZoomInAnimation(ObjectOf(failedImage.get()), ZOOM_SECONDS, true));
    co_await engine::WaitForSeconds(FAILED_WAIT);
    if (!CanvasShown()) co_return;
    // Looked up again after the wait, since a skip in the meantime drops the ball.
    BallScript* practice = ball.get();
    if (!practice) co_return;
    // A miss costs the whole round: the count returns to 0, and the ball, still hidden, is centred
    // and aimed at spot 1 before it is shown.
    currentSpot = 0;
    practice->PlaceAtCentre();
    practice->nextAngle = GetNextAngle();
    practice->InitTutorial();
    PrepareBarsForSecondStage();
    practice->gameObject().SetActive(true);
    Ui::SetShown(practiceHint, true);
}

void Tutorial::SkipTutorial() {
    if (!CanvasShown()) return;  // the countdown into the game runs already
    if (BallScript* practice = ball.get()) practice->EndTutorial();
    ball.reset();
    CountIntoGame();
}

// Hiding the canvas comes first: from then on SkipTutorial ignores further presses and the waiting
// coroutines end, so the countdown is not started twice.
void Tutorial::CountIntoGame() {
    Ui::SetShown(tutorialCanvas.get(), false);
    PulseManager::CountdownThen(Manager<PulseManager>(), START_COUNTDOWN, *this, &Tutorial::StartGame);
}

// Reached after a finished and a skipped tutorial alike, so both are recorded as done and as
// played before. The tutorial flag is cleared, the ball shown and the walls reset before the game
// itself is started.
void Tutorial::StartGame() {
    GameManager* gm = Controller();
    if (!gm) return;
    StopFinger();
    waitingVertical = waitingHorizontal = false;
    if (auto* stats = Manager<StatisticsManager>()) stats->TutorialDoneEvent();
    gm->isTutorial = false;
    if (auto* prefs = Manager<PlayerPrefsManager>()) prefs->SetPlayedBefore(true);
    Ui::SetShown(gm->ballObject.get(), true);
    if (auto* bars = Manager<GameBarManager>()) bars->ResetPosition();
    gm->StartGame();
}

}  // namespace game
