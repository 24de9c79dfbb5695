/*
 * Acts as the desktop's notification scheduler with a queue that is rewritten to the settings
 * store as one text after each change. The constructor loads the queue, SendNotification appends
 * to it and reports the record to the manager, and DeliverDue, called repeatedly, shows what has
 * fallen due. An entry's shown field divides the queue: 0 is waiting, anything else is the
 * desktop's id, and the queries and cancels choose by it.
 */
#include "game/rewards/DesktopNotificationModule.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/Log.h"
#include "game/rewards/GameNotification.h"
#include "game/rewards/HttpDate.h"
#include "game/rewards/NotificationManager.h"
#include "platform/DesktopNotifier.h"
#include "platform/SettingsStore.h"

namespace game {

namespace {

template <class T>
bool ReadWhole(std::string_view text, T& out) {
    // from_chars stops at the first character that does not fit, so the end is compared as well:
    // "12x" would otherwise read as 12. A number too large for T comes back as an error.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// "id;type;ticks;shown"; false for anything else, which is then dropped.
bool ReadEntry(std::string_view text, DesktopNotificationModule::Entry& e) {
    std::string_view fields[4];
    for (int i = 0; i < 3; ++i) {
        const size_t semicolon = text.find(';');
        if (semicolon == std::string_view::npos) return false;
        fields[i] = text.substr(0, semicolon);
        text.remove_prefix(semicolon + 1);
    }
    // The last field takes all that is left, so a surplus semicolon makes it fail as a number.
    fields[3] = text;
    int type = 0;
    if (!ReadWhole(fields[0], e.id) || !ReadWhole(fields[1], type) || !ReadWhole(fields[2], e.time) ||
        !ReadWhole(fields[3], e.shown))
        return false;
    // Checked before the cast, so an entry's kind always lies between WHEEL and REMINDER.
    if (type < static_cast<int>(NotificationType::WHEEL) || type > static_cast<int>(NotificationType::REMINDER)) return false;
    e.type = static_cast<NotificationType>(type);
    return true;
}

}  // namespace

DesktopNotificationModule::DesktopNotificationModule(NotificationManager& manager, platform::SettingsStore* store,
                                                     platform::DesktopNotifier* notifier)
    : manager_(manager), store_(store), notifier_(notifier) {
    Load();
}

bool DesktopNotificationModule::Available() const { return notifier_ && notifier_->Available(); }

// The pointer leads into entries_ and is good only until the vector changes. An id that is not a
// whole number finds nothing.
DesktopNotificationModule::Entry* DesktopNotificationModule::Find(const std::string& id) {
    int number = 0;
    if (!ReadWhole(std::string_view(id), number)) return nullptr;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == number; });
    return it == entries_.end() ? nullptr : &*it;
}

void DesktopNotificationModule::Remove(const std::string& id) {
    const Entry* e = Find(id);
    if (!e) return;
    // The pointer's distance from the start is the index, 2 for the third entry. After the erase,
    // e must not be used.
    entries_.erase(entries_.begin() + (e - entries_.data()));
    Save();
}

void DesktopNotificationModule::CancelScheduledNotification(const std::string& id) {
    const Entry* e = Find(id);
    // An entry already on the desktop is left alone here; withdrawing it is up to
    // CancelDeliveredNotification.
    if (e && e->shown == 0) Remove(id);
}

void DesktopNotificationModule::CancelDeliveredNotification(const std::string& id) {
    const Entry* e = Find(id);
    if (!e) return;
    if (Available()) notifier_->Close(e->shown);
    // The entry goes even if it was still waiting. Without a notification service IsDelivered
    // answers true for waiting entries, so the manager withdraws them through here.
    Remove(id);
}

void DesktopNotificationModule::CancelAllDeliveredNotifications() {
    const size_t before = entries_.size();
    std::erase_if(entries_, [this](const Entry& e) {
        // Waiting entries survive the clearing, including those that fell due while the game was
        // closed.
        if (e.shown == 0) return false;
        if (Available()) notifier_->Close(e.shown);
        return true;
    });
    if (entries_.size() != before) Save();
}

void DesktopNotificationModule::SendNotification(NotificationType type, int64_t time, const std::string& /*title*/,
                                                 const std::string& /*body*/) {
    if (type == NotificationType::NONE) return;
    // Ids are never handed out twice, so a stale record can never withdraw a newer notification.
    const int id = store_ ? std::max(1, store_->GetInt(NEXT_ID_KEY, 1)) : static_cast<int>(entries_.size()) + 1;
    // A stored 7 gives this notification id 7 and leaves 8 for the next; a missing or lower-than-1
    // value counts as 1.
    if (store_) store_->SetInt(NEXT_ID_KEY, id + 1);
    entries_.push_back(Entry{id, type, time, 0});
    Save();
    // Said only where it will show: without the desktop's notifications (headless runs, a bot's
    // thousands of games) every reminder would print a line about something nobody will see.
    if (Available()) engine::Log::Info("Scheduled notification for " + HttpDate::Format(time));
    // The manager may call back to cancel the older notification of this kind, which erases from
    // entries_, so no pointer into it may be held across this call.
    manager_.SetNotification(GameNotification{std::to_string(id), type, time});
}

bool DesktopNotificationModule::IsDelivered(const std::string& id) {
    if (!Available()) return true;
    const Entry* e = Find(id);
    // An unknown id counts as delivered, which lets the manager clear its leftover record.
    return !e || e->shown != 0;  // shown, or unknown
}

bool DesktopNotificationModule::IsScheduled(const std::string& id) {
    if (!Available()) return true;
    const Entry* e = Find(id);
    return e && e->shown == 0;
}

engine::Routine DesktopNotificationModule::RequestAuthorization() { co_return; }  // desktops do not ask

void DesktopNotificationModule::DeliverDue(int64_t now) {
    if (!Available()) return;  // kept for a later run that has the desktop's notifications
    bool changed = false;
    for (Entry& e : entries_) {
        if (e.shown != 0 || e.time > now) continue;
        const char* title = NotificationManager::GetTitle(e.type);
        const char* body = NotificationManager::GetDescription(e.type);
        // A kind without texts is passed over and stays in the queue.
        if (!title || !body) continue;
        e.shown = notifier_->Notify(title, body);
        if (e.shown == 0) break;  // the service has gone: the rest wait as well
        changed = true;
    }
    // One save covers the whole pass, including what was shown before the service went.
    if (changed) Save();
}

void DesktopNotificationModule::Load() {
    entries_.clear();
    if (!store_) return;
    const std::string text = store_->GetString(QUEUE_KEY, "");
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        Entry e;
        // A damaged entry is lost by itself while its neighbours are kept. For the last entry bar
        // is npos, and substr then takes the whole rest.
        if (ReadEntry(rest.substr(0, bar), e)) entries_.push_back(e);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
}

void DesktopNotificationModule::Save() const {
    if (!store_) return;
    std::string text;
    for (const Entry& e : entries_) {
        if (!text.empty()) text += '|';
        // Two entries read "3;2;500;0|4;1;900;12", the first waiting, the second shown as 12. The
        // fields are all numbers, so no separator needs escaping.
        text += std::to_string(e.id) + ';' + std::to_string(static_cast<int>(e.type)) + ';' + std::to_string(e.time) +
                ';' + std::to_string(e.shown);
    }
    store_->SetString(QUEUE_KEY, text);
}

}  // namespace game
