// The one way in to the central controller and the managers it carries: a call site reaches any of
// them in one line, and what an absent one means is written here, once.
//
//     Sound().PlayButtonSound();
//     if (auto* prefs = Manager<PlayerPrefsManager>()) prefs->SetCoins(coins);
//
// Absent is a real state. There is no controller before the game scene's first load, after it is
// destroyed, and in tests that build a world without one; a test may also build a controller with
// only the managers it needs. So:
//   Controller()  the live controller, or nullptr.
//   Manager<M>()  the controller's manager of type M, or nullptr when either is absent: the caller
//                 skips the step that needed it (there is nothing to record, move or show).
//   Sound()       never absent: without a sound manager it is a silent one, because a missing
//                 click or jingle changes nothing the game does.
// Pointers are valid for the rest of the current frame; never keep one across frames.
#pragma once
#include "game/core/GameManager.h"

namespace game {

inline GameManager* Controller() { return GameManager::Instance.get(); }

namespace managers {
// The controller's field for each manager type, so Manager<M>() needs no lookup by type.
constexpr auto Slot(GameBarManager*) { return &GameManager::gameBarManager; }
constexpr auto Slot(SceneManager*) { return &GameManager::sceneManager; }
constexpr auto Slot(SoundManager*) { return &GameManager::soundManager; }
constexpr auto Slot(GameBonusManager*) { return &GameManager::gameBonusManager; }
constexpr auto Slot(PlayerPrefsManager*) { return &GameManager::playerPrefsManager; }
constexpr auto Slot(ParticleManager*) { return &GameManager::particleManager; }
constexpr auto Slot(GameEventManager*) { return &GameManager::gameEventManager; }
constexpr auto Slot(ScoreManager*) { return &GameManager::scoreManager; }
constexpr auto Slot(PulseManager*) { return &GameManager::pulseManager; }
constexpr auto Slot(BackgroundManager*) { return &GameManager::backgroundManager; }
constexpr auto Slot(AdManager*) { return &GameManager::adManager; }
constexpr auto Slot(ChallengeManager*) { return &GameManager::challengeManager; }
constexpr auto Slot(Tutorial*) { return &GameManager::tutorial; }
constexpr auto Slot(SpriteManager*) { return &GameManager::spriteManager; }
constexpr auto Slot(WheelManager*) { return &GameManager::wheelManager; }
constexpr auto Slot(DailyBonusManager*) { return &GameManager::dailyBonusManager; }
constexpr auto Slot(StatisticsManager*) { return &GameManager::statisticsManager; }
constexpr auto Slot(NotificationManager*) { return &GameManager::notificationManager; }
constexpr auto Slot(RemoteConfigManager*) { return &GameManager::remoteConfigManager; }
constexpr auto Slot(LoadingScreen*) { return &GameManager::loadingScreen; }
constexpr auto Slot(BarDragScript*) { return &GameManager::barDragScript; }
constexpr auto Slot(AnimatedTextPlayer*) { return &GameManager::atp; }
}  // namespace managers

template <class M>
M* Manager() {
    GameManager* gm = Controller();
    return gm ? gm->*managers::Slot(static_cast<M*>(nullptr)) : nullptr;
}

SoundManager& Sound();

}  // namespace game
