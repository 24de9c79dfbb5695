#include "game/ui/LoadingScreen.h"

#include "engine/World.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void LoadingScreen::Init() {
    engine::World& w = world();
    loadingScreen = w.Find("LoadingScreenCanvas/LoadingScreen", true);
    loadingImage = w.Find("LoadingScreenCanvas/LoadingScreen/Image", true);
    badConnectionImage = w.Find("LoadingScreenCanvas/LoadingScreen/BadConnectionImage", true);
    Show(loadingImage, true);
    Show(badConnectionImage, false);
    Show(loadingScreen, false);
}

void LoadingScreen::SetLoading(float seconds, std::function<void()> action) {
    Show(loadingImage, true);
    Show(badConnectionImage, false);
    Show(loadingScreen, true);
    timeout = seconds;
    callback = std::move(action);
    routine.Stop();
    routine = StartCoroutine(Wait(timeout, callback));
}

void LoadingScreen::SetDone() {
    routine.Stop();
    Show(loadingScreen, false);
}

void LoadingScreen::SetBadConnection(std::function<void()> cb) {
    Show(loadingImage, false);
    Show(badConnectionImage, true);
    StartCoroutine(ShowBadConnection(std::move(cb)));
}

engine::Routine LoadingScreen::Wait(float seconds, std::function<void()> action) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

engine::Routine LoadingScreen::ShowBadConnection(std::function<void()> cb) {
    co_await engine::WaitForSecondsRealtime(BAD_CONNECTION_SECONDS);
    SetDone();
    if (cb) cb();
}

}  // namespace game
