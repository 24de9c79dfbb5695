/*
 * Counts down a new player's beginner games and passes game events on to AnalyticsLog. Init comes
 * first: it ties the log to this component and settles the counter that TrackLevel then lowers and
 * writes back after a game. The event methods hold no state of their own and only forward their
 * arguments.
 */
#include "game/progress/StatisticsManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/services/AnalyticsLog.h"

namespace game {

PlayerPrefsManager* StatisticsManager::Prefs() const { return GetComponent<PlayerPrefsManager>(); }

void StatisticsManager::Init() {
    // Set before Bind, so anything reading the flag through the bound component finds its final
    // value.
    isDevelopment = world().developmentBuild || GameManager::IsTestLab();
    AnalyticsLog::Bind(this);
    PlayerPrefsManager* prefs = Prefs();
    if (!prefs) {
        engine::Log::Warning("statistics: no player data store beside them; the beginner games are not kept");
        playedBefore = false;
        skipGameCount = BEGINNER_GAMES;
        return;
    }
    playedBefore = prefs->HasPlayedBefore();
    if (playedBefore) {
        skipGameCount = prefs->GetSkipGameCount();
        return;
    }
    // Until the tutorial is done every start of the app hands out the beginner games again.
    skipGameCount = BEGINNER_GAMES;
    // Overwrites a lower count left by an earlier start, so both copies begin at 5.
    prefs->SetSkipGameCount(skipGameCount);
}

void StatisticsManager::TrackLevel(int /*score*/) {
    // Stops the count at zero: from 5, the fifth call stores 0 and a sixth changes and writes
    // nothing.
    if (skipGameCount <= 0) return;
    --skipGameCount;
    if (PlayerPrefsManager* prefs = Prefs()) prefs->SetSkipGameCount(skipGameCount);
}

void StatisticsManager::StartedGameEvent() { AnalyticsLog::LogGameStart(); }
void StatisticsManager::StartedTutorialEvent() { AnalyticsLog::LogTutorialStart(); }
void StatisticsManager::TutorialDoneEvent() { AnalyticsLog::LogTutorialDone(); }
void StatisticsManager::EndedGameEvent(int score) { AnalyticsLog::LogGameEnd(score); }
void StatisticsManager::DiamondsGainedEvent(int64_t amount, int64_t total) { AnalyticsLog::LogDiamondsGained(amount, total); }
void StatisticsManager::SpinnedWheel() { AnalyticsLog::LogSpinWheel(); }
void StatisticsManager::UsedDailyBonus(int streak) { AnalyticsLog::LogDailyBonus(streak); }
void StatisticsManager::Shared() { AnalyticsLog::LogShare(); }
void StatisticsManager::WatchedShopAd() { AnalyticsLog::LogShopAd(); }
void StatisticsManager::Revived() { AnalyticsLog::LogRevive(); }
void StatisticsManager::RevivedAd() { AnalyticsLog::LogReviveAd(); }

}  // namespace game
