/*
 * Gathers the enabled challenges of its own object and passes the game's events on to them. Init
 * has to come first, since the other calls walk the list it fills, then GameStarted, the events of
 * play and GameEnded. The results for the game-over screen are read from the same challenges
 * afterwards.
 */
#include "game/progress/ChallengeManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/progress/ChallengeBase.h"

namespace game {

void ChallengeManager::InitObjects() {
    engine::World& w = world();
    challengeBackground = w.Find(names::ChallengeBackgroundImage, true);
    engine::GameObject* image = w.Find(names::ChallengeImage, true);
    challengeImage = image ? image->GetComponent<engine::Image>() : nullptr;
    engine::GameObject* goal = w.Find(names::ChallengeGoal, true);
    challengeText = goal ? goal->GetComponent<engine::Text>() : nullptr;
    if (engine::GameObject* backdrop = challengeBackground.get()) backdrop->SetActive(false);
}

void ChallengeManager::Init() {
    // Init runs before each game, so without this the challenges would be listed again and count
    // each action twice.
    challenges.clear();
    for (ChallengeBase* ch : gameObject().GetComponents<ChallengeBase>()) {
        if (!ch->IsEnabled()) continue;  // a disabled challenge takes no part at all
        ch->Init();
        challenges.push_back(ch);
    }
}

int ChallengeManager::GetUnrewardedChallengeCount() const {
    int n = 0;
    for (const ChallengeBase* ch : challenges) n += ch->IsUnrewarded();
    return n;
}

void ChallengeManager::GameStarted() {
    ForEach([](ChallengeBase& ch) { ch.GameStarted(); });
}

void ChallengeManager::HitGameBar(GameBarType type) {
    ForEach([type](ChallengeBase& ch) { ch.HitGameBar(type); });
}

void ChallengeManager::NewHighscore(int score) {
    ForEach([score](ChallengeBase& ch) { ch.NewHighscore(score); });
}

void ChallengeManager::HitEventBox() {
    ForEach([](ChallengeBase& ch) { ch.HitEventBox(); });
}

void ChallengeManager::UsedHeart() {
    ForEach([](ChallengeBase& ch) { ch.UsedHeart(); });
}

void ChallengeManager::UsedWatcher() {
    ForEach([](ChallengeBase& ch) { ch.UsedWatcher(); });
}

void ChallengeManager::GameEnded() {
    ForEach([](ChallengeBase& ch) { ch.GameEnded(); });
}

// Compares against the level remembered by GameStarted, so it must be read before the next Init or
// GameStarted replaces that state.
std::vector<ChallengeBase*> ChallengeManager::GetNowDoneChallenges() const {
    std::vector<ChallengeBase*> done;
    for (ChallengeBase* ch : challenges)
        if (ch->Changed()) done.push_back(ch);
    return done;
}

int ChallengeManager::GetMaxGoal(const ChallengeBase& ch) const {
    const int reached = ch.ActualLevel();
    if (reached <= 0) {
        engine::Log::Error("Tried getting MaxGoal of Level 0, this is not allowed.");
        return 0;
    }
    const std::vector<int32_t> goals = ch.GetGoals();
    // The reached level counts goals, so the last one reached sits one index lower: a counter of
    // 120 against goals 10, 100, 500 gives level 2 and goals[1] = 100.
    return reached - 1 < static_cast<int>(goals.size()) ? goals[reached - 1] : 0;
}

}  // namespace game
