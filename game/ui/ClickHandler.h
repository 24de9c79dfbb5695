// The one component the scenes' buttons are bound to: each handler forwards to the part of the
// game that owns the action, so that no button reaches into a manager itself. A few carry their
// own logic: the main menu's plus button, the free-diamonds reward and the two switches. Every
// scene has one; it also gives every button of the game its press sound.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class GameManager;
class PlusButton;

class ClickHandler : public engine::Component {
public:
    static constexpr int DEV_DIAMONDS = 1000;  // what the development build's diamond button adds
    static constexpr int SHOP_AD_DIAMONDS = 100;
    // The refusal of free diamonds pressed while the trusted clock is still being fetched.
    static constexpr const char* SHOP_AD_NOT_READY = "Not ready yet, try again!";

    void Awake() override;
    void Start() override;
    void Update() override;

    // ---- sounds ----
    // The click of a button; at most one per frame, however many handlers of one press ask for it.
    void PlayButtonSound();
    void PlayBuySound();
    void PlayWatcherActivateSound();
    void PlayExtraLifeUseSound();

    // ---- the in-game bonuses ----
    // The watcher offer's button: the watcher of this game is switched on.
    void ActivateWatcher();
    // The revive offer's buttons: an extra life is used (or granted at once), or declined.
    void ActivateExtraLife();
    void SkipExtraLife();

    // ---- play and scenes ----
    void TogglePaused(bool userAction);
    void SwitchToGameScene();
    // The pause screen's restart and menu buttons: play resumes at once, without a countdown.
    void RestartGame();
    void ReturnToMainMenu();

    // ---- the design shop ----
    // The shared buy button: buys the design shown (the first child of "BackgroundCanvas").
    void BuyShopDesign();

    // ---- the switches ----
    // The menu's sound switch: effects and music both off (the whole app falls silent), or both
    // on again; stored, and the switch shows it.
    void ToggleSound();
    // Reminders on or off, stored; the switch shows it. Reminders already planned stay planned.
    void ToggleNotifications();

    // ---- the settings panel and the records ----
    // Each switch answers at once, is stored and shows its state on the panel.
    void ToggleSoundEffects();
    void ToggleMusic();
    // No shake, squash or flashes, from this moment; settings.conf or --set, when they say, win.
    void ToggleReducedMotion();
    // The window fills the screen or goes back to a window (a desktop only).
    void ToggleFullScreen();
    void OpenSettings();
    void CloseSettings();
    void OpenRecords();
    void CloseRecords();

    // ---- the plus button and the shop ----
    // No reward ready: the shop. The wheel or the daily bonus ready: their buttons pulse (once at
    // a time). Only the free diamonds ready: the shop, scrolled to them.
    void ClickPlusButton();
    void MoveToShop();
    void AnimationDone();
    // The free-diamonds item's button: a rewarded request, granted at once.
    void WatchShopAd();
    // 100 diamonds, the offer's clock restarted, its reminder planned.
    void RewardShopAd();

    // ---- development build only ----
    // Every stored value back to its default, and the menu redrawn.
    void ClearPlayerPrefs();
    void AddDiamonds();

private:
    static constexpr float REFUSAL_SIZE = 10;  // as the shop's other refusals
    void RefuseShopAd();
    engine::Routine HintPulse(engine::Ref<engine::GameObject> button);
    static bool BadgeShown(const PlusButton* plus);
    static void ResetHintScale();
    void ShowNotificationsPicture();
    // Stores and applies the two sound switches; the menu's switch shows silence when both are off.
    void SetSound(bool effects, bool music);
    void RefreshSettings();
    void ShowScreen(const char* name, bool shown);
    bool DevelopmentOnly(const char* what);

    engine::RoutineHandle wheelHint, dailyHint;  // the hint pulses the plus button started
    bool recordsFromSettings = false;            // the records were opened over the settings panel
};

}  // namespace game
