// Local notifications: the stored record form, one notification per kind, the reminder three days
// ahead, records and pending notifications surviving a restart, the desktop's notifications
// showing what falls due (on a real notification server on a private session bus too), and the
// phone module's reading of its service's answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/common/PrivateSessionBus.h"
#include "tests/game/LogCapture.h"
#include "tests/game/ManagersWorld.h"
#include "game/rewards/AndroidNotificationModule.h"
#include "game/rewards/DesktopNotificationModule.h"
#include "game/rewards/GameNotification.h"
#include "game/rewards/HttpDate.h"
#include "game/rewards/NotificationManager.h"
#include "platform/DbusDesktopNotifier.h"
#include "platform/LocalNotifications.h"

namespace {

using game::DesktopNotificationModule;
using game::GameNotification;
using game::NotificationManager;
using Type = game::NotificationType;

constexpr int64_t SECOND = 10000000;
constexpr int64_t DAY = 86400 * SECOND;
// Midnight on 1 January 2020 in steps of 100 nanoseconds counted from the year 1: 737424 days of
// 864000000000 steps.
constexpr int64_t NEW_YEAR_2020 = 637134336000000000;

// The desktop's notifications, recorded: what was shown and what was taken away.
class RecordingNotifier : public platform::DesktopNotifier {
public:
    bool available = true;
    std::vector<std::string> shown;  // "title|body"
    std::vector<uint32_t> closed;
    bool Available() const override { return available; }
    uint32_t Notify(const std::string& title, const std::string& body) override {
        shown.push_back(title + "|" + body);
        // The entry is added first, so the first id is 101, the value the tests look for in
        // `closed`.
        return static_cast<uint32_t>(100 + shown.size());
    }
    void Close(uint32_t id) override { closed.push_back(id); }
};

class NotificationsTest : public ::testing::Test {
protected:
    NotificationsTest() {
        w.services->notifier = &notifier;
        w.Init();
        Start();
    }
    // One start of the game on the same data: a fresh manager on the controller's object.
    void Start() {
        // The old component stays on the object and is only switched off; otherwise two managers
        // would work side by side on the same data.
        if (manager) manager->SetEnabled(false);  // the last run's manager is gone
        manager = &w.object->AddComponent<NotificationManager>();
        // Must be set before Init, which already reads the time to schedule the reminder.
        manager->deviceClock = [this] { return now; };
        manager->Init();
    }
    // Holds only while the manager runs the desktop module; with a phone service in place the
    // module is another type and this cast would be wrong.
    DesktopNotificationModule& desktop() { return static_cast<DesktopNotificationModule&>(*manager->module); }
    // The raw text as stored, empty when the kind has no record.
    std::string Stored(Type type) { return w.prefs->GetNotification(type); }
    // Lets a second of real time pass: the manager's due check runs.
    void Second() {
        // 61 frames of a sixtieth make about 1.017 seconds, one frame more than needed so that
        // rounding cannot leave it short.
        for (int i = 0; i < 61; ++i) w.world.Tick(1.0 / 60);
    }

    // Declared before the world, which keeps a pointer to it, so it is destroyed after the world.
    RecordingNotifier notifier;
    ManagersWorld w;
    NotificationManager* manager = nullptr;
    int64_t now = NEW_YEAR_2020;
};

// A record is id, kind and time parted by semicolons, and must come back field for field.
TEST(GameNotification, StoredRecordsReadBackAndAnythingElseIsNone) {
    const GameNotification daily{"17", Type::DAILY_BONUS, NEW_YEAR_2020};
    EXPECT_EQ(daily.Serialize(), "17;2;637134336000000000");
    const GameNotification wheel{"5", Type::WHEEL, NEW_YEAR_2020};
    EXPECT_EQ(wheel.Serialize(), "5;1;637134336000000000");
    for (const GameNotification& record : {daily, wheel}) {
        const auto back = GameNotification::Deserialize(record.Serialize());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->id, record.id);
        EXPECT_EQ(back->type, record.type);
        EXPECT_EQ(back->time, record.time);
    }
    // The form is strict: exactly three fields, no spaces, no negative id, and a kind that exists,
    // so 0, 5 and -1 are refused. The twenty-digit time does not fit 64 bits and must be refused,
    // not cut short.
    for (const char* bad : {"", ";;", "17;2", "17;2;", "x;2;5", "17;0;5", "17;5;5", "17;-1;5", "17;2;5;6",
                            "17;2;99999999999999999999", " 17;2;5", "17;2;5 ", "-3;2;5"})
        EXPECT_FALSE(GameNotification::Deserialize(bad)) << '"' << bad << '"';
}

