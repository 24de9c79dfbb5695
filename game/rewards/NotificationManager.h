// Local notifications that remind the player of ready rewards. For now it only carries the flag
// the game flow reads on the app's return; the notifications fill in the scheduling.
#pragma once
#include "engine/Component.h"

namespace game {

class NotificationManager : public engine::Component {
public:
    enum class NotificationType { NONE = 0, WHEEL = 1, DAILY_BONUS = 2, SHOP_AD = 3, REMINDER = 4 };

    bool notificationsOn = true;
    // The platform's permission prompt is up: the app's next return comes from it.
    bool authorizationRunning = false;

    void Init();
};

}  // namespace game
