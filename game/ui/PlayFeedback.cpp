/*
 * Adds short visual effects to a ball's hit on a wall and to a level-up. The event methods start
 * an effect by storing its target and the time it has left; Update then counts those times down in
 * real seconds and puts each target back to its plain look at zero. Targets are held by engine
 * references and checked before use, since a ball, wall or camera can go while its effect runs.
 * With reduced motion the flash, squash and shake are not started, while sparks and the level
 * banner still are.
 */
#include "game/ui/PlayFeedback.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Material.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/SpriteRenderer.h"
#include "game/core/BallScript.h"
#include "game/core/BarScaler.h"
#include "game/core/GameBar.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/LevelUpBanner.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"

namespace game {

namespace {

constexpr const char* FLASH_NAME = "HitFlash";
constexpr int FLASH_ORDER = 13;   // over the wall, its glow and its outline
constexpr int SPARKS_ORDER = 21;  // over the ball

}  // namespace

// A choice fixed in the app settings wins over the player's stored one. ReducedMotionFixed has
// already checked both the pointer and the value, so reading them here needs no further test.
// Without a preferences component motion stays on.
void PlayFeedback::Awake() {
    const platform::AppSettings* settings = Services::Get().settings;
    if (ReducedMotionFixed()) {
        reducedMotion = *settings->reducedMotion;
        return;
    }
    auto* prefs = GetComponent<PlayerPrefsManager>();
    reducedMotion = prefs && prefs->IsReducedMotion();
}

bool PlayFeedback::ReducedMotionFixed() {
    const platform::AppSettings* settings = Services::Get().settings;
    return settings && settings->reducedMotion.has_value();
}

// The flag alone would only keep new effects from starting. One huge time step brings those under
// way to zero through their usual ending, so glows go off, the ball is round and the camera is
// back in place.
void PlayFeedback::SetReducedMotion(bool on) {
    reducedMotion = on;
    if (!on) return;
    constexpr float ALL = 1e6f;  // runs every effect under way to its end
    UpdateFlashes(ALL);
    UpdateSquash(ALL);
    UpdateShake(ALL);
}

// Lets code without a reference to this component ask for the setting; with no controller or no
// feedback component the answer is that motion is allowed.
bool PlayFeedback::ReducedMotion() {
    const GameManager* gm = Controller();
    const PlayFeedback* feedback = gm ? gm->GetComponent<PlayFeedback>() : nullptr;
    return feedback && feedback->reducedMotion;
}

void PlayFeedback::OnLevelUp(int level) {
    if (!IsEnabled()) return;
    if (auto* banner = world().FindObjectOfType<LevelUpBanner>(true)) banner->Play(level);
    // The banner is played either way, while Shake checks for reduced motion itself.
    Shake();
}

void PlayFeedback::OnBallHit(BallScript& ball, GameBar& wall, engine::Vec2 ballAt) {
    if (!IsEnabled() || !wall.IsDrawn()) return;  // the menu ball bounces off the screen's edges, not off walls
    const float inward = wall.GetAngle();
    // The contact point lies one radius from the ball's centre, against the inward direction. With
    // inward pointing to the right, a ball of radius 0.5 at (3, 0) sparks at (2.5, 0).
    Sparks(ball, ballAt - engine::Vec2::FromAngle(inward) * ball.radius, inward);
    if (reducedMotion) return;
    FlashWall(wall);
    Squash(ball, inward);
}

// ---------------------------------------------------------------- the wall's flash

void PlayFeedback::FlashWall(GameBar& wall) {
    engine::GameObject& object = wall.gameObject();
    engine::Transform* found = object.transform.Find(FLASH_NAME);
    engine::SpriteRenderer* glow = found ? found->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!glow) {
        // Made on the first hit, a child of the wall: it is the wall's size and is drawn where the
        // wall is drawn, and it lives as long as the wall.
        engine::GameObject& child = world().CreateObject(FLASH_NAME, &object);
        glow = &child.AddComponent<engine::SpriteRenderer>();
        glow->additive = true;
        glow->sortingOrder = FLASH_ORDER;
        glow->material = std::make_shared<engine::Material>(engine::Material{FLASH_NAME, engine::Color::White(), false});
    }
    const auto* wallSprite = object.GetComponent<engine::SpriteRenderer>();
    // The sprite is taken again at each hit, so a reused glow matches what the wall shows now.
    glow->sprite = wallSprite ? wallSprite->sprite : nullptr;
    glow->color = engine::Color::White();
    glow->SetEnabled(true);
    for (Flash& f : flashes)
        if (f.sprite.get() == glow) {
            // A wall hit again during its flash gets its full time back. A second entry for the
            // same glow would let the older one switch it off early.
            f.left = FLASH_TIME;
            return;
        }
    flashes.push_back({engine::Ref<engine::SpriteRenderer>(glow), FLASH_TIME});
}

void PlayFeedback::UpdateFlashes(float dt) {
    for (Flash& f : flashes) {
        engine::SpriteRenderer* glow = f.sprite.get();
        f.left -= dt;
        if (!glow) continue;
        if (f.left <= 0) {
            glow->SetEnabled(false);
            continue;
        }
        glow->color.a = f.left / FLASH_TIME;
    }
    // Finished flashes and those whose wall has gone are removed only after the loop, because
    // erasing inside it would invalidate the iteration.
    std::erase_if(flashes, [](const Flash& f) { return f.left <= 0 || !f.sprite; });
}

