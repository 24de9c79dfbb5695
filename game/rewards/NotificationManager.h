// Local notifications that remind the player of ready rewards and, three days after the last
// start, of the game itself. At most one notification per kind: its record is kept in the
// player's data, so a later run can withdraw or replace it. The platform is reached through a
// module: the desktop's own on this build.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/rewards/GameNotification.h"
#include "game/rewards/INotificationModule.h"
#include "game/rewards/NotificationType.h"
#include "game/rewards/Ticks.h"

namespace game {

class NotificationManager : public engine::Component {
public:
    using NotificationType = game::NotificationType;

    static constexpr int64_t REMINDER_DELAY = ticks::Days(3);

    std::vector<std::optional<GameNotification>> currentNotifications;  // this run's records; empty entries allowed
    bool iOSNotificationAsked = false;
    bool iOSNotificationGranted = false;
    bool notificationsOn = true;  // the player's switch
    // The platform's permission prompt is up: the app's next return comes from it.
    bool authorizationRunning = false;
    std::unique_ptr<INotificationModule> module;
    // The device's own time in ticks, UTC: the reminder and the due check use it, not the trusted
    // clock. Tests replace it.
    std::function<int64_t()> deviceClock = DeviceNow;

    void Init();
    // About once a second of real time, shows what fell due (on a platform that needs the game for it).
    void Update() override;

    void ScheduleNotification(NotificationType type, int64_t time);
    // The first record of that kind, or none; valid until the records change.
    const GameNotification* GetNotification(NotificationType type) const;
    bool IsDelivered(const std::string& id);
    bool IsScheduled(const std::string& id);
    void ResetNotification(NotificationType type);
    void SetNotification(const GameNotification& record);
    void CancelScheduledNotification(const GameNotification& record);
    void CancelDeliveredNotification(const GameNotification& record);
    // Title and body of a kind; none for NONE and any undefined kind.
    static const char* GetTitle(NotificationType type);
    static const char* GetDescription(NotificationType type);
    void SetNotificationModule();
    void PopulateList();
    engine::Routine ScheduleReminderNotification();

    static int64_t DeviceNow();

private:
    void Store(NotificationType type, const std::string& record);
    double nextDueCheck = 0;  // real time of the next due check
};

}  // namespace game
