#include "game/core/GameManager.h"
#include "game/core/Managers.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bonuses/GameBonusManager.h"
#include "game/bonuses/Tutorial.h"
#include "game/core/BallScript.h"
#include "game/core/BarDragScript.h"
#include "game/core/BarScaler.h"
#include "game/core/CornerBox.h"
#include "game/core/GameBar.h"
#include "game/core/GameBarManager.h"
#include "game/core/ObjectNames.h"
#include "game/core/PulseManager.h"
#include "game/core/SceneLookup.h"
#include "game/core/SceneManager.h"
#include "game/core/ScoreManager.h"
#include "game/events/GameEventManager.h"
#include "game/progress/ChallengeManager.h"
#include "game/progress/PlayRecords.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/progress/StatisticsManager.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/rewards/NotificationManager.h"
#include "game/rewards/TimeFetcher.h"
#include "game/rewards/WheelManager.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/Services.h"
#include "game/shop/BackgroundManager.h"
#include "game/shop/BackgroundSwitcher.h"
#include "game/shop/Backgrounds.h"
#include "game/shop/MainMenuDiamondEffect.h"
#include "game/shop/NonConsumableBase.h"
#include "game/shop/PlusButton.h"
#include "game/shop/ShopAd.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/Animations.h"
#include "game/ui/ImageFade.h"
#include "game/ui/PlayFeedback.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/Scroller.h"
#include "game/ui/SoundManager.h"
#include "platform/AppSettings.h"
#include "platform/HttpClient.h"
#include "platform/SettingsStore.h"
#include "platform/ShareSheet.h"
#include "game/ui/Ui.h"

