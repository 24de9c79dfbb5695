/*
 * Runs the prize wheel from the menu button to the payout. Spin draws the prize and stores it as
 * unpaid before the wheel turns; the wheel calls Done when it has settled, WaitForAds holds until
 * an ad is ready, and only a finished ad leads to DoneAnimation, which pays. The unpaid prize in
 * the player's data ties the steps together: while it is not 0, the menu button opens without a
 * wait and Init goes straight to the ad. End can break off at any step, and a prize not yet paid
 * stays stored.
 */
#include "game/rewards/WheelManager.h"

#include <utility>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
#include "game/core/SceneLookup.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/rewards/NotificationManager.h"
#include "game/rewards/SpinWheel.h"
#include "game/rewards/TimedButton.h"
#include "game/services/AdManager.h"
#include "game/ui/Animations.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

// The prize drawn but not yet paid out, in diamonds; 0 means none is pending, or there is no
// store.
int32_t UnpaidPrize() {
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    return prefs ? prefs->GetUnclaimedWheelPrice() : 0;
}

}  // namespace

engine::Button* WheelManager::MenuButton() const {
    return lookup::ComponentOf<engine::Button>(wheelButton.get());
}

// ---------------------------------------------------------------- the main menu's button

void WheelManager::InitMainMenu() {
    engine::World& w = world();
    if (!wheelButton) wheelButton = w.Find(names::WheelButton, true);
    if (engine::Button* button = MenuButton()) {
        // The menu may be set up more than once: without this, each setup would add another
        // listener and one press would open the wheel several times.
        button->RemoveAllListeners();
        button->AddListener([] { if (GameManager* gm = Controller()) gm->ShowWheel(); });
        button->interactable = false;
    }
    if (!lockedImage) lockedImage = w.Find(names::MainMenuCanvas_SafeArea_WheelButton_LockedImage, true);
    if (!timeLeft) timeLeft = lookup::FindComponent<engine::Text>(w, names::MainMenuCanvas_SafeArea_WheelButton_LockedImage_TimeLeft);
    if (!loadingImage) loadingImage = w.Find(names::MainMenuCanvas_SafeArea_WheelButton_LoadingImage, true);
    Ui::SetShown(loadingImage.get(), true);
    Ui::SetShown(wheelButton.get(), true);
    Ui::SetShown(lockedImage.get(), false);
    refresh.Stop();  // one refresh at a time: the rebuild starts over from loading
    refresh = StartCoroutine(RefreshWheelTime());
}

engine::Routine WheelManager::RefreshWheelTime() {
    if (wheelButton) wheelButton->transform.localScale = {1, 1, 1};
    if (UnpaidPrize() != 0) {
        // A prize still to pay opens the wheel at once, whatever the clock says.
        Ui::SetShown(loadingImage.get(), false);
        Ui::SetShown(lockedImage.get(), false);
        Ui::SetInteractable(MenuButton(), true);
        co_return;
    }
    // Named before the co_await: the compiler destroys an aggregate braced inside one twice.
    TimedButton::MenuParts parts{wheelButton, lockedImage, timeLeft, loadingImage};
    co_await TimedButton::Countdown(std::move(parts), &PlayerPrefsManager::GetWheelLastTime, WAIT_TIME, nullptr);
}

bool WheelManager::WheelAvailable() const {
    return TimedButton::WaitOverNow(&PlayerPrefsManager::GetWheelLastTime, WAIT_TIME);
}

// Opening normally writes a time stamp, so it needs the trusted clock. An unpaid prize is settled
// without a new stamp and so does not have to wait for it.
bool WheelManager::CanOpen() const {
    const GameManager* gm = Controller();
    return gm && (UnpaidPrize() != 0 || gm->TimeReady());
}

// ---------------------------------------------------------------- the screen

