#include "game/rewards/TimedButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

bool MenuShown() {
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->uiCanvas && gm->uiCanvas->activeInHierarchy();
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void TimedButton::ShowLoading(engine::GameObject* loading, engine::GameObject* locked, engine::Button* button) {
    SetShown(loading, true);
    SetShown(locked, false);
    if (button) button->interactable = false;
}

engine::Routine TimedButton::WaitForClock(engine::Ref<engine::GameObject> loading, engine::Ref<engine::GameObject> locked) {
    for (;;) {
        const GameManager* gm = GameManager::Instance.get();
        if (!gm || !MenuShown()) co_return;
        if (gm->TimeReady()) break;
        co_await engine::WaitForNextFrame();
    }
    SetShown(loading.get(), false);
    SetShown(locked.get(), true);
}

}  // namespace game