namespace game {

namespace {

constexpr const char* SHARE_TITLE = "Beat me in Quorvane!";

}  // namespace

// ---------------------------------------------------------------- start-up

void GameManager::Awake() {
    // A later load of the game scene brings its own central object: the first one stays.
    if (Instance) {
        world().Destroy(&gameObject());
        return;
    }
    Instance = this;
    GatherManagers();
    StartServices();
    // The menu's sound switch is silent when the player switched both the effects and the music off.
    if (playerPrefsManager) isMuted = !playerPrefsManager->IsSoundEffectsOn() && !playerPrefsManager->IsMusicOn();
    world().time.targetFrameRate = 60;
    world().DontDestroyOnLoad(gameObject());
    plusButtonPressed = false;
    InitCallback(Services::Get().analytics != nullptr);
    time = 0;
    StartCoroutine(GetCurrentTime());
}

// The managers sit on the same object as this component. A lookup may find nothing, which is why
// the code below tests these pointers before using them.
void GameManager::GatherManagers() {
    gameBarManager = GetComponent<GameBarManager>();
    sceneManager = GetComponent<SceneManager>();
    soundManager = GetComponent<SoundManager>();
    gameBonusManager = GetComponent<GameBonusManager>();
    playerPrefsManager = GetComponent<PlayerPrefsManager>();
    particleManager = GetComponent<ParticleManager>();
    gameEventManager = GetComponent<GameEventManager>();
    scoreManager = GetComponent<ScoreManager>();
    pulseManager = GetComponent<PulseManager>();
    backgroundManager = GetComponent<BackgroundManager>();
    adManager = GetComponent<AdManager>();
    challengeManager = GetComponent<ChallengeManager>();
    tutorial = GetComponent<Tutorial>();
    spriteManager = GetComponent<SpriteManager>();
    wheelManager = GetComponent<WheelManager>();
    dailyBonusManager = GetComponent<DailyBonusManager>();
    statisticsManager = GetComponent<StatisticsManager>();
    notificationManager = GetComponent<NotificationManager>();
    remoteConfigManager = GetComponent<RemoteConfigManager>();
    loadingScreen = GetComponent<LoadingScreen>();
    barDragScript = GetComponent<BarDragScript>();
    atp = GetComponent<AnimatedTextPlayer>();
    if (atp) atp->Fetch();
}

// Relies on GatherManagers having run: a pointer that is still null skips its start-up without any
// message.
void GameManager::StartServices() {
    if (playerPrefsManager) playerPrefsManager->Init();
    if (adManager) adManager->Initialize();
    Backgrounds::Init(world());
    if (gameBarManager) gameBarManager->InitOutlines();
    if (statisticsManager) statisticsManager->Init();
    if (remoteConfigManager) remoteConfigManager->Init();
    if (notificationManager) notificationManager->Init();
}

// The analytics service of this game needs no start-up of its own: it is ready once installed.
void GameManager::InitCallback(bool initialised) {
    if (!initialised) engine::Log::Warning("Failed to Initialize the analytics service");
}

void GameManager::OnEnable() {
    // A copy about to be destroyed must not react to scene loads, and a filled list means the
    // handlers are already registered. Without the second test, enabling twice would run every
    // load handler twice.
    if (IsCopy() || !sceneHandlers.empty()) return;
    engine::Ref<GameManager> self(this);
    using Handler = void (GameManager::*)(const std::string&);
    // Each handler is called for every scene and returns at once unless the name is its own. The
    // reference, not a bare pointer, is captured, so a call that comes after the controller is
    // gone does nothing.
    for (Handler h : {&GameManager::OnLoadGameScene, &GameManager::OnLoadShopScene,
                      &GameManager::OnLoadShopSceneBackground, &GameManager::OnLoadChallengeScene}) {
        sceneHandlers.push_back(world().AddSceneLoadedHandler([self, h](const std::string& scene) {
            if (GameManager* gm = self.get()) (gm->*h)(scene);
        }));
    }
}

void GameManager::OnDisable() {
    for (int id : sceneHandlers) world().RemoveSceneLoadedHandler(id);
    // The empty list is what lets the next OnEnable register the handlers again.
    sceneHandlers.clear();
}

void GameManager::Update() {
    if (IsCopy()) return;
    // The HTTP client runs its callbacks here, on the main thread, once per frame.
    if (auto* http = Services::Get().http) http->Poll();
}

// ---------------------------------------------------------------- scene loads

void GameManager::OnLoadGameScene(const std::string& scene) {
    if (scene != "GameScene") return;
    engine::World& w = world();
    if (sceneManager) sceneManager->switching = false;
    inShop = false;

    gameCanvas = w.FindWithTag(tags::gameCanvas, true);
    uiCanvas = w.FindWithTag(tags::uiCanvas, true);
    endCanvas = w.FindWithTag(tags::endCanvas, true);
    pauseCanvas = w.Find(names::PauseCanvas, true);
    wheelCanvas = w.Find(names::WheelCanvas, true);
    balls.clear();

    // The walls of the first load persist; a later load's walls remove themselves, so the tags
    // find the same four objects every time.
    auto wall = [&w](const char* tag) {
        engine::GameObject* object = w.FindWithTag(tag, true);
        if (object) w.DontDestroyOnLoad(*object);
        return lookup::ComponentOf<GameBar>(object);
    };
    GameBar* top = wall(tags::barTop);
    GameBar* bottom = wall(tags::barBottom);
    GameBar* left = wall(tags::barLeft);
    GameBar* right = wall(tags::barRight);
    if (gameBarManager) gameBarManager->BindBars(top, bottom, left, right);
    for (const char* tag : {tags::barLeft, tags::barTop, tags::barRight, tags::barBottom}) BarScaler::Init(w, tag);
    if (gameBarManager) gameBarManager->InitRect();

    BindFade();
    if (tutorial) tutorial->Init();
    if (challengeManager) challengeManager->InitObjects();

    BindButton(names::PlayButton, [this] { StartGame(); });
    BindButton(names::ShopButton, [this] { if (sceneManager) sceneManager->SwitchToShopScene(); });
    BindButton(names::BackgroundButton, [this] { if (sceneManager) sceneManager->SwitchToShopBackgroundScene(); });
    BindButton(names::ChallengeButton, [this] { if (sceneManager) sceneManager->SwitchToChallengeScene(); });
    BindButton(names::BackButton, [this] { ToMainMenu(); });
    BindButton(names::ReplayButton, [this] { RestartGame(); });
    BindButton(names::PauseButton, [this] { TogglePause(); });
    BindButton(names::ResumeButton, [this] { TogglePause(); });
    BindButton(names::ShareButton, [this] { ShareScore(); });

    ApplyMute();
    LoadCornerBoxes();
    if (ballMultipliers.empty() && playerPrefsManager) ballMultipliers = playerPrefsManager->GetBallMultipliers();
    if (loadingScreen) loadingScreen->Init();
    plusButton = lookup::ComponentOf<PlusButton>(w.Find(names::MainMenuExclamation, true));
    if (plusButton) plusButton->Init();
    InitGame(false);
}

void GameManager::OnLoadShopScene(const std::string& scene) {
    if (scene != "ShopScene") return;
    if (sceneManager) sceneManager->switching = false;
    BindButton(names::ExitButton, [this] { if (sceneManager) sceneManager->SwitchToGameScene(); });
    UpdateCoins();
    LoadBallMultipliers();
    if (!plusButtonPressed) return;
    plusButtonPressed = false;
    ScrollToObject(world().Find(names::ShopText));
    // The menu's badge went with the menu's scene: the offer's own rule says whether it is ready.
    const bool offerReady = TimeReady() && playerPrefsManager &&
                            ShopAd::Available(playerPrefsManager->GetLastShopAdTime(), GetTime());
    if (!offerReady) return;
    engine::Ref<engine::Image> background = lookup::ComponentOf<engine::Image>(world().Find(names::ShopItemWatchAd_Background, true));
    engine::Ref<SoundManager> sound = soundManager;
    StartCoroutine(Animations::Pulse(background, 1, 0.3f, 0.5f, 3, nullptr, [sound] {
        if (sound) sound->PlayBuySound();
    }));
}

void GameManager::OnLoadShopSceneBackground(const std::string& scene) {
    if (scene != "ShopSceneBackground") return;
    if (sceneManager) sceneManager->switching = false;
    inShop = true;
    UpdateCoins();
    for (const char* tag : {tags::barLeft, tags::barTop, tags::barRight, tags::barBottom}) BarScaler::Init(world(), tag);
    if (gameBarManager) gameBarManager->Show();
    switcher = lookup::ComponentOf<BackgroundSwitcher>(world().Find(names::BackgroundCanvas, true));
    BindFade();
}

void GameManager::OnLoadChallengeScene(const std::string& scene) {
    if (scene != "ChallengeScene") return;
    if (sceneManager) sceneManager->switching = false;
    UpdateCoins();
}

void GameManager::BindButton(const char* name, std::function<void()> action) {
    auto* button = lookup::ComponentOf<engine::Button>(world().Find(name, true));
    if (!button) {
        // A scene without one of its buttons still plays; the log says which press does nothing.
        engine::Log::Warning(world().activeScene() + " has no button " + name + ": pressing it does nothing");
        return;
    }

    // The listener outlives nothing: the button belongs to the scene, the controller to the run.
    engine::Ref<GameManager> self(this);
    button->AddListener([self, action = std::move(action)] {
        if (self) action();
    });
}

void GameManager::BindFade() {
    fadeCanvas = world().Find(names::FadeCanvas, true);
    engine::GameObject* canvas = fadeCanvas.get();
    fade = canvas && canvas->transform.childCount() > 0
               ? canvas->transform.GetChild(0)->gameObject().GetComponent<ImageFade>()
               : nullptr;
    if (fade) fade->Init();
    Ui::SetShown(fadeCanvas, false);
}

void GameManager::ApplyMute() {
    world().audio().SetListenerVolume(isMuted ? 0.0f : 1.0f);
    auto* image = lookup::ComponentOf<engine::Image>(world().Find(names::SoundButton, true));
    if (image && spriteManager) image->sprite = isMuted ? spriteManager->sound_off : spriteManager->sound_on;
}

// ---------------------------------------------------------------- the main menu

void GameManager::InitGame(bool respawn) {
    gameStarted = false;
    gameOver = false;
    levelLoading = true;
    paused = false;
    if (gameEventManager) gameEventManager->Init();

    Ui::SetShown(gameCanvas, false);
    ShowMenu();
    Ui::SetShown(endCanvas, false);
    Ui::SetShown(pauseCanvas, false);
    Ui::SetShown(wheelCanvas, false);

    if (gameBonusManager) {
        gameBonusManager->Init();
        gameBonusManager->OnLoad();
    }
    if (wheelManager) wheelManager->InitMainMenu();
    if (dailyBonusManager) dailyBonusManager->InitMainMenu();
    if (challengeManager) challengeManager->Init();
    UpdateChallengeBadge();

    if (soundManager) soundManager->Init();
    if (pulseManager) pulseManager->Init();
    if (backgroundManager) {
        backgroundManager->Init();
        backgroundManager->UpdateBackground();
    }
    if (gameBarManager) {
        gameBarManager->ResetPosition();
        gameBarManager->Hide();
    }
    if (gameEventManager) gameEventManager->ShowEventCanvas(false);
    if (challengeManager) challengeManager->GameStarted();
    if (auto* effect = lookup::ComponentOf<MainMenuDiamondEffect>(world().Find(names::MainMenuDiamondEffect_ParticleSystem, true)))
        effect->Init();
    levelLoading = false;
    if (!respawn) UpdateCoins();

    if (!ballObject) ballObject = world().Find(names::Ball, true);
    if (auto* ball = lookup::ComponentOf<BallScript>(ballObject.get())) ball->InitMainMenu();
}

void GameManager::UpdateChallengeBadge() {
    if (!challengeButtonCircle) challengeButtonCircle = world().Find(names::ChallengeButtonCircle, true);
    if (!challengeButtonCircleText)
        challengeButtonCircleText = lookup::ComponentOf<engine::Text>(world().Find(names::ChallengeButtonCircleText, true));
    const int n = challengeManager ? challengeManager->GetUnrewardedChallengeCount() : 0;
    Ui::SetShown(challengeButtonCircle, n > 0);
    if (n > 0 && challengeButtonCircleText) challengeButtonCircleText->text = std::to_string(n);
}

// ---------------------------------------------------------------- a game

void GameManager::StartGame() {
    Ui::SetShown(uiCanvas, false);
    if (!HasPlayedBefore()) {
        StartTutorial();  // the tutorial calls StartGame again when it ends or is skipped
        return;
    }
    Ui::SetShown(gameCanvas, true);
    gameStarted = true;
    gameOver = false;
    if (auto* records = GetComponent<PlayRecords>()) records->OnGameStarted();
    if (auto* ball = lookup::ComponentOf<BallScript>(ballObject.get())) ball->InitGame(false, false);
    if (gameBarManager) {
        gameBarManager->Show();
        gameBarManager->ShowOutline();
    }
    if (gameEventManager) gameEventManager->ShowEventCanvas(true);
    PlayFadeEffect();
    if (statisticsManager) statisticsManager->StartedGameEvent();
}

void GameManager::StartTutorial() {
    if (tutorial) tutorial->StartTutorial();
}

bool GameManager::HasPlayedBefore() { return playerPrefsManager && playerPrefsManager->HasPlayedBefore(); }

void GameManager::SetGameOver() {
    if (gameOver) return;  // one result per game, however often the end is reported
    gameStarted = false;   // nothing plays behind the result: no drag, no ball, no event
    Ui::SetShown(gameCanvas, false);
    // The game's whole result is one commit: the payout with the high score, the challenge
    // progress and every counter the end moves, or none of them.
    platform::SettingsStore::Transaction result(Services::Get().store);
    if (statisticsManager && scoreManager) statisticsManager->TrackLevel(scoreManager->scoreInt);
    PostAd();
}

void GameManager::PostAd() {
    platform::SettingsStore::Transaction result(Services::Get().store);
    Ui::SetShown(endCanvas, true);
    gameOver = true;
    const int score = scoreManager ? scoreManager->scoreInt : 0;
    if (scoreManager) scoreManager->UpdateHighscore(score);
    // The game reached its end: what it counted towards the challenges is kept.
    if (challengeManager) challengeManager->GameEnded();
    EndRecords();
    Sound().PlayGameOverSound();
    if (statisticsManager) statisticsManager->EndedGameEvent(score);
}

void GameManager::ToMainMenu() {
    InitGame(false);  // the ball stays and becomes the menu ball
    PlayFadeEffect();
}

// The records count a game once, at its end: the game-over screen, or leaving it from the pause
// screen (a game already over finds nothing left to count).
void GameManager::EndRecords() {
    if (auto* records = GetComponent<PlayRecords>()) records->OnGameEnded(scoreManager ? scoreManager->levelInt : 1);
}

void GameManager::ReplaceBall() {
    EndRecords();
    for (auto& ball : balls)
        if (BallScript* b = ball.get()) world().Destroy(&b->gameObject());
    balls.clear();
    engine::GameObject* fresh = world().Instantiate("Ball");
    if (fresh) {
        fresh->name = "Ball";
        fresh->transform.SetParent(nullptr);
    }
    ballObject = fresh;
    if (gameEventManager) {
        gameEventManager->RemoveEventBox(true);
        gameEventManager->EndEvent();
    }
    if (gameBonusManager) gameBonusManager->OnGameEnd();
}

void GameManager::BackToMainMenu() {
    // The ball is replaced first because InitGame puts whatever ballObject names into its menu
    // state; the other order would prepare a ball that is about to be destroyed.
    ReplaceBall();
    InitGame(false);
    PlayFadeEffect();
}

void GameManager::RestartGame() {
    ReplaceBall();
    InitGame(true);  // the menu's diamond counter is not redrawn on the way into the next game
    StartGame();
}

// ---------------------------------------------------------------- pause

void GameManager::TogglePause(bool userAction) {
    engine::Time& clock = world().time;
    if (!paused) {
        gameStarted = false;
        Ui::SetShown(pauseCanvas, true);
        Ui::SetShown(gameCanvas, false);
        paused = true;
        if (gameEventManager) gameEventManager->SetPaused(true);
        timeScale = clock.timeScale;
        clock.timeScale = 0;
        return;
    }
    clock.timeScale = timeScale;
    Ui::SetShown(pauseCanvas, false);
    if (!userAction) {
        Unpause();
        return;
    }
    // The countdown runs on the restored clock, so its steps are seconds of game time.
    PulseManager::CountdownThen(pulseManager, 3, *this, &GameManager::Unpause);
}

void GameManager::Unpause() {
    Ui::SetShown(gameCanvas, true);
    paused = false;
    gameStarted = true;
    if (gameEventManager) gameEventManager->SetPaused(false);
}

void GameManager::OnApplicationPause(bool pause) {
    // The work below is for the return to the foreground; going to the background needs nothing
    // here.
    if (pause || IsCopy()) return;
    if (notificationManager && notificationManager->authorizationRunning) {
        notificationManager->authorizationRunning = false;  // back from the permission prompt
        return;
    }
    // Withdraws the old time until a new one has been fetched, so timed offers cannot be judged by
    // a value from before the break.
    time = 0;
    StartCoroutine(GetCurrentTime());
    // The timed buttons are rebuilt here just when the menu is showing. If the wheel or the daily
    // bonus is open, EndWheel or EndDailyBonus does it on closing.
    if (!uiCanvas || !uiCanvas->activeSelf()) return;
    RebuildTimedButtons();
}

// ---------------------------------------------------------------- sharing

std::string GameManager::ShareText(int score, const std::string& storeLink) {
    // For a score of 42 the first line reads "Can you beat my 42 points?" and the store link
    // follows on a line of its own.
    return "Can you beat my " + std::to_string(score) + " points?\n" + storeLink;
}

void GameManager::ShareScore() {
    if (statisticsManager) statisticsManager->Shared();
    const Services& services = Services::Get();
    if (!services.share) {
        Sound().PlayErrorSound();
        ShowGameOverMessage("Sharing is not available", engine::Color::Hex(0xFF3B3B));
        return;
    }
    const std::string link = services.settings ? services.settings->storeLink : std::string();
    services.share->Share(SHARE_TITLE, SHARE_TITLE, ShareText(scoreManager ? scoreManager->scoreInt : 0, link));
    ShowGameOverMessage("Copied to clipboard!", engine::Color::White());
}

// The message rises from just above the game-over buttons, clear of the screen's edges.
void GameManager::ShowGameOverMessage(const std::string& text, engine::Color color) {
    if (!atp) return;
    engine::GameObject* area = world().Find(names::GameOverCanvas_SafeArea);
    engine::GameObject* replay = world().Find(names::ReplayButton);
    auto* rect = replay ? replay->GetComponent<engine::RectTransform>() : nullptr;
    if (!area || !rect) return;
    const engine::Rect r = rect->screenRect;
    atp->Play(text, engine::Vec3{r.center().x, r.yMax()}, area, 8, color);
}

// ---------------------------------------------------------------- presentation

void GameManager::PlayFadeEffect() {
    Ui::SetShown(fadeCanvas, true);
    if (fade) fade->Fade();
}

// Differs from GrowButton just in the target value, 0.8 against 1.0. The button is passed as a
// reference because it may go with its scene while the controller's coroutine is still running.
void GameManager::ShrinkButton(engine::GameObject* button) {
    StartCoroutine(Animations::ButtonAnimation(engine::Ref<engine::GameObject>(button), 0.8f));
}

void GameManager::GrowButton(engine::GameObject* button) {
    StartCoroutine(Animations::ButtonAnimation(engine::Ref<engine::GameObject>(button), 1.0f));
}

// A desktop window has no status bar to style.
void GameManager::SetStatusBar() {}

void GameManager::ScrollToObject(engine::GameObject* target) {
    auto* scroller = lookup::ComponentOf<Scroller>(world().Find(names::ScrollView));
    if (scroller && target) scroller->ScrollTo(target);
}

// ---------------------------------------------------------------- daily bonus and wheel

void GameManager::ShowDailyBonus() {
    if (!dailyBonusManager || !dailyBonusManager->CanOpen()) return;  // the menu stays as it is
    // The menu stays on screen under the opening tiles for a second, but takes no more presses:
    // a second screen, or a game, must not open over this one.
    SetMenuPressable(false);
    menuHide.Stop();
    menuHide = StartCoroutine(SetMainMenuInactive());
    Ui::SetShown(ballObject, false);
    if (dailyBonusManager) dailyBonusManager->Init();
}

engine::Routine GameManager::SetMainMenuInactive() {
    co_await engine::WaitForSeconds(1);
    // Only under a bonus screen still open: a menu shown again since stays.
    if (dailyBonusManager && dailyBonusManager->ScreenOpen()) Ui::SetShown(uiCanvas, false);
}

void GameManager::SetMenuPressable(bool pressable) {
    engine::GameObject* menu = uiCanvas.get();
    if (!menu) return;
    auto* group = menu->GetComponent<engine::CanvasGroup>();
    if (!group && pressable) return;
    if (!group) group = &menu->AddComponent<engine::CanvasGroup>();
    group->interactable = pressable;
}

void GameManager::ShowMenu() {
    menuHide.Stop();
    Ui::SetShown(uiCanvas, true);
    SetMenuPressable(true);
}

void GameManager::RecoverMenu() {
    engine::Log::Warning("nothing was on the screen: back to the main menu");
    Ui::SetShown(ballObject, true);
    InitGame(false);
    PlayFadeEffect();
}

void GameManager::ShowWheel() {
    if (!wheelManager || !wheelManager->CanOpen()) return;  // the menu stays as it is
    SetMenuPressable(false);
    Ui::SetShown(uiCanvas, false);
    Ui::SetShown(wheelCanvas, true);
    Ui::SetShown(ballObject, false);
    if (wheelManager) wheelManager->Init();
}

void GameManager::EndWheel() {
    Ui::SetShown(wheelCanvas, false);
    BackFromRewardScreen();
}

void GameManager::EndDailyBonus() { BackFromRewardScreen(); }

void GameManager::BackFromRewardScreen() {
    ShowMenu();
    Ui::SetShown(ballObject, true);
    UpdateCoins();
    RebuildTimedButtons();
    if (plusButton) plusButton->Init();
}

// Both buttons, whichever screen closed: a return from the background while that screen was up
// skipped the rebuild, and the other button may still be pressable on a clock that is not ready.
// The buttons only: a screen still open stays open.
void GameManager::RebuildTimedButtons() {
    if (wheelManager) wheelManager->InitMainMenu();
    if (dailyBonusManager) dailyBonusManager->RefreshMenuButton();
}

// ---------------------------------------------------------------- walls and levels

void GameManager::LoadCornerBoxes() {
    static constexpr const char* CORNERS[] = {"TopRightCorner", "TopLeftCorner", "BottomRightCorner", "BottomLeftCorner"};
    for (size_t i = 0; i < corners.size(); ++i) corners[i] = lookup::ComponentOf<CornerBox>(world().Find(CORNERS[i], true));
}

const std::string& GameManager::GetCorner(float x, float y) {
    static const std::string none;
    if (!gameStarted) return none;
    // The first box that contains the point wins, in the order of the name list. The result refers
    // to the box's own name, or to the static empty string, so callers should copy it if they keep
    // it beyond the box's life.
    for (const engine::Ref<CornerBox>& corner : corners)
        if (CornerBox* box = corner.get(); box && box->Contains(x, y)) return box->gameObject().name;
    return none;
}

void GameManager::LevelChanged() {
    levelLoading = true;
    // Also sets the hit counts to 0. Without that, the total that ended this level would end the
    // next one at its first hit.
    if (gameBarManager) gameBarManager->ResetPosition();
    // Faster balls from the centre, keeping their direction; the cap holds for this step up only.
    for (const engine::Ref<BallScript>& ref : balls) {
        BallScript* ball = ref.get();
        if (!ball) continue;
        ball->speed = std::clamp(ball->speed + ballSpeedStep, 0.0f, BallScript::LEVEL_SPEED_CAP);
        ball->PlaceAtCentre();
    }
    if (scoreManager) scoreManager->IncreaseLevel();
    PlayFadeEffect();
    // Comes after IncreaseLevel, so the feedback is given the level just reached and not the one
    // completed.
    if (auto* feedback = GetComponent<PlayFeedback>()) feedback->OnLevelUp(scoreManager ? scoreManager->levelInt : 1);
    levelLoading = false;
}

float GameManager::GetCurrentBallShouldSpeed() {
    const int level = scoreManager ? scoreManager->levelInt : 1;
    // The base speed plus one step for each level beyond the first: level 1 gives GAME_SPEED,
    // level 4 gives GAME_SPEED and three steps. Unlike LevelChanged, this applies no cap.
    return ballSpeedStep * static_cast<float>(level - 1) + BallScript::GAME_SPEED;
}

// ---------------------------------------------------------------- diamonds

void GameManager::UpdateCoins() {
    if (!playerPrefsManager) return;
    const std::vector<engine::GameObject*> counters = world().FindGameObjectsWithTag(tags::coinsAmount, true);
    if (counters.empty()) return;
    for (engine::GameObject* counter : counters)
        if (auto* label = counter->GetComponent<engine::Text>()) label->text = std::to_string(playerPrefsManager->coins);
    CheckDiamonds();
}

void GameManager::CheckDiamonds() {
    if (!playerPrefsManager) return;
    const int last = playerPrefsManager->GetLastCoins();
    const int diamonds = playerPrefsManager->coins;
    const bool onMenu = uiCanvas && uiCanvas->activeInHierarchy();
    // A stored 50 and a current 65 on the menu play a gain of 15. A stored -1 counts as no earlier
    // value, and a lower current count means diamonds were spent; both are stored without an
    // effect.
    if (last != -1 && last < diamonds && onMenu) {
        PlayDiamondsEffect(diamonds - last);
        return;
    }
    // Outside the menu nothing is stored, so diamonds earned there are celebrated on the menu.
    if (onMenu) playerPrefsManager->SetLastCoins(diamonds);
}

void GameManager::PlayDiamondsEffect(int diamondsGained) {
    if (!playerPrefsManager) return;
    const int diamonds = playerPrefsManager->coins;
    auto* effect = lookup::ComponentOf<MainMenuDiamondEffect>(world().Find(names::MainMenuDiamondEffect_ParticleSystem, true));
    auto* label = lookup::ComponentOf<engine::Text>(world().Find(names::CoinsAmount, true));
    if (label) label->text = std::to_string(diamonds - diamondsGained);
    playerPrefsManager->SetLastCoins(diamonds);
    if (effect)
        effect->StartEffect(diamondsGained, diamonds, label);
    else if (label)
        label->text = std::to_string(diamonds);  // no effect to carry them: the total at once
}

void GameManager::LoadBallMultipliers() {
    engine::GameObject* content = world().Find(names::Content, true);
    if (!content) return;
    std::vector<std::pair<int, double>> items;
    for (engine::Transform* child : content->transform.children()) {
        const engine::GameObject& item = child->gameObject();
        if (item.name.rfind("BALL", 0) != 0) continue;
        const auto* ball = item.GetComponent<NonConsumableBase>();
        items.emplace_back(NonConsumableBase::IdFromName(item.name), ball ? ball->multiplier : 0.0);
    }
    // k items and two more: the standard ball's entry and the 0 that ends the stored list.
    ballMultipliers.assign(items.size() + 2, 0.0);
    for (const auto& [id, multiplier] : items)
        if (id > 0 && static_cast<size_t>(id) < ballMultipliers.size()) ballMultipliers[static_cast<size_t>(id)] = multiplier;
    ballMultipliers[0] = 1.0;
    if (playerPrefsManager) playerPrefsManager->SetBallMultipliers(ballMultipliers);
}

// Automated test devices send no analytics. The desktop has no system setting that marks one, so
// a test rig says so with the environment variable QUORVANE_TEST_LAB set to "1" or "true" (or the
// boot sets the services' flag).
bool GameManager::IsTestLab() {
    if (Services::Get().isTestLab) return true;
    const char* flag = std::getenv("QUORVANE_TEST_LAB");
    if (!flag) return false;
    const std::string value = flag;
    // The comparison is exact, so "TRUE" or "yes" count as not set. The services' flag is asked
    // first and needs no variable.
    return value == "1" || value == "true";
}

// ---------------------------------------------------------------- trusted clock

engine::Routine GameManager::GetCurrentTime() {
    auto fetcher = std::make_shared<TimeFetcher>();
    engine::RoutineHandle fetch = StartCoroutine(fetcher->FetchTime());
    while (fetcher->time == 0) {
        if (!fetch) co_return;  // no network, or an answer whose date could not be read
        co_await engine::WaitForNextFrame();
    }
    time = fetcher->time;
    lastTrusted = time;
    lastTrustedAt = world().time.unscaledTime;
}

bool GameManager::TimeReady() const { return time != 0; }

int64_t GameManager::GetTime() const {
    const float elapsed = static_cast<float>(world().time.time) - timeFetched;
    // The time is counted in ten-millionths of a second, so 2.5 elapsed seconds add 25,000,000.
    // Ask TimeReady first: with time at 0 the sum is no real date.
    return time + static_cast<int64_t>(elapsed * 10000000.0f);
}

}  // namespace game
