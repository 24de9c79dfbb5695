#include "game/ui/ClickHandler.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/bonuses/ExtraLifeBonus.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/WatcherBonus.h"
#include "game/core/GameManager.h"
#include "game/core/SceneManager.h"
#include "game/core/ScoreManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/rewards/NotificationManager.h"
#include "game/rewards/WheelManager.h"
#include "game/services/AdManager.h"
#include "game/services/Services.h"
#include "game/shop/PlusButton.h"
#include "game/shop/ShopAd.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/Animations.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/SoundManager.h"
#include "platform/SettingsStore.h"

namespace game {

void ClickHandler::Awake() {
    gameManager = GameManager::Instance;
    // Every button clicks, the ones made later by the game's own code as well.
    engine::Ref<ClickHandler> self(this);
    world().ui().onAnyClick = [self](engine::Button&) {
        if (self) self->PlayButtonSound();
    };
}

void ClickHandler::Start() { ShowNotificationsPicture(); }

GameManager* ClickHandler::Manager() {
    if (!gameManager) gameManager = GameManager::Instance;
    return gameManager.get();
}

// ---------------------------------------------------------------- sounds

void ClickHandler::PlayButtonSound() {
    GameManager* gm = Manager();
    if (!gm || !gm->soundManager) return;
    const long long frame = world().time.frameCount;
    if (frame == lastClickFrame) return;
    lastClickFrame = frame;
    gm->soundManager->PlayButtonSound();
}

void ClickHandler::PlayBuySound() {
    GameManager* gm = Manager();
    if (gm && gm->soundManager) gm->soundManager->PlayBuySound();
}

void ClickHandler::PlayWatcherActivateSound() {
    GameManager* gm = Manager();
    if (gm && gm->soundManager) gm->soundManager->PlayerWatcherActivateSound();
}

void ClickHandler::PlayExtraLifeUseSound() {
    GameManager* gm = Manager();
    if (gm && gm->soundManager) gm->soundManager->PlayExtraLifeUseSound();
}

// ---------------------------------------------------------------- the in-game bonuses

namespace {

template <class T>
T* BonusOf(GameManager* gm, BonusType type) {
    GameBonusManager* bonuses = gm ? gm->gameBonusManager : nullptr;
    return bonuses ? dynamic_cast<T*>(bonuses->GetBonus(type)) : nullptr;
}

}  // namespace

void ClickHandler::ActivateWatcher() {
    if (auto* watcher = BonusOf<WatcherBonus>(Manager(), BonusType::WATCHER)) watcher->SetWatcherEnabled();
}

void ClickHandler::ActivateExtraLife() {
    if (auto* life = BonusOf<ExtraLifeBonus>(Manager(), BonusType::EXTRA_LIFE)) life->Activate();
}

void ClickHandler::SkipExtraLife() {
    if (auto* life = BonusOf<ExtraLifeBonus>(Manager(), BonusType::EXTRA_LIFE)) life->Skip();
}

// ---------------------------------------------------------------- play and scenes

void ClickHandler::TogglePaused(bool userAction) {
    if (GameManager* gm = Manager()) gm->TogglePause(userAction);
}

void ClickHandler::SwitchToGameScene() {
    GameManager* gm = Manager();
    if (gm && gm->sceneManager) gm->sceneManager->SwitchToGameScene();
}

void ClickHandler::RestartGame() {
    TogglePaused(false);
    if (GameManager* gm = Manager()) gm->RestartGame();
}

void ClickHandler::ReturnToMainMenu() {
    TogglePaused(false);
    if (GameManager* gm = Manager()) gm->BackToMainMenu();
}

// ---------------------------------------------------------------- the switches

void ClickHandler::ToggleSound() {
    GameManager* gm = Manager();
    if (!gm) return;
    gm->isMuted = !gm->isMuted;
    gm->ApplyMute();  // the volume and the switch's picture
}

void ClickHandler::ToggleNotifications() {
    GameManager* gm = Manager();
    if (!gm || !gm->notificationManager) return;
    NotificationManager& notifications = *gm->notificationManager;
    notifications.notificationsOn = !notifications.notificationsOn;
    if (gm->playerPrefsManager) gm->playerPrefsManager->SetNotificationsOn(notifications.notificationsOn);
    ShowNotificationsPicture();
}

// The switch shows the stored choice from the scene's first frame on, not only after a press.
void ClickHandler::ShowNotificationsPicture() {
    GameManager* gm = Manager();
    engine::GameObject* button = world().Find("NotificationsButton", true);
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!gm || !image || !gm->notificationManager || !gm->spriteManager) return;
    image->sprite = gm->notificationManager->notificationsOn ? gm->spriteManager->notifications_on
                                                             : gm->spriteManager->notifications_off;
}

// ---------------------------------------------------------------- the plus button and the shop

