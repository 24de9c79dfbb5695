#include "game/rewards/WheelManager.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/rewards/TimedButton.h"

namespace game {

void WheelManager::InitMainMenu() {
    engine::World& w = world();
    if (!wheelButton) wheelButton = w.Find("WheelButton", true);
    engine::GameObject* loading = w.Find("MainMenuCanvas/SafeArea/WheelButton/LoadingImage", true);
    engine::GameObject* locked = w.Find("MainMenuCanvas/SafeArea/WheelButton/LockedImage", true);
    engine::GameObject* button = wheelButton.get();
    TimedButton::ShowLoading(loading, locked, button ? button->GetComponent<engine::Button>() : nullptr);
    clockWait.Stop();
    clockWait = StartCoroutine(TimedButton::WaitForClock(loading, locked));
}

void WheelManager::Init() {}

}  // namespace game