TEST_F(NotificationsTest, EveryStartPushesTheReminderToThreeDaysAhead) {
    const auto reminder = GameNotification::Deserialize(Stored(Type::REMINDER));
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->time, NEW_YEAR_2020 + 3 * DAY);

    now += DAY;
    Start();
    const auto moved = GameNotification::Deserialize(Stored(Type::REMINDER));
    ASSERT_TRUE(moved);
    // The second start is at day 1, and three days on from there is day 4.
    EXPECT_EQ(moved->time, NEW_YEAR_2020 + 4 * DAY);
    ASSERT_EQ(desktop().entries().size(), 1u) << "the earlier reminder was withdrawn";
    // The record and the queue must name the same id, since the record is what later finds the
    // pending notification to withdraw.
    EXPECT_EQ(std::to_string(desktop().entries()[0].id), moved->id);
}

TEST_F(NotificationsTest, SchedulingAKindTwiceKeepsOneRecordAndOnePendingNotification) {
    manager->ScheduleNotification(Type::DAILY_BONUS, now + DAY);
    const std::string first = Stored(Type::DAILY_BONUS);
    manager->ScheduleNotification(Type::DAILY_BONUS, now + 2 * DAY);
    const auto record = GameNotification::Deserialize(Stored(Type::DAILY_BONUS));
    ASSERT_TRUE(record);
    EXPECT_NE(Stored(Type::DAILY_BONUS), first);
    EXPECT_EQ(record->time, now + 2 * DAY);
    int daily = 0;
    // Counts by kind, because the reminder from the start is in the queue too.
    for (const auto& e : desktop().entries()) daily += e.type == Type::DAILY_BONUS;
    EXPECT_EQ(daily, 1);
    int records = 0;
    // A slot may be null for a kind without a record, so that is checked before the kind.
    for (const auto& r : manager->currentNotifications) records += r && r->type == Type::DAILY_BONUS;
    EXPECT_EQ(records, 1);
    EXPECT_TRUE(notifier.closed.empty()) << "the first one had not fired: withdrawn, not taken off the desktop";
}

TEST_F(NotificationsTest, ADueNotificationShowsAndIsTakenOffWhenItsKindIsScheduledAgain) {
    manager->ScheduleNotification(Type::WHEEL, now + 10 * SECOND);
    Second();
    EXPECT_TRUE(notifier.shown.empty()) << "not yet due";
    // One second past the due time of 10; the world ticks above left `now` where it was.
    now += 11 * SECOND;
    Second();
    ASSERT_EQ(notifier.shown, std::vector<std::string>{"Bonus ready!|Your free spin is ready!"});
    const auto fired = GameNotification::Deserialize(Stored(Type::WHEEL));
    ASSERT_TRUE(fired);
    EXPECT_TRUE(manager->IsDelivered(fired->id));
    EXPECT_FALSE(manager->IsScheduled(fired->id));

    // Scheduling the kind again has to clear the fired notification by the id the desktop gave it,
    // not by the game's own id.
    manager->ScheduleNotification(Type::WHEEL, now + 6 * 3600 * SECOND);
    EXPECT_EQ(notifier.closed, std::vector<uint32_t>{101}) << "the fired one leaves the desktop";
    const auto next = GameNotification::Deserialize(Stored(Type::WHEEL));
    ASSERT_TRUE(next);
    EXPECT_TRUE(manager->IsScheduled(next->id));
    Second();
    EXPECT_EQ(notifier.shown.size(), 1u) << "shown once only";
}

// The switch is checked against stored records as well as the queue, so a refused request leaves
// no trace that a later start could pick up.
TEST_F(NotificationsTest, SwitchedOffSendsNothingAndChangesNoRecord) {
    manager->notificationsOn = false;
    const size_t before = desktop().entries().size();
    for (Type type : {Type::WHEEL, Type::DAILY_BONUS, Type::SHOP_AD, Type::NONE})
        manager->ScheduleNotification(type, now + SECOND);
    EXPECT_EQ(desktop().entries().size(), before);
    EXPECT_EQ(Stored(Type::WHEEL), "");
    EXPECT_EQ(Stored(Type::DAILY_BONUS), "");
    // A day on, the refused requests would be long due, while the reminder from the start is still
    // two days off, so nothing at all may show.
    now += DAY;
    Second();
    EXPECT_TRUE(notifier.shown.empty());
}

