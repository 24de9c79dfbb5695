// The record of one notification handed to the platform: the platform's id, the kind and the
// moment it fires. Kept in the player's data as "id;type;ticks" so that a later run can withdraw
// or replace it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rewards/NotificationType.h"

namespace game {

class GameNotification {
public:
    std::string id;  // the platform's integer id, in decimal
    NotificationType type = NotificationType::NONE;
    int64_t time = 0;  // fire time in ticks, UTC

    // "17;2;637134336000000000": id, the kind's number and the fire time's ticks.
    std::string Serialize() const;
    // The record in `s`; none for an empty text or one that is not a whole record (three fields,
    // a decimal id, a defined kind and a tick count that fits 64 bits).
    static std::optional<GameNotification> Deserialize(std::string_view s);

    // Whether the platform has shown it, or still holds it back; asks the game's notifications.
    bool IsDelivered() const;
    bool IsScheduled() const;
};

}  // namespace game
