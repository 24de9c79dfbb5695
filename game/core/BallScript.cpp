/*
 * Sets a ball up for the menu, the shop, a game, a respawn or the tutorial, then moves it one
 * fixed step at a time. The Init methods bind managers, list the ball with the game manager and
 * take its limits, radius and speed. FixedUpdate rolls it and passes it to PracticeStep in the
 * tutorial's second stage, otherwise to GameStep, which moves it, bounces it off a wall found by
 * CheckCollision or hands it to GameOver. Velocity is the distance covered in one fixed step, and
 * nextAngle, when set, overrides the random bounce.
 */
#include "game/core/BallScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/BoxCollider2D.h"
#include "engine/d2/Camera.h"
#include "engine/d2/CircleCollider2D.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Physics2D.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/d2/SpriteRenderer.h"
#include "game/bonuses/BonusType.h"
#include "game/bonuses/ExtraLifeBonus.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/Tutorial.h"
#include "game/bonuses/WatcherBonus.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/services/Services.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/PlayFeedback.h"
#include "game/ui/SoundManager.h"
#include "platform/SettingsStore.h"

namespace game {

namespace {

// How fast the ball rolls: degrees per fixed step per unit of speed.
constexpr float ROLL_RATE = 140;

// The balls in play that still exist.
int LiveBalls(const GameManager& gm) {
    return static_cast<int>(std::count_if(gm.balls.begin(), gm.balls.end(), [](const auto& b) { return bool(b); }));
}

}  // namespace

// Each of these may be missing: without a body the ball is moved by its transform, and without a
// circle its radius is 0.
void BallScript::Awake() {
    rigidbody = GetComponent<engine::Rigidbody2D>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    circle = GetComponent<engine::CircleCollider2D>();
}

// ---------------------------------------------------------------- set-up

void BallScript::TakeManagers() {
    scoreManager = Manager<ScoreManager>();
    bonusManager = Manager<GameBonusManager>();
}

// Safe to repeat: InitGame runs twice when a watcher is offered, and a ball listed twice would
// make LiveBalls count an extra ball.
void BallScript::JoinBalls() {
    GameManager* gm = Controller();
    if (!gm) return;
    std::erase_if(gm->balls, [](const engine::Ref<BallScript>& b) { return !b; });
    const bool listed = std::any_of(gm->balls.begin(), gm->balls.end(), [this](const auto& b) { return b.get() == this; });
    if (!listed) gm->balls.emplace_back(this);
    gameObject().name = "Ball";
}

// The limits are the walls' inner faces. A missing wall leaves its limit as it was, and the flag
// tells FollowArena which kind of limits to take again.
void BallScript::SetLimitsFromWalls() {
    const GameBarManager* walls = Manager<GameBarManager>();
    if (!walls) return;
    limitsFromScreen = false;
    if (walls->barLeft) minX = walls->barLeft->GetXMax();
    if (walls->barBottom) minY = walls->barBottom->GetYMax();
    if (walls->barRight) maxX = walls->barRight->GetXMin();
    if (walls->barTop) maxY = walls->barTop->GetYMin();
}

void BallScript::SetLimitsFromScreen() {
    const engine::Camera* cam = BarScaler::MainCamera(world());
    if (!cam) return;
    limitsFromScreen = true;
    // Viewport (0, 0) is the lower-left corner of the view and (1, 1) the upper-right.
    const engine::Vec3 low = cam->ViewportToWorldPoint({0, 0, 0});
    const engine::Vec3 high = cam->ViewportToWorldPoint({1, 1, 0});
    minX = low.x;
    minY = low.y;
    maxX = high.x;
    maxY = high.y;
}

void BallScript::SetPicture(int ballId) {
    SpriteManager* sprites = Manager<SpriteManager>();
    if (sprites) {
        // An id without a sprite keeps the picture the ball already has.
        if (engine::SpritePtr sprite = sprites->GetBallSprite(ballId)) ballSprite = std::move(sprite);
    }
    if (spriteRenderer && ballSprite) spriteRenderer->sprite = ballSprite;
    LoadParticles(ballId);
}

void BallScript::ShowPicture(bool shown) {
    if (spriteRenderer) spriteRenderer->SetEnabled(shown);
}

void BallScript::PlaceAtCentre() {
    if (rigidbody) {
        rigidbody->Teleport({0, 0});
        return;
    }
    transform().SetPosition({0, 0, 0});
}

// Retakes the limits from the same source as before, then pulls the ball inside them. With limits
// -3 and 3 and radius 0.5, a ball at x = 3.2 goes to 2.5.
void BallScript::FollowArena() {
    if (limitsFromScreen)
        SetLimitsFromScreen();
    else
        SetLimitsFromWalls();
    const engine::Vec2 p = Position();
    const auto inside = [r = radius](float v, float low, float high) {
        low += r;
        high -= r;
        // std::clamp needs low <= high. In an arena narrower than the ball the two cross over, and
        // the ball goes to the middle instead.
        return low <= high ? std::clamp(v, low, high) : (low + high) * 0.5f;
    };
    const engine::Vec2 kept{inside(p.x, minX, maxX), inside(p.y, minY, maxY)};
    if (kept.x == p.x && kept.y == p.y) return;
    if (rigidbody) {
        rigidbody->Teleport(kept);
        return;
    }
    transform().SetPosition({kept.x, kept.y, transform().position().z});
}

void BallScript::TakeRadius() {
    // The world scale turns the circle's own radius into world units: 0.5 at scale 0.4 gives 0.2.
    // Only x is read, so the ball is taken to be scaled evenly.
    radius = circle ? circle->radius * transform().lossyScale().x : 0;
}

// Needs speed to be set first, since the velocity is the unit heading times the speed.
void BallScript::RandomDirection() {
    const int angle = world().random.Range(0, 359);
    velocity = engine::Vec2::FromAngle(static_cast<float>(angle)) * speed;
}

// Leaves the ball centred, hidden and not started. The caller shows it and sets started once its
// own set-up is done.
void BallScript::InitFreeBall(bool withinWalls) {
    started = false;
    TakeManagers();
    JoinBalls();
    // The menu and the design shop show the ball the player has chosen, as stored.
    const platform::SettingsStore* store = Services::Get().store;
    SetPicture(store ? store->GetInt(PlayerPrefsManager::ActiveKey(BonusType::BALL), 0) : 0);

    if (withinWalls)
        SetLimitsFromWalls();
    else
        SetLimitsFromScreen();
    nextAngle = NO_ANGLE;
    ShowPicture(false);
    PlaceAtCentre();
    TakeRadius();
    speed = MENU_SPEED;
    RandomDirection();
}

void BallScript::InitMainMenu() {
    InitFreeBall(false);
    if (scoreManager) scoreManager->InitMainMenu();

    // The menu ball flies over the whole screen, through the undrawn walls.
    const GameBarManager* walls = Manager<GameBarManager>();
    if (walls && circle) {
        // This touches only the physics engine's contacts. CheckCollision compares positions
        // itself, so the menu ball still turns back at the limits taken from the screen.
        for (GameBar* bar : walls->bars)
            if (auto* box = bar ? bar->GetComponent<engine::BoxCollider2D>() : nullptr)
                world().physics().IgnoreCollision(*circle, *box);
    }
    ShowPicture(true);
    started = true;
}

// Can run twice for one game: the first run stops at the watcher's offer with the ball hidden, and
// WatcherBonus::InitGame calls again with watcherDone set. A respawn skips both the score reset
// and the offer.
void BallScript::InitGame(bool watcherDone, bool respawn) {
    started = false;
    TakeManagers();
    GameManager* gm = Controller();
    if (!gm) return;
    JoinBalls();
    SetLimitsFromWalls();
    const PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    SetPicture(prefs ? prefs->activeBall : 0);
    ShowPicture(false);

    // Counted after JoinBalls, so this ball is included. An extra ball joining a running game sees
    // 2 or more, leaves the score alone and gets no offer.
    const bool onlyBall = LiveBalls(*gm) == 1;
    if (scoreManager && onlyBall && !respawn) scoreManager->InitGame();
    // A leftover angle would steer the first bounce. The reset has to come before SetWatcherArrow
    // at the end, which stores a new one.
    nextAngle = NO_ANGLE;
    if (circle) {
        // Balls pass through one another. The newcomer sets this up with the balls already listed,
        // so each pair is covered when its later ball joins.
        for (const auto& other : gm->balls) {
            BallScript* b = other.get();
            if (b && b != this && b->circle) world().physics().IgnoreCollision(*circle, *b->circle);
        }
    }
    if (GameBarManager* walls = Manager<GameBarManager>(); respawn && walls) walls->ResetPosition();
    PlaceAtCentre();
    TakeRadius();

    const StatisticsManager* stats = Manager<StatisticsManager>();
    const bool beginner = stats && stats->skipGameCount > 0;
    const int level = scoreManager ? scoreManager->levelInt : 1;
    // Level 1 adds nothing and level 4 adds three steps. The speed is fixed here, before
    // RandomDirection builds the velocity from it.
    speed = (beginner ? BEGINNER_SPEED : GAME_SPEED) + gm->ballSpeedStep * static_cast<float>(level - 1);
    RandomDirection();

    WatcherBonus* watcher = bonusManager ? dynamic_cast<WatcherBonus*>(bonusManager->GetBonus(BonusType::WATCHER)) : nullptr;
    // Kept for GameStep, which tells the watcher about this ball's bounces.
    watcherBonus = watcher;
    if (onlyBall && watcher) {
        watcher->SetupWatcherButton();
        // A player who owns watchers is offered one first; the offer starts the ball when it ends.
        if (watcher->amount > 0 && !watcherDone && !respawn) {
            watcher->OnSwitchGame();
            return;
        }
    }
    ShowPicture(true);
    started = true;
    gm->gameStarted = true;
    // Last, because the prediction needs the ball's place, radius and velocity from the steps
    // above.
    if (watcher && watcher->enabled) watcher->SetWatcherArrow(*this);
}

// The list is emptied first. JoinBalls then makes this the only ball, and RemoveArrows finds no
// ball in play and clears all the arrows.
void BallScript::InitRespawn() {
    TakeManagers();
    if (GameManager* gm = Controller()) gm->balls.clear();
    if (bonusManager)
        if (auto* watcher = dynamic_cast<WatcherBonus*>(bonusManager->GetBonus(BonusType::WATCHER))) watcher->RemoveArrows();
    InitGame(false, true);
}

// Sets neither a heading nor started: the practice ball takes its heading from nextAngle, and
// FixedUpdate does not ask for started in the tutorial.
void BallScript::InitTutorial() {
    TakeManagers();
    JoinBalls();
    SetLimitsFromWalls();
    TakeRadius();
    speed = TUTORIAL_SPEED;
}

// Leaves the list at once rather than waiting for the object to go, so the next ball to be set up
// does not count this one.
void BallScript::EndTutorial() {
    if (GameManager* gm = Controller())
        std::erase_if(gm->balls, [this](const engine::Ref<BallScript>& b) { return !b || b.get() == this; });
    world().Destroy(&gameObject());
}

void BallScript::InitShop() {
    InitFreeBall(true);
    ShowPicture(true);
    started = true;
}

void BallScript::LoadParticles(int activeID) {
    for (engine::Transform* child : transform().children()) {
        // The trail is known by its name: rfind from position 0 is a prefix test, so "BALL_3" is
        // taken and other children are passed over.
        engine::GameObject& old = child->gameObject();
        // A trail already going away this frame is not the one to remove.
        if (old.destroyPending() || old.name.rfind("BALL_", 0) != 0) continue;
        world().Destroy(&old);
        break;
    }
    // Cleared before the early returns below, so a ball without a particle effect does not keep
    // pointing at the trail just removed.
    currentParticles.reset();
    const std::string name = "BALL_" + std::to_string(activeID);
    const std::string path = "Balls/ParticleEffects/" + name;
    if (!world().HasPrefab(path)) return;
    engine::GameObject* trail = world().Instantiate(path);
    if (!trail) return;
    currentParticles = trail->GetComponent<engine::ParticleSystem>();
    // This name is what lets the next call find the trail and remove it.
    trail->name = name;
    trail->transform.SetPosition(transform().position());
    trail->transform.localScale = activeID == 7 ? engine::Vec3{0.11f, 0.11f, 1} : engine::Vec3{1, 1, 0.11f};
    trail->transform.SetParent(&transform(), true);
}

// ---------------------------------------------------------------- the fixed step

void BallScript::FixedUpdate() {
    GameManager* gm = Controller();
    if (!gm) return;
    // The tutorial's ball flies without started and regardless of pause or hidden canvases, so
    // these checks are for other play only.
    if (!gm->isTutorial) {
        if (!started || gm->paused) return;
        // The extra-life offer, the game-over screen and the wheel hide both canvases and hold the
        // ball; a canvas of another scene (gone) holds nothing.
        const engine::GameObject* game = gm->gameCanvas.get();
        const engine::GameObject* menu = gm->uiCanvas.get();
        if (game && menu && !game->activeSelf() && !menu->activeSelf()) return;
    }
    // Runs before the step, so the roll follows the velocity left by the previous step.
    RotateBall();
    if (const Tutorial* tutorial = Manager<Tutorial>();
        gm->isTutorial && tutorial && tutorial->stage == Tutorial::TutorialStage::SECOND) {
        PracticeStep();
        return;
    }
    GameStep(*gm);
}

bool BallScript::Escaped(engine::Vec2 n) const {
    const GameBarManager* walls = Manager<GameBarManager>();
    if (!walls) return false;
    return (walls->barRight && n.x + radius > walls->barRight->GetXMax()) ||
           (walls->barLeft && n.x - radius < walls->barLeft->GetXMin()) ||
           (walls->barTop && n.y + radius > walls->barTop->GetYMax()) ||
           (walls->barBottom && n.y - radius < walls->barBottom->GetYMin());
}

engine::Vec2 BallScript::Position() const {
    return rigidbody ? rigidbody->position() : transform().position().xy();
}

void BallScript::MoveTo(engine::Vec2 to) {
    if (rigidbody) {
        rigidbody->MovePosition(to);
        return;
    }
    transform().SetPosition({to.x, to.y, transform().position().z});
}

void BallScript::GameStep(GameManager& gm) {
    const engine::Vec2 p = Position();
    engine::Vec2 dir = velocity.Normalized();
    const engine::Vec2 n = p + velocity;

    // Tested before the hit, because a ball past the outer face still satisfies CheckCollision if
    // the wall lies beside it. A wall slid over too late therefore does not save the ball.
    if (gm.gameStarted && Escaped(n)) {
        MoveTo(n);
        GameOver();
        return;
    }
    GameBar* collided = CheckCollision(n.x, n.y);
    if (collided) {
        // The ball is put back from where it was before this step, and the corner is looked up at
        // that corrected place, not at the point it would have reached.
        const engine::Vec2 r = collided->GetBallResetPosition(p.x, p.y, radius);
        const std::string& corner = gm.GetCorner(r.x, r.y);
        float angle = 0;
        if (!corner.empty()) {
            // Near a corner the full spread could send the ball straight into the neighbouring
            // wall, so only the half leading away is used.
            angle = GetCornerAngle(collided, corner);
        } else {
            const float wall = collided->GetAngle();
            angle = world().random.Range(wall - BOUNCE_SPREAD, wall + BOUNCE_SPREAD);
        }
        // The watcher's or the tutorial's angle wins, and stays until its owner replaces it.
        if (nextAngle != NO_ANGLE) angle = nextAngle;
        dir = engine::Vec2::FromAngle(angle);
        MoveTo(r);
        if (auto* feedback = gm.GetComponent<PlayFeedback>()) feedback->OnBallHit(*this, *collided, r);
        if (auto* walls = Manager<GameBarManager>()) walls->RegisterCollision(collided->gameObject().tag);
        if (!gm.inShop && scoreManager) scoreManager->AddScore(1);
    } else {
        MoveTo(n);
    }
    // A bounce turns the ball at once; a new speed shows at the end of the next step.
    velocity = dir * speed;
    if (!collided) return;
    // Runs last because the watcher predicts from the new place and velocity. It also overwrites
    // nextAngle with the angle of the following strike, so the angle for this bounce must have
    // been used by now.
    if (WatcherBonus* watcher = watcherBonus.get(); watcher && watcher->enabled) watcher->OnBarCollide(*this);
}

// Unlike GameStep, this rebuilds the velocity from nextAngle at every step, so a new nextAngle
// turns the ball in mid-flight. Hits and misses are only reported to the tutorial, with no score
// and no GameOver.
void BallScript::PracticeStep() {
    Tutorial* tutorial = Manager<Tutorial>();
    const GameBarManager* walls = Manager<GameBarManager>();

    if (!tutorial || !walls || !walls->HasAllBars()) return;
    const engine::Vec2 p = Position();
    velocity = engine::Vec2::FromAngle(nextAngle) * speed;
    const float x = p.x + velocity.x;
    if (x + radius > walls->barRight->GetXMax() || x - radius < walls->barLeft->GetXMin()) {
        // The ball stays where it is on a miss; what follows is up to the tutorial.
        tutorial->BallFailed();
        return;
    }
    const float y = p.y + velocity.y;
    if (y + radius > walls->barTop->GetYMax() || y - radius < walls->barBottom->GetYMin()) {
        tutorial->BallFailed();
        return;
    }
    if (GameBar* collided = CheckCollision(x, y)) {
        // The ball is put back at the wall before the tutorial is told, as the heading for the
        // next spot is measured from the ball.
        MoveTo(collided->GetBallResetPosition(p.x, p.y, radius));
        tutorial->Collided();
        return;
    }
    MoveTo({x, y});
}

// A hit needs the ball's leading edge at the limit and the wall overlapping the ball along its
// length. With maxX = 3, radius 0.2 and a right wall from y = -1 to 1, a ball at (2.9, 1.1) hits,
// as 1 >= 0.9, while one at (2.9, 1.3) flies on. If two walls qualify, the order right, left, top,
// bottom decides.
GameBar* BallScript::CheckCollision(float newX, float newY) const {
    const GameBarManager* walls = Manager<GameBarManager>();
    if (!walls) return nullptr;
    const auto alongY = [&](const GameBar* b) { return b->GetYMin() <= newY + radius && b->GetYMax() >= newY - radius; };
    const auto alongX = [&](const GameBar* b) { return b->GetXMin() <= newX + radius && b->GetXMax() >= newX - radius; };
    if (GameBar* b = walls->barRight; b && maxX <= newX + radius && alongY(b)) return b;
    if (GameBar* b = walls->barLeft; b && minX >= newX - radius && alongY(b)) return b;
    if (GameBar* b = walls->barTop; b && maxY <= newY + radius && alongX(b)) return b;
    if (GameBar* b = walls->barBottom; b && minY >= newY - radius && alongX(b)) return b;
    return nullptr;
}

float BallScript::GetCornerAngle(const GameBar* collided, const std::string& corner) {
    if (!collided) return 0;
    // The half of the wall's bounce range that points away from the corner.
    struct Range {
        GameBarType wall;
        const char* corner;
        float from, to;
    };
    // Angles run counter-clockwise from the right. The top wall's range is 190 to 350 around
    // straight down, 270; in the top right corner only 190 to 270 is left, which leads down and to
    // the left. The corner names must match those of GameManager::GetCorner exactly.
    static constexpr Range RANGES[] = {
        {GameBarType::TOP, "TopRightCorner", 190, 270},
        {GameBarType::TOP, "TopLeftCorner", 270, 350},
        {GameBarType::BOTTOM, "BottomRightCorner", 90, 170},
        {GameBarType::BOTTOM, "BottomLeftCorner", 10, 90},
        {GameBarType::LEFT, "TopLeftCorner", -80, 0},
        {GameBarType::LEFT, "BottomLeftCorner", 0, 80},
        {GameBarType::RIGHT, "TopRightCorner", 180, 260},
        {GameBarType::RIGHT, "BottomRightCorner", 100, 180},
    };
    const GameBarType wall = collided->GetBarType();
    for (const Range& r : RANGES)
        if (r.wall == wall && corner == r.corner) return world().random.Range(r.from, r.to);
    // A pair not in the table, such as the left wall with a right-hand corner, gives heading 0,
    // straight to the right.
    return 0;
}

void BallScript::RotateBall() {
    if (!rigidbody) return;
    // Rolls clockwise moving right, counter-clockwise moving left, faster when faster. "Right" is a
    // heading within [-90, 90] degrees, which is x >= 0 without taking the angle (a -0 along the
    // x axis alone heads at 180). Kept within one turn so a long game keeps the angle precise.
    const float x = velocity.x;
    const bool right = x > 0 || (x == 0 && (velocity.y != 0 || !std::signbit(x)));
    const float turn = right ? -speed * ROLL_RATE : speed * ROLL_RATE;
    // At speed 0.1 the turn is 14 degrees a step. Moving right from 10 degrees gives -4, which
    // Repeat brings back to 356.
    rigidbody->MoveRotation(engine::mathf::Repeat(transform().rotation() + turn, 360));
}

// ---------------------------------------------------------------- the end

void BallScript::GameOver() {
    GameManager* gm = Controller();
    if (!gm || gm->paused) return;
    // With other balls left, losing this one costs only the ball. It leaves the list now, so if
    // another is lost in the same step the count is already right.
    if (LiveBalls(*gm) > 1) {
        std::erase_if(gm->balls, [this](const engine::Ref<BallScript>& b) { return !b || b.get() == this; });
        world().Destroy(&gameObject());
        return;
    }
    if (auto* events = Manager<GameEventManager>()) events->EndEvent();
    ShowPicture(false);
    if (engine::ParticleSystem* trail = currentParticles.get()) trail->gameObject().SetActive(false);
    // Stops FixedUpdate from moving the ball, and lets the watcher drop its arrow once gameStarted
    // is off.
    started = false;

    GameBonusManager* bonuses = Manager<GameBonusManager>();
    auto* extraLife = bonuses ? dynamic_cast<ExtraLifeBonus*>(bonuses->GetBonus(BonusType::EXTRA_LIFE)) : nullptr;
    // Without an extra-life offer to make, the game ends here.
    if (!extraLife || extraLife->used) {
        Sound().PlayStandardMusic();
        if (bonuses) bonuses->OnGameEnd();
        gm->SetGameOver();
        return;
    }
    // From here the ball waits for the outcome of the offer. The bonuses are not told that the
    // game has ended, because it may still go on.
    extraLife->OnSwitchEndMenu();
    if (engine::GameObject* canvas = gm->gameCanvas.get()) canvas->SetActive(false);
    gm->gameStarted = false;
}

}  // namespace game
