#include "game/progress/ChallengeManager.h"

namespace game {

void ChallengeManager::InitObjects() {}
void ChallengeManager::Init() {}
int ChallengeManager::GetUnrewardedChallengeCount() const { return 0; }
void ChallengeManager::GameStarted() {}
void ChallengeManager::HitGameBar(GameBarType /*type*/) {}
void ChallengeManager::NewHighscore(int /*score*/) {}
void ChallengeManager::HitEventBox() {}
void ChallengeManager::UsedHeart() {}
void ChallengeManager::UsedWatcher() {}

}  // namespace game