TEST_F(NotificationsTest, NoneAndUnknownKindsAreNeverSent) {
    const size_t before = desktop().entries().size();
    manager->ScheduleNotification(Type::NONE, now);
    // 9 is no kind of notification; it stands for a value cast from bad data, which has no title
    // and so must come back as null.
    manager->ScheduleNotification(static_cast<Type>(9), now);
    EXPECT_EQ(desktop().entries().size(), before);
    EXPECT_EQ(NotificationManager::GetTitle(static_cast<Type>(9)), nullptr);
}

TEST_F(NotificationsTest, RecordsAndPendingNotificationsSurviveARestartAndShowWhenDueAtTheNextStart) {
    manager->ScheduleNotification(Type::DAILY_BONUS, now + DAY);
    const std::string record = Stored(Type::DAILY_BONUS);
    w.ReopenStore();
    now += 2 * DAY;  // it fell due while the game was closed
    // This start moves the reminder on to day 5, so at day 2 the daily bonus is the only one due.
    Start();
    ASSERT_NE(manager->GetNotification(Type::DAILY_BONUS), nullptr);
    // Compared as text, so the id, the kind and the time must all have survived unchanged.
    EXPECT_EQ(manager->GetNotification(Type::DAILY_BONUS)->Serialize(), record);
    Second();
    EXPECT_EQ(notifier.shown, std::vector<std::string>{"Bonus ready!|Your daily bonus is ready!"});

    // At the start after that one, the desktop's tray is cleared of what the game showed.
    w.ReopenStore();
    Start();
    // The id 101 was handed out in the run before, so it has to outlive that run for the new one
    // to close it.
    EXPECT_EQ(notifier.closed, std::vector<uint32_t>{101});
}

TEST_F(NotificationsTest, AStoredRecordThatDoesNotParseReadsAsNone) {
    w.prefs->SetNotification(Type::WHEEL, "garbage;1");
    // It parses well on its own; it is refused because its kind, 1, does not match the key it is
    // stored under.
    w.prefs->SetNotification(Type::SHOP_AD, "4;1;637134336000000000");  // a wheel record under the shop's key
    // Entries are parted by bars. The first has too few fields and the last has a word where a
    // number belongs; the start has to get past them.
    w.services->store->SetString(DesktopNotificationModule::QUEUE_KEY, "x|1;9;5;0|2;1;bad;0");
    Start();
    EXPECT_EQ(manager->GetNotification(Type::WHEEL), nullptr);
    EXPECT_EQ(manager->GetNotification(Type::SHOP_AD), nullptr);
    manager->ScheduleNotification(Type::WHEEL, now + DAY);
    EXPECT_NE(manager->GetNotification(Type::WHEEL), nullptr) << "and is replaced by the next one";
}

TEST_F(NotificationsTest, WithoutTheDesktopsNotificationsTheyWaitAndTheQueriesAnswerTrue) {
    notifier.available = false;
    manager->ScheduleNotification(Type::WHEEL, now + SECOND);
    const auto record = GameNotification::Deserialize(Stored(Type::WHEEL));
    ASSERT_TRUE(record);
    // With no desktop to ask, both questions get a yes, so the two answers do not exclude each
    // other here as they do when the desktop is there.
    EXPECT_TRUE(manager->IsScheduled(record->id));
    EXPECT_TRUE(manager->IsDelivered(record->id));
    now += DAY;
    Second();
    EXPECT_TRUE(notifier.shown.empty());
    manager->ScheduleNotification(Type::WHEEL, now + DAY);
    int wheel = 0;
    // The queue is kept even when nothing can be shown, and replacing within it must not depend on
    // the desktop.
    for (const auto& e : desktop().entries()) wheel += e.type == Type::WHEEL;
    EXPECT_EQ(wheel, 1) << "rescheduling still replaces";
}

