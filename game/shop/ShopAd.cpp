#include "game/shop/ShopAd.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/rewards/TimedButton.h"
#include "game/ui/Ui.h"

namespace game {

std::string ShopAd::FormatTimeLeft(int64_t ticks) {
    // The second under way counts as gone: a countdown started this instant reads 11:59:59, as
    // the clock has already begun its next tick, and its last second reads 00:00:00.
    return TimedButton::TimeLeftText(ticks > 0 ? ticks - 1 : 0);
}

void ShopAd::Start() {
    watchAdButton = lookup::ChildComponent<engine::Button>(&gameObject(), names::WatchAdButton);
    timeLeft = lookup::ChildComponent<engine::Text>(&gameObject(), names::LockedImage_TimeLeft);
    loadingImage = lookup::ChildObject(&gameObject(), names::LoadingImage);
    lockedImage = lookup::ChildObject(&gameObject(), names::LockedImage);
    Refresh();
}

void ShopAd::Refresh() {
    refreshing.Stop();  // one routine at a time: the new one starts from the stored time
    refreshing = StartCoroutine(RefreshTime());
}

void ShopAd::Update() {
    const GameManager* gm = Controller();
    if (refreshing || !gm || gm->TimeReady()) return;
    Refresh();  // the clock went away (back from the background): wait for it again
}

engine::Routine ShopAd::RefreshTime() {
    for (;;) {
        if (!watchAdButton || !timeLeft || !timeLeft->gameObject().activeSelf()) co_return;
        GameManager* gm = Controller();
        PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
        if (!gm || !prefs) co_return;
        const int64_t last = prefs->GetLastShopAdTime();

        // Until the clock is ready the offer cannot be judged, nor taken.
        while (!gm->TimeReady()) {
            Ui::SetInteractable(watchAdButton, false);
            Ui::SetShown(loadingImage, true);
            if (world().activeScene() != "ShopScene") co_return;
            co_await engine::WaitForNextFrame();
            gm = Controller();
            if (!gm) co_return;
        }
        if (!watchAdButton) co_return;
        Ui::SetShown(loadingImage, false);
        const int64_t now = gm->GetTime();
        if (Available(last, now)) {
            Ui::SetShown(lockedImage, false);
            Ui::SetInteractable(watchAdButton, true);
            co_return;
        }
        timeLeft->text = FormatTimeLeft(TimedButton::TicksLeft(last, now, WAIT_TIME));
        Ui::SetShown(lockedImage, true);
        Ui::SetInteractable(watchAdButton, false);
        co_await engine::WaitForSecondsRealtime(1);
    }
}

}  // namespace game
