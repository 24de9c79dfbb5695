#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/ui/Button.h"
#include "game/autoplay/HitPredictor.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {

// The buttons the bot taps off the play, in the order it looks for them: offers first (a revive,
// a watcher), then the way back into play.
struct Tappable {
    const char* find;  // a name, or a tag when `byTag`
    bool byTag;
    enum class Kind { Revive, Watcher, Replay, Play, Skip } kind;
};
constexpr Tappable kButtons[] = {
    {"extraLifeButton", true, Tappable::Kind::Revive},
    {"extraLifeButtonAd", true, Tappable::Kind::Revive},
    {"watcherButton", true, Tappable::Kind::Watcher},
    {"ReplayButton", false, Tappable::Kind::Replay},
    {"PlayButton", false, Tappable::Kind::Play},
};

// A tutorial the bot has not got through in this long is skipped, as an impatient player would.
constexpr int kTutorialPatienceFrames = 60 * 60;

engine::Button* Shown(engine::World& world, const Tappable& t) {
    engine::GameObject* object = t.byTag ? world.FindWithTag(t.find) : world.Find(t.find);
    if (!object || !object->activeInHierarchy()) return nullptr;
    auto* button = object->GetComponent<engine::Button>();
    return button && button->IsInteractable() ? button : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, int gamesWanted, float skill)
    : world_(world), gamesWanted_(gamesWanted), maxWallStep_(MAX_WALL_STEP * std::clamp(skill, 0.01f, 1.0f)) {}

void AutoPlayer::BeforeFrame() {
    ++frame_;
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    Watch(*gm);
    const bool playing = (gm->gameStarted && !gm->gameOver) || gm->isTutorial;
    if (playing) {
        Steer(*gm);
    } else {
        Lift();
        Tap(*gm);
    }
}

// Keeps the score of what happened since the last frame.
void AutoPlayer::Watch(GameManager& gm) {
    if (gm.playerPrefsManager) {
        const int coins = gm.playerPrefsManager->coins;
        if (lastCoins_ >= 0 && coins > lastCoins_) summary_.diamondsEarned += coins - lastCoins_;
        lastCoins_ = coins;
    }
    if (gm.gameEventManager) {
        const bool running = gm.gameEventManager->running;
        if (running && !eventWasRunning_) ++summary_.events["event"];
        eventWasRunning_ = running;
    }
    if (gm.gameStarted && !wasPlaying_) lastProgress_ = frame_;
    if (gm.scoreManager && gm.scoreManager->scoreInt != lastScore_) {
        lastScore_ = gm.scoreManager->scoreInt;
        lastProgress_ = frame_;
        if (gm.gameStarted) waiting_ = "the ball to strike a wall";
    }
    wasPlaying_ = gm.gameStarted;
    if (gm.gameOver && !wasGameOver_ && gm.scoreManager) {
        summary_.AddGame(gm.scoreManager->scoreInt, gm.scoreManager->levelInt);
        lastProgress_ = frame_;
    }
    wasGameOver_ = gm.gameOver;
}

