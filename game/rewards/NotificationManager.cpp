/*
 * Schedules the game's local notifications through a platform module and remembers one record per
 * kind, in memory and in the player's data. Init reads the stored records, picks the module and
 * then renews the reminder, in that order because each step uses the one before.
 * ScheduleNotification supplies the texts and passes the request on; the module answers through
 * SetNotification, which withdraws the older record of that kind before keeping the new one.
 * Update gives the module a regular chance to show what is due.
 */
#include "game/rewards/NotificationManager.h"

#include <algorithm>
#include <chrono>

#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/rewards/AndroidNotificationModule.h"
#include "game/rewards/DesktopNotificationModule.h"
#include "game/rewards/IOSNotificationModule.h"
#include "game/services/Services.h"

namespace game {

namespace {

// That is 719162 days of 86400 seconds, at 10 million ticks a second.
constexpr int64_t UNIX_EPOCH_TICKS = 621355968000000000;  // 1970-01-01 in ticks since 0001-01-01
constexpr float DUE_CHECK_SECONDS = 1;

}  // namespace

int64_t NotificationManager::DeviceNow() {
    using namespace std::chrono;
    const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, ten to the microsecond: one second after the epoch since is 1000000, which
    // adds 10000000 ticks.
    return UNIX_EPOCH_TICKS + since * 10;
}

const char* NotificationManager::GetTitle(NotificationType type) {
    switch (type) {
        case NotificationType::WHEEL:
        case NotificationType::DAILY_BONUS:
        case NotificationType::SHOP_AD: return "Bonus ready!";
        case NotificationType::REMINDER: return "We miss you!";
        // Null marks a kind that has no text, and ScheduleNotification then sends nothing.
        default: return nullptr;
    }
}

const char* NotificationManager::GetDescription(NotificationType type) {
    switch (type) {
        case NotificationType::WHEEL: return "Your free spin is ready!";
        case NotificationType::DAILY_BONUS: return "Your daily bonus is ready!";
        case NotificationType::SHOP_AD: return "Your free diamonds are ready!";
        case NotificationType::REMINDER: return "Are you ready to play?";
        default: return nullptr;
    }
}

void NotificationManager::Init() {
    // Comes first so that the reminder left by the previous run is known when
    // ScheduleReminderNotification wants to withdraw it.
    PopulateList();
    if (PlayerPrefsManager* prefs = GetComponent<PlayerPrefsManager>()) {
        iOSNotificationAsked = prefs->HasIOSNotificationAsked();
        iOSNotificationGranted = prefs->IsIOSNotificationGranted();
        notificationsOn = prefs->IsNotificationsOn();
    }
    authorizationRunning = false;
    SetNotificationModule();
    // Started without waiting for its end, so the steps below do not depend on the player's
    // answer.
    StartCoroutine(module->RequestAuthorization());
    module->RegisterChannel();
    module->CancelAllDeliveredNotifications();  // the tray is cleared at every start
    StartCoroutine(ScheduleReminderNotification());
    nextDueCheck = 0;  // what fell due while the game was closed shows in the first frame
}

void NotificationManager::PopulateList() {
    currentNotifications.clear();
    PlayerPrefsManager* prefs = GetComponent<PlayerPrefsManager>();
    for (int t = static_cast<int>(NotificationType::WHEEL); t <= static_cast<int>(NotificationType::REMINDER); ++t) {
        const auto type = static_cast<NotificationType>(t);
        std::optional<GameNotification> record;
        if (prefs) record = GameNotification::Deserialize(prefs->GetNotification(type));
        // Left in, such a record would put two of one kind in the list, and GetNotification would
        // find only the first.
        if (record && record->type != type) record.reset();  // a record under another kind's key is none
        // Kinds without a record get an empty slot. Later resets erase and new records are
        // appended, so a position says nothing about the kind.
        currentNotifications.push_back(record);
    }
}

void NotificationManager::SetNotificationModule() {
    // A repeated Init replaces the module, and the one held before is destroyed.
    const Services& services = Services::Get();
#ifdef QV_IOS
    module = std::make_unique<IOSNotificationModule>();
#else
    if (services.phoneNotifications)
        module = std::make_unique<AndroidNotificationModule>(*this, services.phoneNotifications);
    else
        module = std::make_unique<DesktopNotificationModule>(*this, services.store, services.notifier);
#endif
}

void NotificationManager::Update() {
    const double now = world().time.unscaledTime;
    if (!module || now < nextDueCheck) return;
    // Counted from this frame, so missed checks are not made up: after a check at 10.0 and a stall
    // until 14.2, one check runs and the next is due at 15.2.
    nextDueCheck = now + DUE_CHECK_SECONDS;
    module->DeliverDue(deviceClock());
}

void NotificationManager::ScheduleNotification(NotificationType type, int64_t time) {
    // With notifications off the request is dropped, and a record already kept for the kind stays
    // as it is.
    if (!notificationsOn || !module) return;
    const char* title = GetTitle(type);
    const char* body = GetDescription(type);
    if (!title || !body) return;
    module->SendNotification(type, time, title, body);
}

// The result points into currentNotifications, so callers that go on to change the list have to
// copy it first.
const GameNotification* NotificationManager::GetNotification(NotificationType type) const {
    for (const auto& entry : currentNotifications)
        if (entry && entry->type == type) return &*entry;
    return nullptr;
}

bool NotificationManager::IsDelivered(const std::string& id) { return module && module->IsDelivered(id); }
bool NotificationManager::IsScheduled(const std::string& id) { return module && module->IsScheduled(id); }

void NotificationManager::Store(NotificationType type, const std::string& record) {
    PlayerPrefsManager* prefs = GetComponent<PlayerPrefsManager>();
    if (!prefs) return;
    // Empty text means removal; Serialize always writes its separators, so a real record cannot be
    // mistaken for it.
    if (record.empty())
        prefs->RemoveNotification(type);
    else
        prefs->SetNotification(type, record);
}

void NotificationManager::ResetNotification(NotificationType type) {
    // Empty slots are left in place; only filled ones of this kind go.
    std::erase_if(currentNotifications, [type](const auto& entry) { return entry && entry->type == type; });
    Store(type, "");
}

void NotificationManager::SetNotification(const GameNotification& record) {
    if (const GameNotification* found = GetNotification(record.type)) {
        const GameNotification old = *found;  // the cancels below change the list
        // Delivered is asked first because the desktop module without a notification service
        // answers true to both questions, and its delivered cancel drops the entry in either
        // state.
        if (IsDelivered(old.id))
            CancelDeliveredNotification(old);
        else if (IsScheduled(old.id))
            CancelScheduledNotification(old);
        else
            ResetNotification(old.type);
    }
    // Added after the cancels, since each of them ends in ResetNotification, which would erase the
    // new record of the same kind too.
    currentNotifications.push_back(record);
    Store(record.type, record.Serialize());
}

void NotificationManager::CancelScheduledNotification(const GameNotification& record) {
    if (module) module->CancelScheduledNotification(record.id);
    // Has to follow the module's cancel, which still needs the id: the reset erases the kind's
    // record from the list, and a reference into the list would then dangle.
    ResetNotification(record.type);
}

void NotificationManager::CancelDeliveredNotification(const GameNotification& record) {
    if (module) module->CancelDeliveredNotification(record.id);
    ResetNotification(record.type);
}

engine::Routine NotificationManager::ScheduleReminderNotification() {
    if (const GameNotification* reminder = GetNotification(NotificationType::REMINDER))
        CancelScheduledNotification(GameNotification(*reminder));
    // The delay runs anew from each start, so a player who returns before it is over pushes the
    // reminder back. With notifications off the old one is withdrawn and none replaces it.
    ScheduleNotification(NotificationType::REMINDER, deviceClock() + REMINDER_DELAY);
    co_return;
}

// The record asks the manager of the running game, which knows the platform.
bool GameNotification::IsDelivered() const {
    auto* notifications = Manager<NotificationManager>();
    // Without a manager the record counts as neither delivered nor scheduled.
    return notifications && notifications->IsDelivered(id);
}

bool GameNotification::IsScheduled() const {
    auto* notifications = Manager<NotificationManager>();
    return notifications && notifications->IsScheduled(id);
}

}  // namespace game
