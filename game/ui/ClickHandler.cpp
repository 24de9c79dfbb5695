#include "game/ui/ClickHandler.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/bonuses/ExtraLifeBonus.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/WatcherBonus.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/ObjectNames.h"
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
#include "game/shop/ShopBonusDesign.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/PlayFeedback.h"
#include "game/ui/RecordsScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SoundManager.h"
#include "platform/SettingsStore.h"
#include "game/ui/Ui.h"

namespace game {

void ClickHandler::Awake() {
    // Every button clicks, the ones made later by the game's own code as well.
    engine::Ref<ClickHandler> self(this);
    world().ui().onAnyClick = [self](engine::Button&) {
        if (self) self->PlayButtonSound();
    };
}

void ClickHandler::Start() { ShowNotificationsPicture(); }

// A hint cut short (the menu hidden for the wheel, say) never reaches AnimationDone: the plus
// button is freed, and the buttons go back to their own size.
void ClickHandler::Update() {
    GameManager* gm = Controller();
    PlusButton* plus = gm ? gm->plusButton.get() : nullptr;
    if (!plus || !plus->animationRunning || wheelHint || dailyHint) return;
    ResetHintScale();
    plus->animationRunning = false;
}

// ---------------------------------------------------------------- sounds

void ClickHandler::PlayButtonSound() { Sound().PlayButtonSound(); }

void ClickHandler::PlayBuySound() { Sound().PlayBuySound(); }

void ClickHandler::PlayWatcherActivateSound() { Sound().PlayerWatcherActivateSound(); }

void ClickHandler::PlayExtraLifeUseSound() { Sound().PlayExtraLifeUseSound(); }

// ---------------------------------------------------------------- the in-game bonuses

namespace {

template <class T>
T* BonusOf(BonusType type) {
    GameBonusManager* bonuses = Manager<GameBonusManager>();
    return bonuses ? dynamic_cast<T*>(bonuses->GetBonus(type)) : nullptr;
}

}  // namespace

void ClickHandler::ActivateWatcher() {
    if (auto* watcher = BonusOf<WatcherBonus>(BonusType::WATCHER)) watcher->SetWatcherEnabled();
}

void ClickHandler::ActivateExtraLife() {
    if (auto* life = BonusOf<ExtraLifeBonus>(BonusType::EXTRA_LIFE)) life->Activate();
}

void ClickHandler::SkipExtraLife() {
    if (auto* life = BonusOf<ExtraLifeBonus>(BonusType::EXTRA_LIFE)) life->Skip();
}

// ---------------------------------------------------------------- play and scenes

void ClickHandler::TogglePaused(bool userAction) {
    if (GameManager* gm = Controller()) gm->TogglePause(userAction);
}

void ClickHandler::SwitchToGameScene() {
    if (auto* scenes = Manager<SceneManager>()) scenes->SwitchToGameScene();
}

void ClickHandler::RestartGame() {
    TogglePaused(false);
    if (GameManager* gm = Controller()) gm->RestartGame();
}

void ClickHandler::ReturnToMainMenu() {
    TogglePaused(false);
    if (GameManager* gm = Controller()) gm->BackToMainMenu();
}

// ---------------------------------------------------------------- the design shop

void ClickHandler::BuyShopDesign() {
    engine::GameObject* canvas = world().Find(names::BackgroundCanvas);
    if (!canvas || canvas->transform.childCount() == 0) return;
    if (auto* design = canvas->transform.GetChild(0)->gameObject().GetComponent<ShopBonusDesign>())
        design->Buy();
}

// ---------------------------------------------------------------- the switches

void ClickHandler::ToggleSound() {
    GameManager* gm = Controller();
    if (!gm) return;
    const bool sound = gm->isMuted;  // silent now: both come back; otherwise both go
    SetSound(sound, sound);
}

void ClickHandler::SetSound(bool effects, bool music) {
    if (auto* prefs = Manager<PlayerPrefsManager>()) {
        const auto both = prefs->OneCommit();
        prefs->SetSoundEffectsOn(effects);
        prefs->SetMusicOn(music);
    }
    Sound().SetEffectsOn(effects);
    Sound().SetMusicOn(music);
    if (GameManager* gm = Controller()) {
        gm->isMuted = !effects && !music;
        gm->ApplyMute();  // the volume and the menu switch's picture
    }
    RefreshSettings();
}

void ClickHandler::ToggleSoundEffects() {
    if (const auto* sound = Manager<SoundManager>()) SetSound(!sound->effectsOn, sound->musicOn);
}

void ClickHandler::ToggleMusic() {
    if (const auto* sound = Manager<SoundManager>()) SetSound(sound->effectsOn, !sound->musicOn);
}

void ClickHandler::ToggleReducedMotion() {
    GameManager* gm = Controller();
    auto* feedback = gm ? gm->GetComponent<PlayFeedback>() : nullptr;
    if (!feedback || PlayFeedback::ReducedMotionFixed()) return;  // the settings file decides
    feedback->SetReducedMotion(!feedback->reducedMotion);
    if (auto* prefs = Manager<PlayerPrefsManager>()) prefs->SetReducedMotion(feedback->reducedMotion);
    RefreshSettings();
}

void ClickHandler::ToggleFullScreen() {
    engine::Screen& screen = world().screen;
    if (!screen.canFullScreen) return;
    screen.fullScreen = !screen.fullScreen;
    if (auto* prefs = Manager<PlayerPrefsManager>()) prefs->SetFullScreen(screen.fullScreen);
    RefreshSettings();
}

void ClickHandler::ShowScreen(const char* name, bool shown) {
    Ui::SetShown(world().Find(name, true), shown);
}

void ClickHandler::OpenSettings() {
    ShowScreen(SettingsPanel::CANVAS, true);
    RefreshSettings();
}

void ClickHandler::CloseSettings() { ShowScreen(SettingsPanel::CANVAS, false); }

// The records take the settings panel's place, and give it back when they close.
void ClickHandler::OpenRecords() {
    const engine::GameObject* settings = world().Find(SettingsPanel::CANVAS);
    recordsFromSettings = settings && settings->activeInHierarchy();
    ShowScreen(SettingsPanel::CANVAS, false);
    ShowScreen(RecordsScreen::CANVAS, true);
    if (auto* records = world().FindObjectOfType<RecordsScreen>(true)) records->Refresh();
}

void ClickHandler::CloseRecords() {
    ShowScreen(RecordsScreen::CANVAS, false);
    if (recordsFromSettings) OpenSettings();
    recordsFromSettings = false;
}

void ClickHandler::RefreshSettings() {
    if (auto* panel = world().FindObjectOfType<SettingsPanel>(true)) panel->Refresh();
}

void ClickHandler::ToggleNotifications() {
    NotificationManager* notifications = Manager<NotificationManager>();
    if (!notifications) return;
    notifications->notificationsOn = !notifications->notificationsOn;
    if (auto* prefs = Manager<PlayerPrefsManager>()) prefs->SetNotificationsOn(notifications->notificationsOn);
    ShowNotificationsPicture();
    RefreshSettings();
}

// The switch shows the stored choice from the scene's first frame on, not only after a press.
void ClickHandler::ShowNotificationsPicture() {
    engine::GameObject* button = world().Find(names::NotificationsButton, true);
    auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
    const NotificationManager* notifications = Manager<NotificationManager>();
    const SpriteManager* sprites = Manager<SpriteManager>();
    if (!image || !notifications || !sprites) return;
    image->sprite = notifications->notificationsOn ? sprites->notifications_on : sprites->notifications_off;
}

// ---------------------------------------------------------------- the plus button and the shop

void ClickHandler::ClickPlusButton() {
    GameManager* gm = Controller();
    if (!gm) return;
    PlusButton* plus = gm->plusButton.get();
    if (!BadgeShown(plus)) {
        MoveToShop();
        return;
    }
    const bool running = plus->animationRunning;
    const bool wheel = plus->WheelAvailable();
    const bool daily = plus->DailyBonusAvailable();
    const WheelManager* wheelManager = Manager<WheelManager>();
    const DailyBonusManager* dailyManager = Manager<DailyBonusManager>();
    if (!running && wheel && wheelManager && wheelManager->wheelButton) {
        wheelHint = StartCoroutine(HintPulse(wheelManager->wheelButton));
        plus->animationRunning = true;
    }
    if (!running && daily && dailyManager && dailyManager->dailyBonusButton) {
        dailyHint = StartCoroutine(HintPulse(dailyManager->dailyBonusButton));
        plus->animationRunning = true;
    }
    if (plus->ShopAdAvailble() && !wheel && !daily) MoveToShop();
}

// The badge counts as shown once it shows its picture: until the trusted clock is ready it is
// there without one, and no reward can be judged ready.
bool ClickHandler::BadgeShown(const PlusButton* plus) {
    if (!plus || !plus->gameObject().activeSelf()) return false;
    const auto* image = plus->GetComponent<engine::Image>();
    return !image || image->IsEnabled();
}

// The hint on a ready reward's button: it grows to 1.25 and back, half a second each way, three
// times, with the buy sound at each peak, then AnimationDone. It ends early, without
// AnimationDone, when the button is gone or hidden (Update then frees the plus button).
engine::Routine ClickHandler::HintPulse(engine::Ref<engine::GameObject> button) {
    constexpr float PEAK = 1.25f, HALF = 0.5f;
    constexpr int PULSES = 3;
    for (int phase = 0; phase < 2 * PULSES; ++phase) {
        const bool growing = phase % 2 == 0;
        for (float t = 0; t < 1;) {
            engine::GameObject* b = button.get();
            if (!b || !b->activeInHierarchy() || b->destroyPending()) co_return;
            t = std::min(1.0f, t + world().time.deltaTime / HALF);
            const float scale = growing ? 1 + (PEAK - 1) * t : PEAK - (PEAK - 1) * t;
            b->transform.localScale = {scale, scale, b->transform.localScale.z == 0 ? 0.0f : scale};
            co_await engine::WaitForNextFrame();
        }
        if (growing) PlayBuySound();
    }
    AnimationDone();
}

void ClickHandler::ResetHintScale() {
    const WheelManager* wheel = Manager<WheelManager>();
    const DailyBonusManager* daily = Manager<DailyBonusManager>();
    for (engine::GameObject* b : {wheel ? wheel->wheelButton.get() : nullptr,
                                  daily ? daily->dailyBonusButton.get() : nullptr})
        if (b) b->transform.localScale = {1, 1, b->transform.localScale.z == 0 ? 0.0f : 1.0f};
}

void ClickHandler::MoveToShop() {
    GameManager* gm = Controller();
    SceneManager* scenes = Manager<SceneManager>();
    if (!gm || !scenes) return;
    gm->plusButtonPressed = true;  // the shop opens scrolled to its free diamonds
    scenes->SwitchToShopScene();
}

void ClickHandler::AnimationDone() {
    GameManager* gm = Controller();
    if (gm && gm->plusButton) gm->plusButton->animationRunning = false;
}

void ClickHandler::WatchShopAd() {
    AdManager* ads = Manager<AdManager>();
    if (!ads) return;
    engine::Ref<ClickHandler> self(this);
    ads->ShowExtraLifeAd([self] {
        if (self) self->RewardShopAd();
    });
}

void ClickHandler::RewardShopAd() {
    GameManager* gm = Controller();
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    if (!gm || !prefs) return;
    // Without the trusted clock the pay-out would be stamped in year 1 and the offer would be
    // ready again at once: the item keeps its button off until the clock is ready, and this
    // refuses any other way in.
    if (!gm->TimeReady()) {
        // A press in the frame the app came back, before the item could switch its button off:
        // said to the player as every refusal is, and nothing paid.
        RefuseShopAd();
        return;
    }
    {
        const auto reward = prefs->OneCommit();  // the diamonds with their stamp: never taken twice
        prefs->SetCoins(prefs->coins + SHOP_AD_DIAMONDS);
        prefs->SetLastShopAdTime();
        if (auto* stats = Manager<StatisticsManager>()) stats->WatchedShopAd();
    }
    gm->UpdateCoins();
    PlayBuySound();
    if (const SceneManager* scenes = Manager<SceneManager>(); scenes && scenes->GetCurrentScene() == "ShopScene") {
        engine::GameObject* item = world().Find(names::ShopItemWatchAd, true);
        if (auto* offer = item ? item->GetComponent<ShopAd>() : nullptr) offer->Refresh();
        if (auto* particles = Manager<ParticleManager>()) particles->PlayParticle(names::ParticleConfetti);
    }
    // A reminder for the moment the next free diamonds are ready.
    if (auto* notifications = Manager<NotificationManager>())
        notifications->ScheduleNotification(NotificationType::SHOP_AD, prefs->GetLastShopAdTime() + ShopAd::WAIT_TIME);
}

void ClickHandler::RefuseShopAd() {
    engine::Log::Warning("free diamonds: the trusted clock is not ready; nothing paid");
    Sound().PlayErrorSound();
    AnimatedTextPlayer* atp = Manager<AnimatedTextPlayer>();
    engine::GameObject* item = world().Find(names::ShopItemWatchAd);
    if (atp && item) atp->Play(SHOP_AD_NOT_READY, item, REFUSAL_SIZE, engine::Color::Hex(0xFF3B3B));
}

// ---------------------------------------------------------------- development build only

bool ClickHandler::DevelopmentOnly(const char* what) {
    if (world().developmentBuild) return true;
    engine::Log::Warning(std::string(what) + " is only for development builds");
    return false;
}

void ClickHandler::ClearPlayerPrefs() {
    GameManager* gm = Controller();
    if (!DevelopmentOnly("ClearPlayerPrefs") || !gm) return;
    if (platform::SettingsStore* store = Services::Get().store) store->DeleteAll();
    if (auto* prefs = Manager<PlayerPrefsManager>()) prefs->Init();
    gm->UpdateCoins();
    if (auto* score = Manager<ScoreManager>()) score->InitMainMenu();
}

void ClickHandler::AddDiamonds() {
    GameManager* gm = Controller();
    PlayerPrefsManager* prefs = Manager<PlayerPrefsManager>();
    if (!DevelopmentOnly("AddDiamonds") || !gm || !prefs) return;
    prefs->SetCoins(prefs->coins + DEV_DIAMONDS);
    gm->UpdateCoins();
}

}  // namespace game
