// The central controller: one persistent object carries it and every manager of the game. It starts
// the game, re-binds each scene's objects after a load, and drives a game from the menu to its end.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class AdManager;
class AnimatedTextPlayer;
class BackgroundManager;
class BackgroundSwitcher;
class BallScript;
class BarDragScript;
class ChallengeManager;
class CornerBox;
class DailyBonusManager;
class GameBarManager;
class GameBonusManager;
class GameEventManager;
class ImageFade;
class LoadingScreen;
class NotificationManager;
class ParticleManager;
class PlayerPrefsManager;
class PlusButton;
class PulseManager;
class RemoteConfigManager;
class SceneManager;
class ScoreManager;
class SoundManager;
class SpriteManager;
class StatisticsManager;
class Tutorial;
class WheelManager;

class GameManager : public engine::Component {
public:
    // ---- states of play ----
    bool gameStarted = false;   // a game is in play: the ball, the drag and the events act only then
    bool gameOver = false;      // the game-over screen has been reached for this game
    bool levelLoading = false;  // the arena is being re-laid (InitGame, LevelChanged); drags are ignored
    bool paused = false;        // paused, or the revive countdown runs
    bool inShop = false;        // the design shop with its preview arena is loaded
    bool isTutorial = false;    // the tutorial runs

    // ---- objects of the game scene, found again after every load ----
    engine::Ref<engine::GameObject> gameCanvas;   // tag "gameCanvas": score, level, pause
    engine::Ref<engine::GameObject> uiCanvas;     // tag "uiCanvas": the main menu
    engine::Ref<engine::GameObject> endCanvas;    // tag "endCanvas": the game-over screen
    engine::Ref<engine::GameObject> pauseCanvas;  // "PauseCanvas"
    engine::Ref<engine::GameObject> wheelCanvas;  // "WheelCanvas"
    engine::Ref<engine::GameObject> ballObject;   // the main ball, "Ball"
    std::vector<engine::Ref<BallScript>> balls;   // the balls in play; each adds itself

    // ---- managers: components of this object, gathered at start-up in this order ----
    // They live on this object, so they live exactly as long as the controller itself.
    GameBarManager* gameBarManager = nullptr;
    SceneManager* sceneManager = nullptr;
    SoundManager* soundManager = nullptr;
    GameBonusManager* gameBonusManager = nullptr;
    PlayerPrefsManager* playerPrefsManager = nullptr;
    ParticleManager* particleManager = nullptr;
    GameEventManager* gameEventManager = nullptr;
    ScoreManager* scoreManager = nullptr;
    PulseManager* pulseManager = nullptr;
    BackgroundManager* backgroundManager = nullptr;
    AdManager* adManager = nullptr;
    ChallengeManager* challengeManager = nullptr;
    Tutorial* tutorial = nullptr;
    SpriteManager* spriteManager = nullptr;
    WheelManager* wheelManager = nullptr;
    DailyBonusManager* dailyBonusManager = nullptr;
    StatisticsManager* statisticsManager = nullptr;
    NotificationManager* notificationManager = nullptr;
    RemoteConfigManager* remoteConfigManager = nullptr;
    LoadingScreen* loadingScreen = nullptr;
    BarDragScript* barDragScript = nullptr;
    AnimatedTextPlayer* atp = nullptr;

    engine::Ref<PlusButton> plusButton;        // on "MainMenuExclamation"
    engine::Ref<BackgroundSwitcher> switcher;  // on "BackgroundCanvas" of the design shop

    bool isMuted = false;                           // effects and music both switched off (stored); re-applied at every game-scene load
    std::vector<double> ballMultipliers;            // score multiplier per ball id
    engine::Ref<engine::GameObject> fadeCanvas;     // "FadeCanvas"
    const float ballSpeedStep = 0.015f;             // ball speed added per level
    std::array<engine::Ref<CornerBox>, 4> corners;  // the arena's corner areas

    // ---- trusted clock ----
    float timeFetched = 0;     // game clock (seconds) when the last answer arrived
    int64_t time = 0;          // trusted date in ticks as of `timeFetched`; 0: not ready
    int64_t lastTrusted = 0;   // the last date trusted in this run, kept while a new one is fetched
    double lastTrustedAt = 0;  // real seconds since start when it was

    bool plusButtonPressed = false;  // the shop was opened from the plus button

    static inline engine::Ref<GameManager> Instance;

    // ---- engine hooks ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;

    // ---- scene loads ----
    void OnLoadGameScene(const std::string& scene);
    void OnLoadShopScene(const std::string& scene);
    void OnLoadShopSceneBackground(const std::string& scene);
    void OnLoadChallengeScene(const std::string& scene);

    // ---- the life of a game ----
    void InitGame(bool respawn);
    void StartGame();
    void StartTutorial();
    bool HasPlayedBefore();
    void SetGameOver();
    void PostAd();
    void ToMainMenu();
    void BackToMainMenu();
    void RestartGame();
    void TogglePause(bool userAction = true);
    void Unpause();
    void ShareScore();

    // ---- presentation ----
    void PlayFadeEffect();
    // Applies `isMuted`: the app's overall volume and the picture of "SoundButton".
    void ApplyMute();
    void ShrinkButton(engine::GameObject* button);
    void GrowButton(engine::GameObject* button);
    void SetStatusBar();
    void ScrollToObject(engine::GameObject* target);

    // ---- daily bonus and wheel ----
    void ShowDailyBonus();
    void EndDailyBonus();
    void ShowWheel();
    void EndWheel();
    void RebuildTimedButtons();  // the wheel's and the daily bonus's menu buttons
    engine::Routine SetMainMenuInactive();
    // Whether the main menu's buttons take presses (none while a reward screen opens over it).
    void SetMenuPressable(bool pressable);
    // The menu shown and pressable again, its pending hide called off.
    void ShowMenu();
    // Nothing is on the screen (no menu, no screen, no game, no offer): the main menu again.
    void RecoverMenu();

    // ---- walls, levels, diamonds, designs, clock ----
    void LoadCornerBoxes();
    // The name of the corner box holding the point while a game runs, else empty; valid this frame.
    const std::string& GetCorner(float x, float y);
    void LevelChanged();
    float GetCurrentBallShouldSpeed();
    void UpdateCoins();
    void CheckDiamonds();
    void PlayDiamondsEffect(int diamondsGained);
    void LoadBallMultipliers();
    static bool IsTestLab();
    engine::Routine GetCurrentTime();
    bool TimeReady() const;
    int64_t GetTime() const;

    // The share text of the game-over screen for a score and the store page link.
    static std::string ShareText(int score, const std::string& storeLink);

private:
    void GatherManagers();
    void StartServices();
    void InitCallback(bool initialised);
    void BindButton(const char* name, std::function<void()> action);
    void BindFade();
    void UpdateChallengeBadge();
    void ReplaceBall();
    void EndRecords();
    // The way back from a reward screen: the menu, the ball, the diamonds and both timed buttons.
    void BackFromRewardScreen();
    void ShowGameOverMessage(const std::string& text, engine::Color color);
    bool IsCopy() const { return Instance.get() != this; }

    float timeScale = 0;  // the time scale saved when the game was paused
    engine::Ref<ImageFade> fade;
    engine::Ref<engine::GameObject> challengeButtonCircle;
    engine::Ref<engine::Text> challengeButtonCircleText;
    engine::RoutineHandle menuHide;  // the menu's hide under an opening bonus screen
    std::vector<int> sceneHandlers;  // ids of the scene-load handlers registered while enabled
};

}  // namespace game
