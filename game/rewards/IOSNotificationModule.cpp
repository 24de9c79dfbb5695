/*
 * Completes the permission request without asking the player for anything.
 */
#include "game/rewards/IOSNotificationModule.h"

namespace game {

engine::Routine IOSNotificationModule::RequestAuthorization() { co_return; }

}  // namespace game