void WheelManager::Init() {
    spinning = false;
    if (!CanOpen()) return;
    engine::World& w = world();
    if (!endDialogBackground) endDialogBackground = w.Find(names::EndDialogBackground, true);
    if (!endDialog) endDialog = w.Find(names::EndDialog, true);
    if (!endDialogDiamondText) endDialogDiamondText = lookup::FindComponent<engine::Text>(w, names::EndDialogDiamond);
    if (!spinWheel) spinWheel = lookup::FindComponent<SpinWheel>(w, names::Wheel);
    if (!spinButton) spinButton = lookup::FindComponent<engine::Button>(w, names::SpinButton);
    if (!endButton) endButton = lookup::FindComponent<engine::Button>(w, names::EndButton);

    // Each of the screen's two buttons calls its step on this manager, with the button sound.
    const engine::Ref<WheelManager> self(this);
    // The listener copies `self`, since it outlives this call, and checks it at the press because
    // the manager may be gone by then.
    const auto bind = [&self](engine::Button* button, void (WheelManager::*step)()) {
        if (!button) return;
        button->RemoveAllListeners();
        button->AddListener([self, step] {
            if (!self) return;
            (self.get()->*step)();
            Sound().PlayButtonSound();
        });
    };
    bind(spinButton.get(), &WheelManager::Spin);
    bind(endButton.get(), &WheelManager::End);
    if (endButton) Ui::SetShown(&endButton->gameObject(), true);
    Ui::SetShown(endDialog.get(), false);
    Ui::SetShown(endDialogBackground.get(), false);

    if (UnpaidPrize() != 0) {
        // Paid without a spin, and without a new time stamp.
        SetSpinPressable(false);
        waitForAdsRoutine.Stop();
        waitForAdsRoutine = StartCoroutine(WaitForAds());
        return;
    }
    SetSpinPressable(true);
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    if (!prefs) return;
    // The six hours run from the opening of the screen, whether or not the player spins.
    const auto opening = prefs->OneCommit();
    // Must come before the notification is scheduled, which reads this new stamp back to work out
    // when the next spin is due.
    prefs->SetWheelLastTime();
    if (auto* notifications = Manager<NotificationManager>())
        notifications->ScheduleNotification(NotificationType::WHEEL, prefs->GetWheelLastTime() + WAIT_TIME);
}

void WheelManager::SetSpinPressable(bool pressable) {
    engine::Button* button = spinButton.get();
    if (!button) return;
    button->interactable = pressable;
    // Its caption and icon fade with it: a button that cannot be pressed must not look as if it can.
    if (auto* group = button->GetComponent<engine::CanvasGroup>()) group->alpha = pressable ? 1 : INERT_ALPHA;
}

void WheelManager::Spin() {
    // Stays set after the wheel has stopped; only Init and End clear it, so a second call within
    // the visit draws no second prize.
    if (spinning) return;
    spinning = true;
    SetSpinPressable(false);  // one spin a visit: the wheel turns, the button rests
    if (auto* stats = Manager<StatisticsManager>()) stats->SpinnedWheel();
    if (!spinWheel) return;
    // Set before GetDiamonds, which reads it. A draw of 70 gives sector 1: 75 diamonds, and a stop
    // 90 degrees on from the start angle.
    spinWheel->endIndex = SpinWheel::SectorOfDraw(world().random.Range(1, 101));
    diamondCount = spinWheel->GetDiamonds();
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    // Stored before the wheel turns, so a visit broken off during the spin or the ad does not lose
    // the prize.
    if (diamondCount != 0 && prefs) prefs->SetUnclaimedWheelPrice(diamondCount);
    // Started on the wheel, not on this manager, so that StopSpin can end it together with the
    // routines it starts there.
    spinWheel->StartCoroutine(spinWheel->SpinFast(3));
}

void WheelManager::Done() {
    waitForAdsRoutine.Stop();
    waitForAdsRoutine = StartCoroutine(WaitForAds());
}

engine::Routine WheelManager::WaitForAds() {
    GameManager* gm = Controller();
    if (!gm || !gm->wheelCanvas) co_return;
    auto adReady = [] {
        const AdManager* ads = Manager<AdManager>();
        return ads && ads->LongAdReady();
    };
    if (!adReady()) {
        engine::Ref<WheelManager> self(this);
        if (auto* loading = Manager<LoadingScreen>()) loading->SetLoading(10, [self] { if (self) self->BadConnection(); });
        while (!adReady()) co_await engine::WaitForNextFrame();
    }
    if (auto* loading = Manager<LoadingScreen>()) loading->SetDone();
    // Read back from the store because the prize may come from an earlier visit or run, in which
    // case Spin has not set the count this time.
    diamondCount = UnpaidPrize();
    ShowWheelAd();
}