TEST_F(NotificationsTest, EachScheduledNotificationIsSaidOnceAndOnlyWhereTheDesktopShowsIt) {
    struct Case {
        bool available;
        long lines;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        notifier.available = c.available;
        // Made anew for each case, so the count covers this one request alone.
        LogCapture log;
        manager->ScheduleNotification(Type::SHOP_AD, now + DAY);
        EXPECT_EQ(log.Count("Scheduled notification for " + game::HttpDate::Format(now + DAY)), c.lines)
            << (c.available ? "with" : "without") << " the desktop's notifications";
        // The count above matches only the exact line with its date; this also catches the message
        // in any other wording after those words.
        EXPECT_EQ(log.Contains("Scheduled notification"), c.available) << "no other form of the line either";
    }
}

TEST(DesktopNotificationsOnASessionBus, ADueNotificationReachesTheNotificationServer) {
    PrivateSessionBus bus;
    // A machine that cannot run a private bus skips the test instead of failing it.
    if (!bus.ready()) GTEST_SKIP() << "no private session bus to test on: " << bus.why;
    platform::DbusDesktopNotifier notifier("Quorvane", bus.address());
    ASSERT_TRUE(notifier.Available());
    ManagersWorld w;
    w.services->notifier = &notifier;
    w.Init();
    auto& manager = w.object->AddComponent<NotificationManager>();
    int64_t now = NEW_YEAR_2020;
    manager.deviceClock = [&now] { return now; };
    manager.Init();
    manager.ScheduleNotification(Type::DAILY_BONUS, now + 30 * SECOND);
    now += 31 * SECOND;
    for (int i = 0; i < 61; ++i) w.world.Tick(1.0 / 60);
    // Title and body must stand next to each other in the server's log, in that order.
    EXPECT_TRUE(bus.LogContains("\"Bonus ready!\" \"Your daily bonus is ready!\"")) << bus.Log();
}

// The phone's service, answering each status query from a table.
class PhoneService : public platform::LocalNotifications {
public:
    // One answer for every id; a test changes it between queries.
    Status status = Status::Scheduled;
    std::string channel;
    Importance importance = Importance::Low;
    std::vector<Notification> sent;
    void RegisterChannel(const std::string& id, const std::string&, Importance i, const std::string&) override {
        channel = id;
        importance = i;
    }
    int SendNotification(const Notification& n, const std::string&) override {
        sent.push_back(n);
        // Ids count up from 1, so the reminder sent at the start gets 1.
        return static_cast<int>(sent.size());
    }
    void CancelDisplayedNotification(int) override {}
    void CancelScheduledNotification(int) override {}
    void CancelAllDisplayedNotifications() override {}
    Status CheckScheduledNotificationStatus(int) override { return status; }
};

TEST(AndroidNotificationModule, ReadsAnythingButScheduledAsDelivered) {
    ManagersWorld w;
    PhoneService phone;
    w.services->phoneNotifications = &phone;
    w.Init();
    auto& manager = w.object->AddComponent<NotificationManager>();
    // No clock is set here, as no time is checked.
    manager.Init();
    // Having a phone service is what makes the manager choose this module over the desktop's.
    ASSERT_NE(dynamic_cast<game::AndroidNotificationModule*>(manager.module.get()), nullptr);
    EXPECT_EQ(phone.channel, "quorvane_notification");
    EXPECT_EQ(phone.importance, platform::LocalNotifications::Importance::High);
    ASSERT_EQ(phone.sent.size(), 1u) << "the reminder";
    EXPECT_EQ(phone.sent[0].smallIcon, "smallicon");
    EXPECT_EQ(phone.sent[0].largeIcon, "largeicon");

    using Status = platform::LocalNotifications::Status;
    struct Case {
        Status status;
        bool delivered, scheduled;
    };
    // Unknown counts as delivered and no longer scheduled, while Unavailable answers yes to both,
    // just as the desktop module does without its notifier.
    for (const Case& c : {Case{Status::Scheduled, false, true}, Case{Status::Delivered, true, false},
                          Case{Status::Unknown, true, false}, Case{Status::Unavailable, true, true}}) {
        phone.status = c.status;
        EXPECT_EQ(manager.IsDelivered("1"), c.delivered) << static_cast<int>(c.status);
        EXPECT_EQ(manager.IsScheduled("1"), c.scheduled) << static_cast<int>(c.status);
    }
}

}  // namespace
