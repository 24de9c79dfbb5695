#include "game/rewards/NotificationManager.h"

namespace game {

void NotificationManager::Init() {}

}  // namespace game