// ---------------------------------------------------------------- sparks

void PlayFeedback::Sparks(const BallScript& ball, engine::Vec2 at, float inwardDegrees) {
    engine::ParticleSystem* burst = sparks.get();
    if (!burst) {
        // One emitter in the scene being played; a scene load takes it away and the next hit
        // makes a new one.
        engine::GameObject& object = world().CreateObject("WallHitSparks");
        burst = &object.AddComponent<engine::ParticleSystem>();
        burst->playOnAwake = false;
        burst->loop = false;
        burst->rateOverTime = 0;
        burst->startLifetimeMin = 0.2f;
        burst->startLifetimeMax = 0.35f;
        burst->startSpeedMin = 5;
        burst->startSpeedMax = 9;
        burst->startSizeMin = 0.1f;
        burst->startSizeMax = 0.17f;
        burst->endSizeFactor = 0.25f;
        burst->endAlpha = 0;
        burst->damping = 3.5f;
        burst->arcDegrees = 140;  // out into the arena, away from the wall
        burst->sortingOrder = SPARKS_ORDER;
        burst->additive = true;
        burst->maxParticles = 80;
        burst->random = &looks;
        burst->sprite = sparkSprite;
        sparks = burst;
    }
    engine::Color colour = engine::Color::White();
    // Sparks take the colour of the ball's current trail at full opacity, or white when it has
    // none.
    if (const engine::ParticleSystem* trail = ball.currentParticles.get()) colour = trail->startColor.WithAlpha(1);
    burst->startColor = colour;
    burst->startColorAlt = engine::Color::Lerp(colour, engine::Color::White(), 0.6f);
    burst->direction = inwardDegrees;
    burst->transform().SetPosition({at.x, at.y, 0});
    burst->Play(false);
    // The emission rate is zero, so this call alone decides how many sparks a hit throws.
    burst->Emit(looks.Range(SPARKS_MIN, SPARKS_MAX));
}

// ---------------------------------------------------------------- the ball's squash

engine::Vec2 PlayFeedback::SquashAt(float secondsLeft) {
    // The share of time left, from 1 at the hit to 0 at the end. With half the time left the
    // stretch is 1 - SQUASH / 2 by 1 + SQUASH / 2; the clamp makes any overshoot end at exactly
    // (1, 1).
    const float k = std::clamp(secondsLeft / SQUASH_TIME, 0.0f, 1.0f);
    return {1 - SQUASH * k, 1 + SQUASH * k};
}

void PlayFeedback::Squash(BallScript& ball, float hitDegrees) {
    // A second ball's hit takes the squash over; the first rounds out at once.
    if (engine::SpriteRenderer* before = squashed.get()) before->drawStretch = {1, 1};
    auto* sprite = ball.GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    squashed = sprite;
    squashLeft = SQUASH_TIME;
    sprite->drawStretchAngle = hitDegrees;
    sprite->drawStretch = SquashAt(squashLeft);
}

void PlayFeedback::UpdateSquash(float dt) {
    engine::SpriteRenderer* sprite = squashed.get();
    if (!sprite) return;
    squashLeft = std::max(0.0f, squashLeft - dt);
    sprite->drawStretch = SquashAt(squashLeft);
    // Let go only after the round shape has been written above, or the ball would keep its last
    // squash.
    if (squashLeft <= 0) squashed = nullptr;
}

// ---------------------------------------------------------------- the shake

void PlayFeedback::Shake() {
    if (reducedMotion) return;
    engine::Camera* cam = BarScaler::MainCamera(world());
    if (!cam) return;
    // Only the camera in shaken is updated, so one that is replaced must be centred here or it
    // would stay displaced.
    if (engine::Camera* before = shaken.get(); before && before != cam) before->drawOffset = {};
    shaken = cam;
    shakeLeft = SHAKE_TIME;
}

void PlayFeedback::UpdateShake(float dt) {
    engine::Camera* cam = shaken.get();
    if (!cam) return;
    shakeLeft = std::max(0.0f, shakeLeft - dt);
    if (shakeLeft <= 0) {
        cam->drawOffset = {};
        shaken = nullptr;
        return;
    }
    // The reach is set in screen pixels and turned into world units, so the shake looks equally
    // strong at any zoom. It shrinks evenly: with a quarter of the time left it is a quarter of
    // SHAKE_PIXELS.
    const float reach = SHAKE_PIXELS * cam->UnitsPerPixel() * (shakeLeft / SHAKE_TIME);
    // Each update replaces the offset with one in a new random direction instead of adding to it,
    // so the camera cannot drift.
    cam->drawOffset = engine::Vec2::FromAngle(looks.Range(0.0f, 360.0f)) * reach;
}

void PlayFeedback::Update() {
    // Real seconds: a flash or a shake caught by the pause ends as it would have.
    const float dt = world().time.unscaledDeltaTime;
    UpdateFlashes(dt);
    UpdateSquash(dt);
    UpdateShake(dt);
}

}  // namespace game
