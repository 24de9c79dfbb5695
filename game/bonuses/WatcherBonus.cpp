/*
 * Runs the timed offer before a game and, once the watcher is on, the arrows that foretell where
 * balls strike and how they bounce. OnSwitchGame swaps the game canvas for the offer; the end of
 * the pulse or the button leads to InitGame, which starts the waiting ball. After that a ball's
 * start and its wall hits lead to SetArrow, which predicts the next strike, stores the angle in
 * the ball and moves its arrow. OnUpdate drops the arrows of balls that are out of play, and
 * OnGameEnd drops the rest and switches the watcher off.
 */
#include "game/bonuses/WatcherBonus.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/bonuses/BouncePrediction.h"
#include "game/core/BallScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/PulseManager.h"
#include "game/core/Task.h"
#include "game/progress/ChallengeManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void WatcherBonus::OnLoad() {
    enabled = false;
    type = BonusType::WATCHER;
    watcherArrows.clear();
    if (!watcherCanvas) watcherCanvas = world().Find(names::WatcherCanvas, true);
    SetupWatcherButton();
    Ui::SetShown(watcherCanvas, false);
}

void WatcherBonus::SetupWatcherButton() {
    if (!watcherButton) {
        watcherButton = world().FindWithTag(tags::watcherButton, true);
        engine::GameObject* image = world().Find(names::WatcherImage, true);
        watcherImage = image ? image->GetComponent<engine::Image>() : nullptr;
    }
    Ui::SetShown(watcherButton, false);
    if (engine::Image* image = watcherImage.get()) image->gameObject().SetActive(false);
}

// Entries whose ball is gone are skipped. With no live ball in the list, the manager's own ball
// object is tried, so the result can still be null.
BallScript* WatcherBonus::FirstBall() const {
    GameManager* gm = Controller();
    if (!gm) return nullptr;
    for (const engine::Ref<BallScript>& ball : gm->balls)
        if (BallScript* b = ball.get()) return b;
    engine::GameObject* main = gm->ballObject.get();
    return main ? main->GetComponent<BallScript>() : nullptr;
}

// BallScript::InitGame calls this and then returns with the ball hidden and not started. From here
// on only InitGame below gets that ball moving, so the offer has to end there.
void WatcherBonus::OnSwitchGame() {
    if (amount <= 0) return;
    GameManager* gm = Controller();
    if (!gm) return;
    Ui::SetShown(gm->gameCanvas, false);
    BallScript* ball = FirstBall();
    if (engine::ParticleSystem* trail = ball ? ball->currentParticles.get() : nullptr) trail->Stop();
    Ui::SetShown(watcherCanvas, true);
    Ui::SetShown(watcherButton, true);
    if (engine::Image* image = watcherImage.get()) image->gameObject().SetActive(true);
    // The pulse ends seconds later, when this bonus may be gone, so the callback holds a Ref and
    // checks it instead of capturing this.
    engine::Ref<WatcherBonus> self(this);
    if (auto* pulse = Manager<PulseManager>())
        task = pulse->Pulse(watcherImage, ImageOf(watcherButton), OFFER_SECONDS, [self] {
            if (WatcherBonus* w = self.get()) w->InitGame();
        });
    else
        InitGame();
}

void WatcherBonus::SetWatcherEnabled() {
    if (enabled || amount <= 0) return;  // one watcher a game, and only one the player owns
    if (auto* challenges = Manager<ChallengeManager>()) challenges->UsedWatcher();
    // Has to be set before InitGame: the ball asks for its first arrow only if the watcher is
    // already enabled.
    enabled = true;
    if (task) task->Stop();
    SetAmount(amount - 1);
    Ui::SetShown(watcherButton, false);
    InitGame();
}

void WatcherBonus::InitGame() {
    task.reset();
    GameManager* gm = Controller();
    if (!gm) return;
    Ui::SetShown(gm->gameCanvas, true);
    Ui::SetShown(watcherButton, false);
    if (engine::Image* image = watcherImage.get()) image->gameObject().SetActive(false);
    BallScript* ball = FirstBall();
    if (!ball) return;
    if (engine::ParticleSystem* trail = ball->currentParticles.get()) trail->Play();
    // The first argument says the offer is over. Without it a player who still owns a watcher
    // would be offered one again instead of seeing the ball start.
    ball->InitGame(true, false);
}

// In a running game an arrow lives as long as its ball is in the manager's list. Otherwise it
// lives as long as its ball is still started, which is the check further down.
void WatcherBonus::OnUpdate() {
    const GameManager* gm = Controller();
    if (!enabled || !gm) return;
    if (gm->gameStarted) {
        RemoveArrows();
        return;
    }
    // The last ball got away: its arrow would point where it was going to strike through the whole
    // revive offer and countdown. Paused play keeps its arrows, as its balls are still started.
    std::erase_if(watcherArrows, [this](const Arrow& a) {
        if (const BallScript* ball = a.ball.get(); ball && ball->IsStarted()) return false;
        if (engine::GameObject* arrow = a.arrow.get()) world().Destroy(arrow);
        return true;
    });
}

// Outside a running game nothing counts as in play, so the whole list is emptied.
// BallScript::InitRespawn clears the manager's balls first, which gives the same result even while
// gameStarted is set.
void WatcherBonus::RemoveArrows() {
    const GameManager* gm = Controller();
    const bool playing = gm && gm->gameStarted;
    auto inPlay = [gm](const BallScript* ball) {
        return ball && gm && std::any_of(gm->balls.begin(), gm->balls.end(), [ball](const auto& b) { return b.get() == ball; });
    };
    std::erase_if(watcherArrows, [&](const Arrow& a) {
        if (playing && inPlay(a.ball.get())) return false;
        if (engine::GameObject* arrow = a.arrow.get()) world().Destroy(arrow);
        return true;
    });
}

