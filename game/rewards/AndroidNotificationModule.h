// The notifications of a phone with channels: everything goes to the phone's own scheduler on the
// game's channel, and what it reports back is read conservatively (anything but "scheduled"
// counts as delivered, so a stale record is taken off rather than kept).
#pragma once
#include "game/rewards/INotificationModule.h"

namespace platform {
class LocalNotifications;
}

namespace game {

class NotificationManager;

class AndroidNotificationModule : public INotificationModule {
public:
    static constexpr const char* CHANNEL_ID = "quorvane_notification";

    // `service` none: the phone's notifications are not available.
    AndroidNotificationModule(NotificationManager& manager, platform::LocalNotifications* service)
        : manager_(manager), service_(service) {}

    void RegisterChannel() override;
    void CancelScheduledNotification(const std::string& id) override;
    void CancelDeliveredNotification(const std::string& id) override;
    void CancelAllDeliveredNotifications() override;
    void SendNotification(NotificationType type, int64_t time, const std::string& title,
                          const std::string& body) override;
    bool IsDelivered(const std::string& id) override;
    bool IsScheduled(const std::string& id) override;
    engine::Routine RequestAuthorization() override;

private:
    NotificationManager& manager_;
    platform::LocalNotifications* service_;
};

}  // namespace game
