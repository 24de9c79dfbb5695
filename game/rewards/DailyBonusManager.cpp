#include "game/rewards/DailyBonusManager.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/rewards/TimedButton.h"

namespace game {

void DailyBonusManager::InitMainMenu() {
    if (!dailyBonusButton) dailyBonusButton = world().Find("DailyBonusButton", true);
    engine::GameObject* button = dailyBonusButton.get();
    if (!button) return;
    engine::Transform* loading = button->transform.Find("LoadingImage");
    engine::Transform* locked = button->transform.Find("LockedImage");
    engine::GameObject* loadingObject = loading ? &loading->gameObject() : nullptr;
    engine::GameObject* lockedObject = locked ? &locked->gameObject() : nullptr;
    TimedButton::ShowLoading(loadingObject, lockedObject, button->GetComponent<engine::Button>());
    clockWait.Stop();
    clockWait = StartCoroutine(TimedButton::WaitForClock(loadingObject, lockedObject));
}

void DailyBonusManager::Init() {}

}  // namespace game