void WatcherBonus::OnGameEnd() {
    enabled = false;
    for (const Arrow& a : watcherArrows)
        if (engine::GameObject* arrow = a.arrow.get()) world().Destroy(arrow);
    watcherArrows.clear();
}

// The pointer leads into the vector, so it is good only until an arrow is added or removed.
const WatcherBonus::Arrow* WatcherBonus::ArrowOf(const BallScript& ball) const {
    for (const Arrow& a : watcherArrows)
        if (a.ball.get() == &ball) return &a;
    return nullptr;
}

// Keeps one entry per ball. An entry whose arrow object is gone is dropped and made anew, and one
// whose instance could not be made is tried again at the next call. The reference leads into the
// vector and must not be held across another call.
WatcherBonus::Arrow& WatcherBonus::GetWatcherArrow(BallScript& ball) {
    for (Arrow& a : watcherArrows)
        if (a.ball.get() == &ball && a.arrow) return a;
    std::erase_if(watcherArrows, [&ball](const Arrow& a) { return a.ball.get() == &ball; });
    Arrow made;
    made.ball = &ball;
    if (engine::GameObject* arrow = world().Instantiate("WatcherArrow")) {
        // Inactive until SetArrow is ready for it, so a new arrow is not drawn at the place it was
        // created.
        arrow->SetActive(false);
        if (engine::GameObject* canvas = watcherCanvas.get()) arrow->transform.SetParent(&canvas->transform, false);
        arrow->transform.localScale = {1, 1, 1};
        made.arrow = arrow;
    }
    watcherArrows.push_back(made);
    return watcherArrows.back();
}

// Comes after the ball has its new place and velocity, at its start or right after a bounce. The
// prediction reads both, so an earlier call would foretell the old flight.
void WatcherBonus::SetArrow(BallScript& ball) {
    GameManager* gm = Controller();
    GameBarManager* bars = Manager<GameBarManager>();
    if (!bars || !bars->HasAllBars()) return;
    Arrow& entry = GetWatcherArrow(ball);
    engine::GameObject* arrow = entry.arrow.get();
    engine::Image* image = arrow ? arrow->GetComponent<engine::Image>() : nullptr;
    if (image) {
        // The picture is off while the arrow is moved and comes back on after PlaceOnCanvas.
        // Without an arrow object the bounce is still predicted and stored.
        image->SetEnabled(false);
        image->color.a = 1;
    }
    if (arrow) arrow->SetActive(true);

    // During a bounce MoveTo has just given the body its next position, so the flight is predicted
    // from there.
    const engine::Vec2 position = ball.rigidbody ? ball.rigidbody->nextPosition() : ball.transform().position().xy();
    const PredictedBounce hit = PredictBounce(ArenaEdgesOf(*bars), position, ball.velocity, ball.radius);
    GameBar* wall = nullptr;
    switch (hit.wall) {
        case GameBarType::LEFT: wall = bars->barLeft; break;
        case GameBarType::RIGHT: wall = bars->barRight; break;
        case GameBarType::BOTTOM: wall = bars->barBottom; break;
        default: wall = bars->barTop; break;
    }
    // Drawn by the same rule as an ordinary bounce in BallScript::GameStep, including the corner
    // case below, so a foretold bounce keeps to the usual range.
    float angle = world().random.Range(wall->GetAngle() - BallScript::BOUNCE_SPREAD, wall->GetAngle() + BallScript::BOUNCE_SPREAD);
    const std::string& corner = gm->GetCorner(hit.wallPoint.x, hit.wallPoint.y);
    if (!corner.empty()) angle = ball.GetCornerAngle(wall, corner);

    // The ball takes this angle at its next bounce, so the arrow tells the truth.
    ball.nextAngle = angle;
    // Recorded even when there is no arrow object, so ArrowOf can still tell the point and angle.
    entry.point = hit.wallPoint;
    entry.angle = angle;
    if (!arrow) return;
    PlaceOnCanvas(*arrow, hit.wallPoint, angle);
    if (image) image->SetEnabled(true);
}

// The arrow is a picture on the watcher's canvas: the world point is turned into the canvas's
// units from its lower-left corner.
void WatcherBonus::PlaceOnCanvas(engine::GameObject& arrow, engine::Vec2 worldPoint, float angle) {
    arrow.transform.localRotation = angle;
    auto* rect = arrow.GetComponent<engine::RectTransform>();
    const engine::Camera* cam = BarScaler::MainCamera(world());
    if (!rect || !cam) {
        // With no rect or camera there is nothing to convert with, so the arrow takes the plain
        // world point.
        arrow.transform.SetPosition({worldPoint.x, worldPoint.y, 0});
        return;
    }
    const engine::Vec3 screen = cam->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    const engine::Canvas* canvas = watcherCanvas ? watcherCanvas->GetComponent<engine::Canvas>() : nullptr;
    // A missing canvas or a scale of 0 counts as 1, which avoids dividing by zero. At scale 1.5 a
    // strike at screen x = 540 becomes 360 canvas units.
    const float scale = canvas && canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = {screen.x / scale, screen.y / scale};
    arrow.transform.SetPosition({screen.x, screen.y, 0});
}

}  // namespace game