void WheelManager::BadConnection() {
    // Otherwise the routine would go on polling and could start an ad behind the bad-connection
    // message.
    waitForAdsRoutine.Stop();
    engine::Ref<WheelManager> self(this);
    if (auto* loading = Manager<LoadingScreen>())
        loading->SetBadConnection([self] { if (self) self->AdsNotAvailable(); });
    else
        AdsNotAvailable();
}

// Closes the screen without paying; the prize stays stored, and the next opening tries the ad
// again.
void WheelManager::AdsNotAvailable() { End(); }

void WheelManager::ShowWheelAd() {
    engine::Ref<WheelManager> self(this);
    AdManager* ads = Manager<AdManager>();
    if (!ads) return;
    ads->ShowExtraLifeAd([self] { if (self) self->WheelAdDone(); },

                         [self] { if (self) self->AdsNotAvailable(); });
}

void WheelManager::WheelAdDone() {
    doneRoutine.Stop();
    doneRoutine = StartCoroutine(DoneAnimation());
}

engine::Routine WheelManager::DoneAnimation() {
    GameManager* gm = Controller();
    if (!gm) co_return;
    Sound().PlayWheelWon();
    if (endDialogDiamondText) endDialogDiamondText->text = std::to_string(0);
    Ui::SetShown(endDialogBackground.get(), true);
    Ui::SetShown(endDialog.get(), true);
    // Hidden until CountDiamonds has finished and brings it back, so the dialog cannot be closed
    // with it halfway through the count.
    if (endButton) Ui::SetShown(&endButton->gameObject(), false);
    if (endDialog) endDialog->transform.localScale = {0.1f, 0.1f, 0.1f};
    if (PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>()) {
        // Paid and no longer pending in one commit: never paid again at the next start.
        const auto payout = prefs->OneCommit();
        // Paid before the counting starts: the animation only shows the sum, and closing the
        // screen during it costs the player nothing.
        prefs->SetCoins(prefs->coins + diamondCount);
        prefs->SetUnclaimedWheelPrice(0);
    }
    if (endDialog) StartCoroutine(Animations::ButtonAnimation(endDialog, 1));
    co_await engine::WaitForSeconds(1);
    co_await CountDiamonds(diamondCount);
}

// Counts up over about a second of game time, with a sound only when the whole number changes. For
// 75 diamonds, t = 0.5 shows 37.
engine::Routine WheelManager::CountDiamonds(int count) {
    int shown = 0;
    for (float t = 0; t <= 1; t += world().time.deltaTime) {
        const int value = static_cast<int>(count * t);
        if (value != shown)
            Sound().PlayButtonSound();
        shown = value;
        if (endDialogDiamondText) endDialogDiamondText->text = std::to_string(value);
        co_await engine::WaitForNextFrame();
    }
    // Frame steps rarely land on t = 1 exactly, so the loop usually ends below the full sum; this
    // writes the exact figure.
    if (endDialogDiamondText) endDialogDiamondText->text = std::to_string(count);
    if (!endButton) co_return;
    endButton->gameObject().SetActive(true);
    endButton->transform().localScale = {0.1f, 0.1f, 0.1f};
    StartCoroutine(Animations::ButtonAnimation(engine::Ref<engine::GameObject>(endButton->gameObject()), 1));
}

void WheelManager::End() {
    spinning = false;
    // Nothing of this visit may go on behind the menu: no payment, no sound, no stale overlay.
    waitForAdsRoutine.Stop();
    doneRoutine.Stop();
    // A spin left running would call Done later and start the ad wait after the screen has closed.
    if (spinWheel) spinWheel->StopSpin();
    if (auto* loading = Manager<LoadingScreen>()) loading->SetDone();
    Ui::SetShown(endDialog.get(), false);
    Ui::SetShown(endDialogBackground.get(), false);
    if (GameManager* gm = Controller()) gm->EndWheel();
}

}  // namespace game
