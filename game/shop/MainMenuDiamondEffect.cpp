/*
 * Plays the flight of won diamonds into the menu's counter. Starting the effect puts the force
 * field on the counter and launches two routines, one for the rising label and one that emits
 * particles. The field's gravity stays 0 until the last particle is out, so the diamonds first
 * scatter and then are drawn in. Update passes the pull to the particle system, and each collision
 * with the field adds its share to the counter text. When no particles are left, Update closes the
 * run and makes up for arrivals that did not happen.
 */
#include "game/shop/MainMenuDiamondEffect.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/shop/ForceField.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

// ForceField multiplies this by its PULL of 600, which gives an acceleration of 60.
constexpr float FIELD_PULL_GRAVITY = 0.1f;

// std::stoi throws on text without a leading number and on values too large for an int; both count
// as 0 here.
int ParseShown(const engine::Text& label) {
    try {
        return std::stoi(label.text);
    } catch (...) {
        return 0;
    }
}

}  // namespace

// Up to 10 diamonds get a particle each, 11 to 36 share 12 particles, and more share 25.
int MainMenuDiamondEffect::ParticleCount(int gained) {
    if (gained >= 1 && gained <= 10) return gained;
    if (gained <= 36) return 12;
    return 25;
}

// The last arrival carries the remainder so that the shares add up to the gain. For 40 diamonds on
// 25 particles, 24 arrivals add 1 and the last adds 1 + 15 = 16. For 11 on 12, the first 11 add 0
// and the last adds 11.
int MainMenuDiamondEffect::Increment(int gained, int count, int arrival) {
    if (count <= 0) return 0;
    const int each = gained / count;
    return arrival == count ? each + gained % count : each;
}

void MainMenuDiamondEffect::Init() {
    running = false;
    if (rising) rising.Stop();
    if (emitting) emitting.Stop();
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Stop(true, true);
    if (plusText) plusText->gameObject().SetActive(false);
}

void MainMenuDiamondEffect::StartEffect(int gained, int total, engine::Text* label) {
    engine::World& w = world();
    system = GetComponent<engine::ParticleSystem>();
    engine::GameObject* field = w.Find(names::ForceField, true);
    forceField = field ? field->GetComponent<ForceField>() : nullptr;
    if (ForceField* f = forceField.get()) f->gravity = 0;
    diamondsGained = gained;
    totalDiamonds = total;
    text = label;
    emit = ParticleCount(gained);
    colNum = 0;
    running = true;
    // Needs forceField and text, both set above.
    PlaceFieldOnCounter();
    if (engine::ParticleSystem* ps = system.get()) {
        ps->collision = true;
        ps->collideOnly = field;
    }
    // The label is a sibling of the effect's object, or anywhere on the menu.
    engine::GameObject* plus = w.Find(names::DiamondsGained, true);
    plusText = plus ? plus->GetComponent<engine::Text>() : nullptr;
    if (engine::Text* p = plusText.get()) {
        p->text = "+" + std::to_string(gained);
        p->gameObject().SetActive(true);
        if (rising) rising.Stop();
        rising = StartCoroutine(Rise());
    }
    if (emitting) emitting.Stop();
    emitting = StartCoroutine(Emission());
}

// The field stands on the counter: the diamonds fly to the number they raise.
void MainMenuDiamondEffect::PlaceFieldOnCounter() {
    ForceField* f = forceField.get();
    engine::Camera* camera = world().MainCamera();
    auto* rect = text ? text->GetComponent<engine::RectTransform>() : nullptr;
    if (!f || !camera || !rect) return;
    const engine::Rect r = rect->screenRect;
    // A rectangle without area gives no usable centre, so the field keeps its place.
    if (r.width <= 0 || r.height <= 0) return;
    const engine::Vec3 at = camera->ScreenToWorldPoint({r.center().x, r.center().y, 0});
    f->transform().SetPosition({at.x, at.y, 0});
}

engine::Routine MainMenuDiamondEffect::Rise() {
    auto* rect = plusText ? plusText->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) co_return;
    const engine::Vec2 start = rect->anchoredPosition;
    // PLUS_RISE is 0.75 * 1920 / 10 = 144 canvas units, covered in about a second.
    const engine::Vec2 end = start + engine::Vec2{0, PLUS_RISE};
    for (float t = 0; t <= 1; t += world().time.deltaTime) {
        rect->anchoredPosition = engine::Vec2::Lerp(start, end, t);
        co_await engine::WaitForNextFrame();
    }
    rect->anchoredPosition = start;
    plusText->gameObject().SetActive(false);
}

engine::Routine MainMenuDiamondEffect::Emission() {
    const int count = emit;
    for (int i = 0; i < count; ++i) {
        engine::ParticleSystem* ps = system.get();
        if (!ps) co_return;
        ps->Emit(1);
        // The gap shrinks as the count grows, so every burst lasts about one second: 25 particles
        // leave 0.04 seconds apart, 10 leave 0.1 apart.
        co_await engine::WaitForSeconds(1.0f / static_cast<float>(count));
    }
    if (ForceField* f = forceField.get()) f->gravity = FIELD_PULL_GRAVITY;
}

// The pull is copied every frame, which is how the gravity set at the end of Emission reaches the
// particles.
void MainMenuDiamondEffect::Update() {
    engine::ParticleSystem* ps = system.get();
    ForceField* f = forceField.get();
    if (ps && f) {
        ps->attractor = f->transform().position().xy();
        ps->attraction = f->Attraction();
    }
    // The check on `emitting` matters because the particle count can be 0 while more are still to
    // come.
    if (!running || !ps || emitting || ps->particleCount() > 0) return;
    // Every particle is out and gone. One that never reached the counter (the window changed
    // under it) must not leave the count short: the counter shows the full total.
    running = false;
    if (colNum < emit)
        if (engine::Text* label = text.get()) label->text = std::to_string(totalDiamonds);
}

void MainMenuDiamondEffect::OnParticleCollision(engine::GameObject& other) {
    if (!forceField || &other != &forceField->gameObject()) return;
    OnCollide();
}

// Arrivals beyond the emitted number are ignored, so the counter cannot pass its total. The count
// goes up first because Increment numbers arrivals from 1.
void MainMenuDiamondEffect::OnCollide() {
    if (colNum >= emit) return;
    colNum += 1;
    if (engine::Text* label = text.get())
        label->text = std::to_string(ParseShown(*label) + Increment(diamondsGained, emit, colNum));
    const double now = world().time.unscaledTime;
    // Only the chime is held back; the number has already risen. Arrivals at 0, 0.04 and 0.08
    // seconds chime at 0 and 0.08. The starting value of -1 lets the first one sound.
    if (lastChime >= 0 && now - lastChime < ARRIVAL_SPACING) return;
    lastChime = now;
    Sound().PlayBuySound(ARRIVAL_LEVEL);
}

}  // namespace game
