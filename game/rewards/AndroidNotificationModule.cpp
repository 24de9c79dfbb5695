/*
 * Turns the game's notification requests into calls on the phone's scheduler and hands a record of
 * what was sent to the NotificationManager. The scheduler knows a notification by an int and the
 * record by text, so SendNotification writes the number out and the cancel and status methods
 * parse it back. The service may be null, so methods that use it test it first.
 */
#include "game/rewards/AndroidNotificationModule.h"

#include <charconv>

#include "engine/Log.h"
#include "game/rewards/GameNotification.h"
#include "game/rewards/HttpDate.h"
#include "game/rewards/NotificationManager.h"
#include "platform/LocalNotifications.h"

namespace game {

namespace {

// Accepts only text that is a number from end to end: "12" gives 12, while "12a", an empty text or
// a number too large for int fails.
bool ParseId(const std::string& text, int& id) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void AndroidNotificationModule::RegisterChannel() {
    // Android 8 and later drop a notification whose channel was never created, so this has to run
    // before SendNotification, which uses the same CHANNEL_ID.
    if (!service_) return;
    service_->RegisterChannel(CHANNEL_ID, "Default Channel", platform::LocalNotifications::Importance::High,
                              "Game notifications");
}

void AndroidNotificationModule::CancelScheduledNotification(const std::string& id) {
    int number = 0;
    if (!service_ || !ParseId(id, number)) return;  // an absent id, or no service: nothing to withdraw
    service_->CancelScheduledNotification(number);
}

void AndroidNotificationModule::CancelDeliveredNotification(const std::string& id) {
    int number = 0;
    if (!service_ || !ParseId(id, number)) return;
    service_->CancelDisplayedNotification(number);
}

void AndroidNotificationModule::CancelAllDeliveredNotifications() {
    if (service_) service_->CancelAllDisplayedNotifications();
}

void AndroidNotificationModule::SendNotification(NotificationType type, int64_t time, const std::string& title,
                                                 const std::string& body) {
    if (type == NotificationType::NONE || !service_) return;
    platform::LocalNotifications::Notification n;
    n.title = title;
    n.text = body;
    n.fireTime = time;
    n.smallIcon = "smallicon";
    n.largeIcon = "largeicon";
    n.autoCancel = true;
    const int id = service_->SendNotification(n, CHANNEL_ID);
    engine::Log::Info("Scheduled notification for " + HttpDate::Format(time));
    // Recorded after the send because the id exists only once the service has returned it.
    manager_.SetNotification(GameNotification{std::to_string(id), type, time});
}

bool AndroidNotificationModule::IsDelivered(const std::string& id) {
    int number = 0;
    if (!service_ || !ParseId(id, number)) return true;
    return service_->CheckScheduledNotificationStatus(number) != platform::LocalNotifications::Status::Scheduled;
}

bool AndroidNotificationModule::IsScheduled(const std::string& id) {
    int number = 0;
    // Not the opposite of IsDelivered: a missing service, an unreadable id or the status
    // Unavailable makes both return true.
    if (!service_ || !ParseId(id, number)) return true;
    const auto status = service_->CheckScheduledNotificationStatus(number);
    return status == platform::LocalNotifications::Status::Scheduled ||
           status == platform::LocalNotifications::Status::Unavailable;
}

engine::Routine AndroidNotificationModule::RequestAuthorization() { co_return; }

}  // namespace game
