/*
 * Shows one of two pictures over the game while a single real-time wait runs. The wait and the
 * notice share one routine handle, so starting either calls off the other, and SetDone calls off
 * whichever runs.
 */
#include "game/ui/LoadingScreen.h"

#include "engine/World.h"
#include "game/core/ObjectNames.h"
#include "game/ui/Ui.h"

namespace game {

void LoadingScreen::Init() {
    engine::World& w = world();
    loadingScreen = w.Find(names::LoadingScreenCanvas_LoadingScreen, true);
    loadingImage = w.Find(names::LoadingScreenCanvas_LoadingScreen_Image, true);
    badConnectionImage = w.Find(names::LoadingScreenCanvas_LoadingScreen_BadConnectionImage, true);
    routine.Stop();
    Ui::SetShown(loadingImage, true);
    Ui::SetShown(badConnectionImage, false);
    Ui::SetShown(loadingScreen, false);
}

void LoadingScreen::SetLoading(float seconds, std::function<void()> action) {
    Ui::SetShown(loadingImage, true);
    Ui::SetShown(badConnectionImage, false);
    Ui::SetShown(loadingScreen, true);
    timeout = seconds;
    callback = std::move(action);
    routine.Stop();  // a stale time-out must not fire over whatever the screen shows later
    // Wait takes both arguments by value, so the coroutine holds its own copies for as long as it
    // sleeps.
    routine = StartCoroutine(Wait(timeout, callback));
}

void LoadingScreen::SetDone() {
    routine.Stop();
    Ui::SetShown(loadingScreen, false);
}

void LoadingScreen::SetBadConnection(std::function<void()> cb) {
    Ui::SetShown(loadingImage, false);
    Ui::SetShown(badConnectionImage, true);
    routine.Stop();
    engine::Ref<LoadingScreen> self(this);
    routine = StartCoroutine(Wait(BAD_CONNECTION_SECONDS, [self, cb] {
        // The screen goes before the caller's action runs, so an action that opens it again is not
        // undone here.
        if (self) self->SetDone();
        if (cb) cb();
    }));
}

engine::Routine LoadingScreen::Wait(float seconds, std::function<void()> then) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (then) then();
}

}  // namespace game
