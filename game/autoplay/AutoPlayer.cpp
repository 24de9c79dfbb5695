#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/ui/Button.h"
#include "game/bonuses/BouncePrediction.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/rewards/WheelManager.h"
#include "game/ui/PrimaryButtonKey.h"

namespace game {

namespace {

// A tutorial the bot has not got through in this long is skipped, as an impatient player would.
constexpr int TUTORIAL_PATIENCE_FRAMES = 60 * 60;
// The tutorial's drag steps: the finger swings one way for this many frames, then back.
constexpr int SWING_FRAMES = 40;
// Side screens (challenges, shop) opened between two games at most: a way out that does not lead
// back to play must not keep the bot going round.
constexpr int MAX_SCENE_VISITS = 4;
constexpr int MAX_TAPS_PER_SCREEN = 8;
// The same button tapped this often since the last game is passed over (Play and Replay are not
// counted against it).
constexpr int MAX_SAME_TAPS = 3;

bool Active(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

engine::Button* Pressable(engine::GameObject* object) {
    if (!Active(object)) return nullptr;
    auto* button = object->GetComponent<engine::Button>();
    return button && button->IsInteractable() ? button : nullptr;
}

engine::Button* ByName(engine::World& world, const char* name) { return Pressable(world.Find(name)); }

// The first pressable button among the objects with the tag (several challenge panels share one).
engine::Button* ByTag(engine::World& world, const char* tag) {
    for (engine::GameObject* object : world.FindGameObjectsWithTag(tag))
        if (engine::Button* button = Pressable(object)) return button;
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(engine::World& world, int gamesWanted, float skill, bool keys)
    : world_(world),
      gamesWanted_(gamesWanted),
      maxWallStep_(MAX_WALL_STEP * (skill <= 0 ? 1.0f : std::clamp(skill, 0.01f, 1.0f))),
      losing_(skill <= 0),
      keys_(keys) {}

void AutoPlayer::BeforeFrame() {
    ++frame_;
    GameManager* gm = Controller();
    if (!gm) return;
    Watch(*gm);
    const bool playing = (gm->gameStarted && !gm->gameOver) || gm->isTutorial;
    if (playing && world_.activeScene() == "GameScene") {
        Play(*gm);
    } else {
        Lift();
        Tap();
    }
}

// Keeps the score of what happened since the last frame.
void AutoPlayer::Watch(GameManager& gm) {
    if (const PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>()) {
        const int coins = prefs->coins;
        if (lastCoins_ >= 0 && coins > lastCoins_) summary_.diamondsEarned += coins - lastCoins_;
        lastCoins_ = coins;
    }
    if (gm.gameStarted && !wasPlaying_) lastProgress_ = frame_;
    wasPlaying_ = gm.gameStarted;
    const ScoreManager* score = Manager<ScoreManager>();
    if (score && score->scoreInt != lastScore_) {
        lastScore_ = score->scoreInt;
        lastProgress_ = frame_;
        if (gm.gameStarted) waiting_ = "the ball to strike a wall";
    }
    if (gm.gameOver && !wasGameOver_ && score) {
        summary_.AddGame(score->scoreInt, score->levelInt);
        // The announcements the player saw, by kind (the scheduler counts them since the start).
        if (const GameEventManager* events = Manager<GameEventManager>()) summary_.events = events->StartsByKind();
        lastProgress_ = frame_;
        sceneVisits_ = 0;
        tapsSinceGame_.clear();
    }
    wasGameOver_ = gm.gameOver;
}

void AutoPlayer::Play(GameManager& gm) {
    if (gm.isTutorial) {
        if (++tutorialFrames_ > TUTORIAL_PATIENCE_FRAMES) {
            if (engine::Button* skip = ByName(world_, names::SkipTutorialButton)) {
                Lift();
                skip->Click();
                ++summary_.tutorialsSkipped;
                tutorialFrames_ = 0;
                return;
            }
        }
        Drag(Practise(gm));
        return;
    }
    if (tutorialFrames_ > 0) ++summary_.tutorialsPlayed;
    tutorialFrames_ = 0;
    Target aim = Aim(gm);
    if (losing_) aim = {-aim.dx * 10, -aim.dy * 10};  // away from the ball, as far as it goes
    Drag(aim);
}

// The ball that reaches a horizontal wall first sets where the top and bottom walls go; the one
// that reaches a vertical wall first, the left and right walls. Two balls: one each, at best.
AutoPlayer::Target AutoPlayer::Aim(GameManager& gm) {
    GameBarManager* bars = Manager<GameBarManager>();
    if (!bars || !bars->HasAllBars()) return {};
    const ArenaEdges edges = ArenaEdgesOf(*bars);
    PredictedBounce across, upDown;
    int acrossSteps = std::numeric_limits<int>::max(), upDownSteps = acrossSteps;
    for (const auto& ref : gm.balls) {
        const BallScript* ball = ref.get();
        if (!ball || !Active(&ball->gameObject()) || !(ball->IsStarted() || gm.isTutorial)) continue;
        const engine::Vec3 p = ball->transform().position();
        if (ball->velocity.x == 0 && ball->velocity.y == 0) continue;  // a ball held still goes nowhere
        const PredictedBounce hit = PredictBounce(edges, {p.x, p.y}, ball->velocity, ball->radius);
        const bool horizontal = hit.wall == GameBarType::TOP || hit.wall == GameBarType::BOTTOM;
        PredictedBounce& best = horizontal ? across : upDown;
        int& bestSteps = horizontal ? acrossSteps : upDownSteps;
        if (hit.wall != GameBarType::UNKNOWN && hit.steps < bestSteps) best = hit, bestSteps = hit.steps;
    }
    // A wall with no ball heading for it waits in the middle, where it covers the most.
    const GameBar* top = bars->barTop;
    const GameBar* left = bars->barLeft;
    const GameBar* hitAcross = across.wall == GameBarType::BOTTOM ? bars->barBottom : top;
    const GameBar* hitUpDown = upDown.wall == GameBarType::RIGHT ? bars->barRight : left;
    Target t;
    t.dx = (across.wall != GameBarType::UNKNOWN ? across.ballPoint.x : top->originalPositionX) - hitAcross->GetPosition().x;
    t.dy = (upDown.wall != GameBarType::UNKNOWN ? upDown.ballPoint.y : left->originalPositionY) - hitUpDown->GetPosition().y;
    return t;
}

// The tutorial: its first stage asks for the walls to be dragged both ways, up and down and then
// sideways, as its instruction shows; its second stage is play with the practice ball.
AutoPlayer::Target AutoPlayer::Practise(GameManager& gm) {
    const bool vertical = Active(world_.Find(names::VerticalImage));
    const bool sideways = Active(world_.Find(names::HorizontalImage));
    if (!vertical && !sideways) return Aim(gm);
    if (frame_ % SWING_FRAMES == 0) swing_ = -swing_;
    Target t;
    (vertical ? t.dy : t.dx) = swing_ * maxWallStep_;
    return t;
}

void AutoPlayer::Drag(Target target) {
    GameBarManager* bars = Manager<GameBarManager>();
    const engine::Camera* camera = BarScaler::MainCamera(world_);
    if (!bars || !camera) return;
    const float dx = std::clamp(target.dx, -maxWallStep_, maxWallStep_);
    const float dy = std::clamp(target.dy, -maxWallStep_, maxWallStep_);
    // The walls follow the finger by the drag's factor and direction: slowed, or inverted.
    const BarDragScript* drag = Manager<BarDragScript>();
    const float gain = (drag ? drag->speed : 0.5f) * bars->offset;
    if (keys_) return HoldKeys(dx, dy, gain);
    const float w = static_cast<float>(world_.screen.width), h = static_cast<float>(world_.screen.height);
    if (!fingerDown_) {
        // Put down a little off the middle, towards where the coming stroke has more room: a
        // slowed drag needs long strokes, and the next one may go either way.
        const float sx = gain == 0 ? 0 : dx / gain, sy = gain == 0 ? 0 : dy / gain;
        const auto from = [](float want, float size) { return want > 0 ? size * 0.4f : want < 0 ? size * 0.6f
                                                                                                : size * 0.5f; };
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

// Keys slide the walls a fixed step each fixed step: held fully while the walls are more than a
// step away, partly for the last bit (as a stick pushed halfway), let go when they are there.
void AutoPlayer::HoldKeys(float dx, float dy, float gain) {
    const float step = BarDragScript::KEY_SPEED * world_.time.fixedDeltaTime * gain;
    const auto axis = [step](float want) {
        if (step == 0 || std::fabs(want) < 0.005f) return 0.0f;
        return std::clamp(want / step, -1.0f, 1.0f);
    };
    world_.input.moveAxis = {axis(dx), axis(dy)};
}

// A player at a keyboard presses Enter on whatever the screen's main button is.
void AutoPlayer::PressWithKeys() {
    for (const char* name : PrimaryButtonKey::BUTTONS) {
        engine::Button* button = ByName(world_, name);
        if (!button) continue;
        const std::string what = name;
        if (Done() && (what == "ReplayButton" || what == "PlayButton")) {
            waiting_ = "nothing: all games played";
            return;
        }
        int* count = what.rfind("ExtraLife", 0) == 0 ? &summary_.revives
                     : what == "WatcherButton"       ? &summary_.watchersUsed
                     : what == "DoubleReward"        ? &summary_.rewardsClaimed
                                                     : nullptr;
        return Consider(what, button, count);
    }
    Consider("a main button", nullptr);
}

void AutoPlayer::Tap() {
    if (frame_ % 3 != 0) return;                    // a glance every few frames is enough, and cheap
    if (frame_ - lastTap_ < SETTLE_FRAMES) return;  // what the last tap opened settles first
    if (keys_) return PressWithKeys();
    const std::string& scene = world_.activeScene();
    if (scene != scene_) {
        scene_ = scene;
        tapsHere_ = 0;
    }
    // On a side screen the bot takes what is there to take, a few taps at most, and goes back.
    const bool more = tapsHere_ < MAX_TAPS_PER_SCREEN;
    if (scene == "ChallengeScene") {
        if (engine::Button* claim = ByTag(world_, tags::challengeRewardButton); claim && more)
            return Consider("a challenge reward", claim, &summary_.rewardsClaimed);
        return Consider("the way back from the challenges", ByName(world_, names::ExitButton));
    }
    if (scene == "ShopScene") {
        if (engine::Button* free = ByName(world_, names::WatchAdButton); free && tapsHere_ == 0)
            return Consider("the free diamonds", free, &summary_.rewardsClaimed);
        return Consider("the way back from the shop", ByName(world_, names::ExitButton));
    }
    if (scene != "GameScene") return Consider("the way back", ByName(world_, names::ExitButton));
    TapInGame();
}

void AutoPlayer::TapInGame() {
    // The first of these in sight gets the glance. A button tapped again and again without the game
    // moving on (a reward screen that does not close, say) is passed over until the next game.
    auto take = [&](const std::string& what, engine::Button* button, int* count = nullptr) {
        if (!button || tapsSinceGame_[what] >= MAX_SAME_TAPS) return false;
        Consider(what, button, count);
        return true;
    };
    // Offers first: they run out.
    if (take("the revive", ByTag(world_, tags::extraLifeButton), &summary_.revives)) return;
    if (take("the revive", ByTag(world_, tags::extraLifeButtonAd), &summary_.revives)) return;
    if (take("the watcher", ByTag(world_, tags::watcherButton), &summary_.watchersUsed)) return;
    // Reward screens: the daily bonus (doubled, as the offer grants it at once), the prize wheel.
    if (take("the doubled daily bonus", ByName(world_, names::DoubleReward), &summary_.rewardsClaimed)) return;
    if (take("the daily bonus", ByName(world_, names::NormalReward), &summary_.rewardsClaimed)) return;
    // The wheel: one spin, then the prize. Its spin button stays pressable for the whole screen
    // (a second press does nothing), so the prize dialog decides which of the two is next.
    if (Active(world_.Find(names::WheelCanvas))) {
        if (Active(world_.Find(names::EndDialog))) {
            Consider("the wheel's prize", ByName(world_, names::EndButton), &summary_.rewardsClaimed);
            return;
        }
        if (const WheelManager* wheel = Manager<WheelManager>(); wheel && wheel->spinning) {
            waiting_ = "the wheel to stop";
            return;
        }
        if (take("the wheel's spin", ByName(world_, names::SpinButton))) return;
    }
    // The game-over screen: Replay, or now and then back to the menu, where the rewards that are
    // ready show.
    if (engine::Button* replay = ByName(world_, names::ReplayButton)) {
        if (Done()) {
            waiting_ = "nothing: all games played";
            return;
        }
        if (summary_.games % MENU_EVERY == 0 && tapsSinceGame_["the way back to the menu"] == 0 &&
            take("the way back to the menu", ByName(world_, names::BackButton)))
            return;
        return Consider("Replay", replay);
    }
    // The main menu: what is ready, then play.
    if (take("the daily bonus button", ByName(world_, names::DailyBonusButton))) return;
    if (take("the prize wheel button", ByName(world_, names::WheelButton))) return;
    // A side screen is looked at once per stay on the menu: what it had is taken then.
    if (sceneVisits_ < MAX_SCENE_VISITS) {
        if (tapsSinceGame_["the challenges"] == 0 && Active(world_.Find(names::ChallengeButtonCircle)) &&
            take("the challenges", ByName(world_, names::ChallengeButton)))
            return;
        // The badge on the plus button with neither timed button ready: the shop's free diamonds.
        if (tapsSinceGame_["the shop"] == 0 && Active(world_.Find(names::MainMenuExclamation)) &&
            take("the shop", ByName(world_, names::ShopButton)))
            return;
    }
    if (Done()) {
        waiting_ = "nothing: all games played";
        return;
    }
    Consider("Play", ByName(world_, names::PlayButton));
}

void AutoPlayer::Consider(const std::string& what, engine::Button* button, int* count) {
    if (!button) {
        candidate_.clear();
        waiting_ = "a button to tap in " + world_.activeScene();
        return;
    }
    if (candidate_ != what) {
        candidate_ = what;
        candidateFrames_ = 0;
    }
    candidateFrames_ += 3;
    waiting_ = "a tap on " + what;
    if (candidateFrames_ < REACTION_FRAMES) return;
    candidate_.clear();
    if (count) ++*count;
    ++tapsHere_;
    ++tapsSinceGame_[what];
    lastTap_ = frame_;
    if (what == "the challenges" || what == "the shop") ++sceneVisits_;
    if (keys_) {
        world_.input.primaryPressed = true;  // Enter: the game picks the screen's main button itself
        return;
    }
    button->Click();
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
    if (keys_) world_.input.moveAxis = {};
    if (!fingerDown_) return;
    engine::Input& in = world_.input;
    in.firstTouch.phase = engine::TouchPhase::Ended;
    in.touchCount = 1;
    fingerDown_ = false;
}

}  // namespace game
