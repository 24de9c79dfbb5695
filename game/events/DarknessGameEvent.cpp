#include "game/events/DarknessGameEvent.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Light2D.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

// The ball of the game: the controller's, which a return to the menu or a restart has just made
// afresh while the old one still waits for its removal at the end of the frame.
engine::GameObject* CurrentBall(engine::World& world) {
    const GameManager* gm = Controller();
    engine::GameObject* ball = gm ? gm->ballObject.get() : nullptr;
    if (ball && !ball->destroyPending()) return ball;
    return world.Find(names::Ball);
}

engine::Light2D* BallLight(engine::World& world) {
    engine::GameObject* ball = CurrentBall(world);
    engine::Transform* light = ball ? ball->transform.Find(names::PointLight) : nullptr;
    return lookup::ComponentOf<engine::Light2D>(light ? &light->gameObject() : nullptr);
}

bool TrailDesignChosen() {
    const PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    return prefs && prefs->activeBall == DarknessGameEvent::TRAIL_DESIGN;
}

}  // namespace

void DarknessGameEvent::OnStart() {
    GameBarManager* bars = Manager<GameBarManager>();
    if (!fakeBarsBuilt && bars && bars->HasAllBars()) {
        fakeBarsBuilt = true;
        for (GameBar* bar : bars->bars) {
            engine::Transform* fake = bar->transform().Find(names::FakeBar);
            if (!fake) continue;
            fakeBars.emplace_back(&fake->gameObject());
            fake->gameObject().SetActive(false);
        }
    }
    engine::World& w = world();
    // Bound again each time: the light of an old ball on its way out is no light of this game's.
    ballLight = BallLight(w);
    if (engine::Light2D* light = ballLight.get()) light->gameObject().SetActive(false);
    if (!fakeBackground) fakeBackground = w.Find(names::FakeBackground, true);
    if (engine::GameObject* backdrop = fakeBackground.get()) backdrop->SetActive(false);
    if (!backgroundLight) {
        backgroundLight = lookup::FindComponent<engine::Light2D>(w, names::BackgroundLight);
        if (engine::Light2D* light = backgroundLight.get()) light->color = engine::Color::White();
    }
    if (!backgroundCanvas) backgroundCanvas = w.Find(names::BackgroundCanvas, true);
}

void DarknessGameEvent::ShowFakeBars(bool shown) {
    for (const engine::Ref<engine::GameObject>& fake : fakeBars) Ui::SetShown(fake, shown);
}

void DarknessGameEvent::Execute() {
    time = GetTime(6, 8);
    ballLight = BallLight(world());
    ShowFakeBars(true);
    if (engine::Light2D* light = ballLight.get()) light->gameObject().SetActive(true);
    if (engine::GameObject* backdrop = fakeBackground.get()) backdrop->SetActive(true);
    backgroundRoutine.Stop();
    ballRoutine.Stop();
    backgroundRoutine = StartCoroutine(LerpIntensity(backgroundLight, 0));
    ballRoutine = StartCoroutine(LerpIntensity(ballLight, BALL_LIGHT));
    if (engine::GameObject* canvas = backgroundCanvas.get()) canvas->SetActive(false);
    Sound().PlaySpookyMusic();

    // The trail is remembered with the ball it belongs to: by the time Finish runs, a return to
    // the menu or a restart may have made a new ball that has no trail yet.
    ballTrail = nullptr;
    if (!TrailDesignChosen()) return;
    engine::GameObject* ball = CurrentBall(world());
    engine::Transform* trail = ball ? ball->transform.Find(names::BALL_7) : nullptr;
    if (!trail) return;
    ballTrail = &trail->gameObject();
    trail->localPosition = {0, 0, TRAIL_LIFT_Z};
}

void DarknessGameEvent::Finish() {
    backgroundRoutine.Stop();
    ballRoutine.Stop();
    ShowFakeBars(false);
    if (engine::Light2D* light = ballLight.get()) {
        light->intensity = 0;
        light->gameObject().SetActive(false);
    }
    if (engine::GameObject* backdrop = fakeBackground.get()) backdrop->SetActive(false);
    if (engine::Light2D* light = backgroundLight.get()) light->intensity = 1;
    if (engine::GameObject* canvas = backgroundCanvas.get()) canvas->SetActive(true);
    Sound().PlayStandardMusic();
    if (engine::GameObject* trail = ballTrail.get()) trail->transform.localPosition = {0, 0, 0};
    ballTrail = nullptr;
}

engine::Routine DarknessGameEvent::LerpIntensity(engine::Ref<engine::Light2D> light, float to) {
    engine::Light2D* l = light.get();
    if (!l) co_return;
    const float from = l->intensity;
    for (float t = 0; t <= 1;) {
        l = light.get();
        if (!l) co_return;
        l->intensity = engine::mathf::LerpUnclamped(from, to, t);
        t += world().time.deltaTime;
        co_await engine::WaitForNextFrame{};
    }
    if ((l = light.get())) l->intensity = to;
}

}  // namespace game