void AutoPlayer::Steer(GameManager& gm) {
    GameBarManager* bars = gm.gameBarManager;
    const engine::Camera* camera = BarScaler::MainCamera(world_);
    if (!bars || !bars->HasAllBars() || !camera) return;
    const InnerFaces faces{bars->barLeft->GetXMax(), bars->barRight->GetXMin(), bars->barBottom->GetYMax(),
                           bars->barTop->GetYMin()};

    // The ball that reaches a horizontal wall first sets where the top and bottom walls go; the one
    // that reaches a vertical wall first, the left and right walls. Two balls: one each, at best.
    PredictedHit across, upDown;
    across.steps = upDown.steps = std::numeric_limits<float>::infinity();
    for (const auto& ref : gm.balls) {
        const BallScript* ball = ref.get();
        if (!ball || !(ball->IsStarted() || gm.isTutorial)) continue;
        const engine::Vec3 p = ball->transform().position();
        const PredictedHit hit = PredictHit({p.x, p.y}, ball->velocity, ball->radius, faces);
        const bool horizontal = hit.wall == GameBarType::TOP || hit.wall == GameBarType::BOTTOM;
        PredictedHit& best = horizontal ? across : upDown;
        if (hit.wall != GameBarType::UNKNOWN && hit.steps < best.steps) best = hit;
    }
    // A wall with no ball heading for it waits in the middle, where it covers the most.
    const GameBar* top = bars->barTop;
    const GameBar* left = bars->barLeft;
    const GameBar* hitAcross = across.wall == GameBarType::BOTTOM ? bars->barBottom : top;
    const GameBar* hitUpDown = upDown.wall == GameBarType::RIGHT ? bars->barRight : left;
    float dx = (across.wall != GameBarType::UNKNOWN ? across.point.x : top->originalPositionX) -
               hitAcross->GetPosition().x;
    float dy = (upDown.wall != GameBarType::UNKNOWN ? upDown.point.y : left->originalPositionY) -
               hitUpDown->GetPosition().y;
    dx = std::clamp(dx, -maxWallStep_, maxWallStep_);
    dy = std::clamp(dy, -maxWallStep_, maxWallStep_);

    // The walls follow the finger by the drag's factor and direction: slowed, or inverted.
    const float gain = (gm.barDragScript ? gm.barDragScript->speed : 0.5f) * bars->offset;
    const float w = static_cast<float>(world_.screen.width), h = static_cast<float>(world_.screen.height);
    if (!fingerDown_) {
        // Put down a little off the middle, towards where the coming stroke has more room: a
        // slowed drag needs long strokes, and the next one may go either way.
        const float sx = gain == 0 ? 0 : dx / gain, sy = gain == 0 ? 0 : dy / gain;
        const auto from = [](float want, float size) { return want > 0 ? size * 0.4f : want < 0 ? size * 0.6f : size * 0.5f; };
        Finger({from(sx, w), from(sy, h)}, true);
        return;
    }
    if (gain == 0 || (std::fabs(dx) < 0.005f && std::fabs(dy) < 0.005f)) return;
    const engine::Vec3 at = camera->ScreenToWorldPoint({finger_.x, finger_.y, 0});
    const engine::Vec3 to = camera->WorldToScreenPoint({at.x + dx / gain, at.y + dy / gain, 0});
    if (to.x < 0 || to.y < 0 || to.x > w || to.y > h) {
        Lift();  // the stroke would leave the screen: lift, and put the finger down for a new one
        return;
    }
    Finger({to.x, to.y}, false);
}

void AutoPlayer::Tap(GameManager& gm) {
    if (Done()) {
        waiting_ = "nothing: all games played";
        return;
    }
    if (gm.isTutorial && ++tutorialFrames_ > kTutorialPatienceFrames) {
        if (engine::Button* skip = Shown(world_, {"SkipTutorialButton", false, Tappable::Kind::Skip})) {
            skip->Click();
            tutorialFrames_ = 0;
        }
        return;
    }
    if (frame_ % 3 != 0) return;  // a glance every few frames is enough, and cheap
    for (const Tappable& t : kButtons) {
        engine::Button* button = Shown(world_, t);
        if (!button) continue;
        if (candidate_ != t.find) {
            candidate_ = t.find;
            candidateFrames_ = 0;
        }
        candidateFrames_ += 3;
        waiting_ = std::string("to tap ") + t.find;
        if (candidateFrames_ < REACTION_FRAMES) return;
        candidate_.clear();
        if (t.kind == Tappable::Kind::Revive) ++summary_.revives;
        if (t.kind == Tappable::Kind::Watcher) ++summary_.watchersUsed;
            button->Click();
        return;
    }
    candidate_.clear();
    waiting_ = "a button to tap in scene " + world_.activeScene();
}

void AutoPlayer::Finger(engine::Vec2 position, bool began) {
    engine::Input& in = world_.input;
    in.firstTouch.deltaPosition = began ? engine::Vec2{} : position - in.firstTouch.position;
    in.firstTouch.position = position;
    in.firstTouch.phase = began ? engine::TouchPhase::Began : engine::TouchPhase::Moved;
    in.touchCount = 1;
    finger_ = position;
    fingerDown_ = true;
}

void AutoPlayer::Lift() {
    if (!fingerDown_) return;
    engine::Input& in = world_.input;
    in.firstTouch.phase = engine::TouchPhase::Ended;
    in.touchCount = 1;
    fingerDown_ = false;
}

}  // namespace game
