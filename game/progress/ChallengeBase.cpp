/*
 * Keeps one challenge's working copy of its stored state and works out the reached level from it.
 * Init copies the goals and loads the counter and claim level, so it must run before the level
 * queries. Play then changes the counter in memory, and GameEnded writes it back.
 */
#include "game/progress/ChallengeBase.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/ChallengeTable.h"
#include "game/progress/PlayerPrefsManager.h"

namespace game {

PlayerPrefsManager* ChallengeBase::Prefs() const {
    // Challenges sit on the central object beside the store; the controller's is the fallback.
    if (auto* prefs = GetComponent<PlayerPrefsManager>()) return prefs;
    return Manager<PlayerPrefsManager>();
}

std::vector<int32_t> ChallengeBase::GetGoals() const { return kind->goals; }

std::vector<int32_t> ChallengeBase::GetRewards() const { return kind->rewards; }

std::string ChallengeBase::GetSprite() const { return kind->sprite; }

void ChallengeBase::Init() {
    goals = GetGoals();
    const std::vector<int32_t> rewards = GetRewards();
    maxLevel = static_cast<int32_t>(rewards.size()) - 1;
    PlayerPrefsManager* prefs = Prefs();
    if (!prefs) return;
    progress = prefs->GetChallengeProgress(challengeId);
    level = prefs->GetChallengeLevel(challengeId);
    // Written every time, so the stored tables always are the kind's tables.
    prefs->SetChallengeGoal(challengeId, goals);
    prefs->SetChallengeReward(challengeId, rewards);
    prefs->SetChallengeMaxLevel(challengeId, maxLevel);
}

void ChallengeBase::GameStarted() { startLevel = ActualLevel(); }

void ChallengeBase::GameEnded() { SetProgress(progress); }

void ChallengeBase::SetProgress(int32_t newProgress) {
    if (PlayerPrefsManager* prefs = Prefs()) prefs->SetChallengeProgress(challengeId, newProgress);
}

// Finds the first goal still ahead of the counter; its index is the number of goals reached. With
// goals 10, 100, 500, 1000, 5000, a counter of 100 gives 2, and 5000 gives maxLevel + 1 = 5.
int ChallengeBase::ActualLevel() const {
    const int levels = std::min(static_cast<int>(goals.size()), maxLevel + 1);
    for (int i = 0; i < levels; ++i)
        if (progress < goals[i]) return i;
    return maxLevel + 1;
}

bool ChallengeBase::Changed() const { return startLevel < ActualLevel(); }

bool ChallengeBase::IsClaimed() const {
    PlayerPrefsManager* prefs = Prefs();
    return prefs && prefs->IsChallengeRewardClaimed(challengeId, level);
}

// After the last claim the level stays at maxLevel, still below the reached level, so only the
// claimed flag ends the reward there.
bool ChallengeBase::IsUnrewarded() const { return level < ActualLevel() && !IsClaimed(); }

}  // namespace game
