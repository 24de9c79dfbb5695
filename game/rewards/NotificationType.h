// The kinds of local notification, one pending notification at most per kind. The number is
// stored: it ends the record's key ("notification_2") and is the record's second field.
#pragma once

namespace game {

enum class NotificationType { NONE = 0,
                              WHEEL = 1,
                              DAILY_BONUS = 2,
                              SHOP_AD = 3,
                              REMINDER = 4 };

}  // namespace game
