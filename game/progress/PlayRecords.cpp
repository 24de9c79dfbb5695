#include "game/progress/PlayRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/events/GameEvent.h"
#include "game/events/GameEventManager.h"
#include "engine/GameObject.h"
#include "game/progress/ChallengeBase.h"
#include "game/progress/ChallengeManager.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

namespace {

const std::map<std::string, int>& EventStarts() {
    static const std::map<std::string, int> none;
    const GameManager* gm = GameManager::Instance.get();
    return gm && gm->gameEventManager ? gm->gameEventManager->StartsByKind() : none;
}

}  // namespace

PlayerPrefsManager* PlayRecords::Prefs() {
    const GameManager* gm = GameManager::Instance.get();
    return gm ? gm->playerPrefsManager : nullptr;
}

// Records only grow, and stop at the largest number the store keeps rather than wrap round.
void PlayRecords::Add(PlayerPrefsManager& prefs, std::string_view name, int64_t amount) {
    if (amount <= 0) return;
    const int64_t total = static_cast<int64_t>(prefs.GetRecord(name)) + amount;
    prefs.SetRecord(name, static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())));
}

void PlayRecords::OnGameStarted() {
    inProgress = true;
    seconds = 0;
    hits = 0;
    eventsAtStart = EventStarts();
}

void PlayRecords::OnWallHit() {
    if (inProgress) ++hits;
}

void PlayRecords::Update() {
    const GameManager* gm = GameManager::Instance.get();
    // Paused, the clock stands still; the revive offer and the resume countdown are not play.
    if (inProgress && gm && gm->gameStarted && !gm->paused) seconds += world().time.deltaTime;
}

void PlayRecords::OnGameEnded(int level) {
    if (!inProgress) return;
    inProgress = false;
    PlayerPrefsManager* prefs = Prefs();
    if (!prefs) return;
    // One commit with the rest of the game's end (it joins the result's own), or on its own when
    // the game is left from the pause screen: never a game counted without its time or hits.
    const auto unit = prefs->OneCommit();
    Add(*prefs, GAMES, 1);
    Add(*prefs, PLAY_SECONDS, std::llround(seconds));
    Add(*prefs, WALL_HITS, hits);
    if (level > prefs->GetRecord(BEST_LEVEL)) prefs->SetRecord(BEST_LEVEL, level);
    for (const auto& [kind, count] : EventStarts()) {
        const auto before = eventsAtStart.find(kind);
        Add(*prefs, EventName(kind), count - (before == eventsAtStart.end() ? 0 : before->second));
    }
}

void PlayRecords::AddDiamondsEarned(PlayerPrefsManager& prefs, int64_t amount) { Add(prefs, DIAMONDS, amount); }

void PlayRecords::OnDailyStreak(PlayerPrefsManager& prefs, int32_t streak) {
    if (streak > prefs.GetRecord(DAILY_STREAK)) prefs.SetRecord(DAILY_STREAK, streak);
}

PlayRecords::Totals PlayRecords::Read() {
    Totals t;
    PlayerPrefsManager* prefs = Prefs();
    if (!prefs) return t;
    t.bestScore = prefs->highScore;
    t.bestLevel = prefs->GetRecord(BEST_LEVEL);
    t.games = prefs->GetRecord(GAMES);
    t.playSeconds = prefs->GetRecord(PLAY_SECONDS);
    t.wallHits = prefs->GetRecord(WALL_HITS);
    t.diamonds = prefs->GetRecord(DIAMONDS);
    // A streak taken before records were kept still shows: the day last taken is a streak reached.
    const int32_t lastDay = prefs->GetLastDailyBonusTime() != 0 ? prefs->GetDailyBonusStreak() : 0;
    t.longestStreak = std::max(prefs->GetRecord(DAILY_STREAK), lastDay);
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->challengeManager)
        for (const ChallengeBase* challenge : gm->challengeManager->challenges) t.challenges += challenge->ActualLevel();
    // Every kind the game has, beginner games' smaller pool or not.
    if (gm)
        for (const GameEvent* event : gm->gameObject().GetComponents<GameEvent>()) {
            const std::string kind = event->GetName();
            t.events[kind] = prefs->GetRecord(EventName(kind));
        }
    return t;
}

}  // namespace game
