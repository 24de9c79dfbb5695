// The game's side of a platform's local notifications: what the notifications manager asks of
// whichever platform the game runs on.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Routine.h"
#include "game/rewards/NotificationType.h"

namespace game {

class INotificationModule {
public:
    virtual ~INotificationModule() = default;

    virtual void RegisterChannel() = 0;                                   // declare the app's channel
    virtual void CancelScheduledNotification(const std::string& id) = 0;  // withdraw one not yet fired
    virtual void CancelDeliveredNotification(const std::string& id) = 0;  // take a fired one off the tray
    virtual void CancelAllDeliveredNotifications() = 0;                   // clear the app's tray
    // Schedules one notification and hands its record to the manager.
    virtual void SendNotification(NotificationType type, int64_t time, const std::string& title,
                                  const std::string& body) = 0;
    virtual bool IsDelivered(const std::string& id) = 0;
    virtual bool IsScheduled(const std::string& id) = 0;
    // Asks the player for permission where the platform wants that.
    virtual engine::Routine RequestAuthorization() = 0;

    // Called about once a second with the device's time in ticks: a platform that does not fire
    // notifications by itself shows those that fell due. Phones do it themselves.
    virtual void DeliverDue(int64_t /*now*/) {}
};

}  // namespace game
