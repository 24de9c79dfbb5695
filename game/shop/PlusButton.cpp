/*
 * Decides whether the badge stays on screen, by asking the three reward sources once the clock can
 * be relied on. Init starts a routine that polls the clock each frame with the pictures off. When
 * the clock is ready the routine shows them, then deactivates the badge if no reward is ready. The
 * answer is not checked again until the next Init.
 */
#include "game/shop/PlusButton.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/Pulse.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/rewards/TimedButton.h"
#include "game/rewards/WheelManager.h"

namespace game {

namespace {

PlayerPrefsManager* Prefs() {
    return Manager<PlayerPrefsManager>();
}

int64_t Now() {
    GameManager* gm = Controller();
    return gm && gm->TimeReady() ? gm->GetTime() : 0;
}

}  // namespace

// With a wait of 100 and a last time of 1000, a time of 0 is not ready, while a last time of 0 is
// ready whatever the time.
bool PlusButton::Ready(int64_t lastTime, int64_t now, int64_t wait) {
    // With no trusted time yet (0) only a reward never taken counts as ready.
    return lastTime == 0 || (now != 0 && TimedButton::WaitOver(lastTime, now, wait));
}

void PlusButton::ShowPictures(bool shown) {
    // The badge is a disc with its mark on it: every picture of it goes together.
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) image->SetEnabled(shown);
}

void PlusButton::Init() {
    // A repeated Init would otherwise leave two routines polling.
    if (waiting) waiting.Stop();
    gameObject().SetActive(true);
    // Only the pictures go off: the object itself stays active because the routine runs on it.
    ShowPictures(false);
    waiting = StartCoroutine(WaitForClock());
}

engine::Routine PlusButton::WaitForClock() {
    for (;;) {
        GameManager* gm = Controller();
        if (gm && gm->TimeReady()) break;
        co_await engine::WaitForNextFrame();
    }
    ShowPictures(true);
    if (WheelAvailable() || DailyBonusAvailable() || ShopAdAvailble()) co_return;
    if (auto* pulse = [&]() -> Pulse* {
            engine::GameObject* plus = world().Find(names::MainMenuPlusButton, true);
            return plus ? plus->GetComponent<Pulse>() : nullptr;
        }())
        pulse->Stop();
    gameObject().SetActive(false);  // last: hiding the badge ends this routine
}

bool PlusButton::WheelAvailable() const {
    auto* wheel = Manager<WheelManager>();
    return wheel && wheel->WheelAvailable();
}

bool PlusButton::DailyBonusAvailable() const {
    auto* daily = Manager<DailyBonusManager>();
    return daily && daily->DailyBonusAvailable();
}

bool PlusButton::ShopAdAvailble() const {
    PlayerPrefsManager* prefs = Prefs();
    return prefs && Ready(prefs->GetLastShopAdTime(), Now(), SHOP_AD_WAIT_TIME);
}

}  // namespace game
