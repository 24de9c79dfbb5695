/*
 * Runs a menu button's wait for its timed reward and animates the button. Countdown reads the
 * reward's stamp from the store and the time from the game's controller, and puts the outcome into
 * the button's `interactable` flag. Update reads that flag each frame to decide whether the glow
 * shows, so the two need no other shared state.
 */
#include "game/rewards/TimedButton.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/Ui.h"

namespace game {

// Part seconds are cut off, so the last second of a wait shows "00:00:00" while the button is
// still locked. 25,559 seconds give 7 hours, 425 % 60 = 5 minutes and 59 seconds.
std::string TimedButton::TimeLeftText(int64_t ticksLeft) {
    const int64_t seconds = ticksLeft > 0 ? ticksLeft / 10000000 : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

bool TimedButton::MenuShown() {
    const GameManager* gm = Controller();
    return gm && gm->uiCanvas && gm->uiCanvas->activeInHierarchy();
}

int64_t TimedButton::LastTaken(Stamp stamp) {
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    return prefs ? (prefs->*stamp)() : 0;
}

bool TimedButton::WaitOverNow(Stamp stamp, int64_t wait) {
    const GameManager* gm = Controller();
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    return gm && prefs && WaitOver((prefs->*stamp)(), gm->GetTime(), wait);
}

engine::Routine TimedButton::Countdown(MenuParts parts, Stamp stamp, int64_t wait, Ready ready) {
    const auto button = [&parts] { return lookup::ComponentOf<engine::Button>(parts.button.get()); };
    for (;;) {
        // Asks for the label's own flag, not its state in the hierarchy: the locked image above it
        // may still be hidden at the start, which must not end the countdown.
        if (!button() || !parts.timeLeft || !parts.timeLeft->gameObject().activeSelf()) co_return;
        const int64_t last = LastTaken(stamp);
        while (!Controller() || !Controller()->TimeReady()) {
            if (!MenuShown()) co_return;
            co_await engine::WaitForNextFrame();
        }
        Ui::SetShown(parts.loadingImage, false);
        // No frame passes between the loop's last check and this line, so the controller is still
        // there.
        const int64_t now = Controller()->GetTime();
        if (!WaitOver(last, now, wait)) {
            Ui::SetText(parts.timeLeft, TimeLeftText(TicksLeft(last, now, wait)));
            Ui::SetShown(parts.lockedImage, true);
            Ui::SetInteractable(button(), false);
            co_await engine::WaitForSecondsRealtime(1);
            continue;
        }
        Ui::SetShown(parts.lockedImage, false);
        Ui::SetInteractable(button(), true);
        if (ready) ready(last, now);
        co_return;
    }
}

void TimedButton::Update() {
    const float dt = world().time.unscaledDeltaTime;
    if (engine::Transform* spinner = transform().Find(names::LoadingImage_Spinner);
        spinner && spinner->gameObject().activeInHierarchy())
        spinner->localRotation = std::fmod(spinner->localRotation - spinnerSpeed * dt, 360.0f);
    engine::Transform* glow = transform().Find(names::Glow);
    if (!glow) return;
    const engine::Button* button = GetComponent<engine::Button>();
    const bool ready = button && button->interactable;
    Ui::SetShown(&glow->gameObject(), ready);
    if (!ready) return;
    // Kept within one breath, 0 up to 1. The cosine below gives an alpha of 0.12 at phase 0, 0.27
    // at 0.25 and 0.42 at 0.5, then falls back.
    phase = std::fmod(phase + dt / glowPeriod, 1.0f);
    if (auto* image = glow->gameObject().GetComponent<engine::Image>())
        image->color.a = 0.12f + 0.3f * (0.5f - 0.5f * std::cos(phase * 6.2831853f));
}

}  // namespace game