void ClickHandler::ClickPlusButton() {
    GameManager* gm = Manager();
    if (!gm) return;
    PlusButton* plus = gm->plusButton.get();
    if (!plus || !plus->gameObject().activeSelf()) {
        MoveToShop();
        return;
    }
    const bool running = plus->animationRunning;
    const bool wheel = plus->WheelAvailable();
    const bool daily = plus->DailyBonusAvailable();
    if (!running && wheel && gm->wheelManager && gm->wheelManager->wheelButton) {
        StartCoroutine(HintPulse(gm->wheelManager->wheelButton));
        plus->animationRunning = true;
    }
    if (!running && daily && gm->dailyBonusManager && gm->dailyBonusManager->dailyBonusButton) {
        StartCoroutine(HintPulse(gm->dailyBonusManager->dailyBonusButton));
        plus->animationRunning = true;
    }
    if (plus->ShopAdAvailble() && !wheel && !daily) MoveToShop();
}

// The hint on a ready reward's button: three pulses with the buy sound at each peak. A pulse cut
// short (the menu hidden for the wheel, say) still frees the plus button and leaves the button at
// its own size, so the next press can hint again.
engine::Routine ClickHandler::HintPulse(engine::Ref<engine::GameObject> button) {
    engine::Ref<ClickHandler> self(this);
    co_await Animations::GrowAndShrink(button, 1, 1.25f, 0.5f, 3, nullptr, [self] {
        if (self) self->PlayBuySound();
    });
    if (engine::GameObject* b = button.get())
        b->transform.localScale = {1, 1, b->transform.localScale.z == 0 ? 0.0f : 1.0f};
    AnimationDone();
}

void ClickHandler::MoveToShop() {
    GameManager* gm = Manager();
    if (!gm || !gm->sceneManager) return;
    gm->plusButtonPressed = true;  // the shop opens scrolled to its free diamonds
    gm->sceneManager->SwitchToShopScene();
}

void ClickHandler::AnimationDone() {
    GameManager* gm = Manager();
    if (gm && gm->plusButton) gm->plusButton->animationRunning = false;
}

void ClickHandler::WatchShopAd() {
    GameManager* gm = Manager();
    if (!gm || !gm->adManager) return;
    engine::Ref<ClickHandler> self(this);
    gm->adManager->ShowExtraLifeAd([self] {
        if (self) self->RewardShopAd();
    });
}

void ClickHandler::RewardShopAd() {
    GameManager* gm = Manager();
    if (!gm || !gm->playerPrefsManager) return;
    // Without the trusted clock the pay-out would be stamped in year 1 and the offer would be
    // ready again at once: the item keeps its button off until the clock is ready, and this
    // refuses any other way in.
    if (!gm->TimeReady()) {
        engine::Log::Warning("free diamonds: the trusted clock is not ready; nothing paid");
        return;
    }
    PlayerPrefsManager& prefs = *gm->playerPrefsManager;
    prefs.SetCoins(prefs.coins + SHOP_AD_DIAMONDS);
    gm->UpdateCoins();
    PlayBuySound();
    prefs.SetLastShopAdTime();
    if (gm->statisticsManager) gm->statisticsManager->WatchedShopAd();
    if (gm->sceneManager && gm->sceneManager->GetCurrentScene() == "ShopScene") {
        engine::GameObject* item = world().Find("ShopItemWatchAd", true);
        if (auto* offer = item ? item->GetComponent<ShopAd>() : nullptr) offer->Refresh();
        if (gm->particleManager) gm->particleManager->PlayParticle("ParticleConfetti");
    }
    // A reminder for the moment the next free diamonds are ready.
    if (gm->notificationManager)
        gm->notificationManager->ScheduleNotification(NotificationType::SHOP_AD,
                                                      prefs.GetLastShopAdTime() + ShopAd::WAIT_TIME);
}

// ---------------------------------------------------------------- development build only

bool ClickHandler::DevelopmentOnly(const char* what) {
    if (world().developmentBuild) return true;
    engine::Log::Warning(std::string(what) + " is only for development builds");
    return false;
}

void ClickHandler::ClearPlayerPrefs() {
    GameManager* gm = Manager();
    if (!DevelopmentOnly("ClearPlayerPrefs") || !gm) return;
    if (platform::SettingsStore* store = Services::Get().store) store->DeleteAll();
    if (gm->playerPrefsManager) gm->playerPrefsManager->Init();
    gm->UpdateCoins();
    if (gm->scoreManager) gm->scoreManager->InitMainMenu();
}

void ClickHandler::AddDiamonds() {
    GameManager* gm = Manager();
    if (!DevelopmentOnly("AddDiamonds") || !gm || !gm->playerPrefsManager) return;
    gm->playerPrefsManager->SetCoins(gm->playerPrefsManager->coins + DEV_DIAMONDS);
    gm->UpdateCoins();
}

}  // namespace game
