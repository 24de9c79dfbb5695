// The notifications of the desktop game. The desktop has no scheduler of its own, so this module
// is one: every scheduled notification is kept in the player's data (so it survives a restart),
// shown through the desktop's notifications when it falls due while the game runs, or at the next
// start when it fell due while the game was closed. Without a desktop notification service the
// status queries answer true, as a phone's do when its service is unavailable.
#pragma once
#include <vector>

#include "game/rewards/INotificationModule.h"

namespace platform {
class DesktopNotifier;
class SettingsStore;
}  // namespace platform

namespace game {

class NotificationManager;

class DesktopNotificationModule : public INotificationModule {
public:
    static constexpr const char* QUEUE_KEY = "desktop_notifications";      // the kept notifications
    static constexpr const char* NEXT_ID_KEY = "desktop_notification_id";  // the next id to hand out

    // `store` none: nothing is kept; `notifier` none or unavailable: nothing is shown.
    DesktopNotificationModule(NotificationManager& manager, platform::SettingsStore* store,
                              platform::DesktopNotifier* notifier);

    void RegisterChannel() override {}  // the desktop has no channels
    void CancelScheduledNotification(const std::string& id) override;
    void CancelDeliveredNotification(const std::string& id) override;
    void CancelAllDeliveredNotifications() override;
    void SendNotification(NotificationType type, int64_t time, const std::string& title,
                          const std::string& body) override;
    bool IsDelivered(const std::string& id) override;
    bool IsScheduled(const std::string& id) override;
    engine::Routine RequestAuthorization() override;
    void DeliverDue(int64_t now) override;

    // One kept notification: "id;type;ticks;shown", shown being the desktop's id once it is on
    // the desktop (0 while it waits).
    struct Entry {
        int id = 0;
        NotificationType type = NotificationType::NONE;
        int64_t time = 0;
        uint32_t shown = 0;
    };
    const std::vector<Entry>& entries() const { return entries_; }

private:
    bool Available() const;
    Entry* Find(const std::string& id);
    void Remove(const std::string& id);
    void Load();
    void Save() const;

    NotificationManager& manager_;
    platform::SettingsStore* store_;
    platform::DesktopNotifier* notifier_;
    std::vector<Entry> entries_;
};

}  // namespace game
