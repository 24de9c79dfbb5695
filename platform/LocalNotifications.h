// A phone's local notifications service: channels, notifications scheduled for a moment, their
// status, and cancelling them. A phone front end installs one; the desktop has its own module.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class LocalNotifications {
public:
    enum class Status { Scheduled,
                        Delivered,
                        Unknown,
                        Unavailable };
    enum class Importance { Low,
                            Default,
                            High };

    struct Notification {
        std::string title, text;
        int64_t fireTime = 0;  // ticks, UTC
        std::string smallIcon, largeIcon;
        bool autoCancel = true;  // taken off the tray when tapped
    };

    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const std::string& id, const std::string& name, Importance importance,
                                 const std::string& description) = 0;
    // Schedules the notification on a channel; returns the service's id for it.
    virtual int SendNotification(const Notification& notification, const std::string& channel) = 0;
    virtual void CancelDisplayedNotification(int id) = 0;
    virtual void CancelScheduledNotification(int id) = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual Status CheckScheduledNotificationStatus(int id) = 0;
};

}  // namespace platform
