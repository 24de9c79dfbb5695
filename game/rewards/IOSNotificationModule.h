// The notifications of an iPhone: not wired to the phone's notifications yet, so every call does
// nothing and nothing counts as shown or pending.
#pragma once
#include "game/rewards/INotificationModule.h"

namespace game {

class IOSNotificationModule : public INotificationModule {
public:
    void RegisterChannel() override {}
    void CancelScheduledNotification(const std::string&) override {}
    void CancelDeliveredNotification(const std::string&) override {}
    void CancelAllDeliveredNotifications() override {}
    void SendNotification(NotificationType, int64_t, const std::string&, const std::string&) override {}
    bool IsDelivered(const std::string&) override { return false; }
    bool IsScheduled(const std::string&) override { return false; }
    engine::Routine RequestAuthorization() override;
};

}  // namespace game
