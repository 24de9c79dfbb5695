/*
 * Times how long the scene has gone without anything to show and, once that reaches GRACE, asks
 * the game manager to bring the menu back. The list of screens is rebuilt on enabling and after a
 * scene load; outside the game scene it stays empty, which the check reads as nothing to guard.
 * Update runs the check per frame, and any frame with something shown sets the count back to zero.
 */
#include "game/core/BlankScreenGuard.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneManager.h"

namespace game {

namespace {

// Every screen of the game scene. One counts as shown while it is active with something active
// in it: the challenge cards' canvas stays active, empty, between its cards.
constexpr const char* SCREENS[] = {
    names::MainMenuCanvas,
    names::GameCanvas,
    names::GameOverCanvas,
    names::PauseCanvas,
    names::WheelCanvas,
    names::DailyBonusCanvas,
    names::ExtraLifeCanvas,
    names::WatcherCanvas,
    names::CountdownCanvas,
    names::TutorialCanvas,
    names::LoadingScreenCanvas_LoadingScreen,
    names::ChallengeCardCanvas,
};

}  // namespace

void BlankScreenGuard::OnEnable() {
    // The handler holds a Ref instead of a bare pointer, so a call arriving after this component
    // is gone finds null and does nothing.
    engine::Ref<BlankScreenGuard> self(this);
    sceneHandler = world().AddSceneLoadedHandler([self](const std::string&) {
        if (BlankScreenGuard* guard = self.get()) guard->BindScreens();
    });
    // The scene may already be loaded when the component is enabled, so the first binding cannot
    // wait for the next load.
    BindScreens();
}

void BlankScreenGuard::OnDisable() { world().RemoveSceneLoadedHandler(sceneHandler); }

void BlankScreenGuard::BindScreens() {
    screens.clear();
    blankFor = 0;
    if (world().activeScene() != "GameScene") return;
    for (const char* name : SCREENS)
        if (engine::GameObject* o = world().Find(name, true)) screens.emplace_back(o);
}

bool BlankScreenGuard::SomethingShown() const {
    const GameManager* gm = Controller();
    if (!gm || screens.empty()) return true;  // not the game scene: nothing to guard
    if (gm->gameStarted || gm->isTutorial || gm->paused || gm->levelLoading) return true;
    if (const SceneManager* scenes = Manager<SceneManager>(); scenes && scenes->switching) return true;
    for (const engine::Ref<engine::GameObject>& screen : screens) {
        const engine::GameObject* o = screen.get();
        if (!o || !o->activeInHierarchy()) continue;
        // The screen is already known to be active in the hierarchy, so a child's own flag is
        // enough to tell whether it shows.
        for (const engine::Transform* child : o->transform.children())
            if (child->gameObject().activeSelf()) return true;
    }
    return false;
}

void BlankScreenGuard::Update() {
    if (SomethingShown()) {
        blankFor = 0;
        return;
    }
    // Unscaled time keeps the count going even when the game's time scale is zero.
    blankFor += world().time.unscaledDeltaTime;
    if (blankFor < GRACE) return;
    // Starting again from zero gives the menu another full 1.5 seconds to appear before a second
    // attempt, instead of one attempt per frame.
    blankFor = 0;
    if (GameManager* gm = Controller()) gm->RecoverMenu();
}

}  // namespace game
