// Desktop notifications over D-Bus: on a private session bus with a mock notification server the
// notifier shows and closes notifications there; without a bus or a server it says "unavailable"
// in one line and does nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/common/PrivateSessionBus.h"
#include "platform/DbusDesktopNotifier.h"

namespace {

using platform::DbusDesktopNotifier;

// Sets or clears an environment variable for one test and puts it back after.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(DbusDesktopNotifier, WithoutABusOrAServerSaysUnavailableOnceAndDoesNothing) {
    struct Case {
        const char* what;
        const char* address;  // none: the session's own, with no session announced
        const char* because;
    };
    TempFolder empty;
    const std::string nowhere = "unix:path=" + (empty / "no-bus").string();
    const Case cases[] = {
        {"no session bus at all", nullptr, "no session bus"},
        {"a bus address with nothing behind it", nowhere.c_str(), "cannot reach the session bus"},
    };
    EnvScope session("DBUS_SESSION_BUS_ADDRESS", nullptr);
    EnvScope runtime("XDG_RUNTIME_DIR", empty.path().c_str());
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        DbusDesktopNotifier notifier("Quorvane", c.address ? c.address : "");
        EXPECT_FALSE(notifier.Available()) << c.what;
        EXPECT_EQ(notifier.Notify("Bonus ready!", "Your daily bonus is ready!"), 0u) << c.what;
        notifier.Close(3);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Lines(err), 1) << c.what << ": " << err;
        EXPECT_NE(err.find("desktop notifications unavailable: " + std::string(c.because)), std::string::npos) << err;
    }
}

TEST(DbusDesktopNotifier, ABusWithoutANotificationServerIsUnavailable) {
    PrivateSessionBus bus;
    if (!bus.ready()) GTEST_SKIP() << "no private session bus to test on: " << bus.why;
    // The bus is real, but nobody there owns the notifications' name.
    const std::string address = bus.address();
    testing::internal::CaptureStderr();
    {
        bus.StopServer();
        DbusDesktopNotifier notifier("Quorvane", address);
        EXPECT_FALSE(notifier.Available());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find("no notification server"), std::string::npos) << err;
}

TEST(DbusDesktopNotifier, ShowsAndClosesNotificationsOnTheSessionsServer) {
    PrivateSessionBus bus;
    if (!bus.ready()) GTEST_SKIP() << "no private session bus to test on: " << bus.why;
    DbusDesktopNotifier notifier("Quorvane", bus.address());
    ASSERT_TRUE(notifier.Available());
    EXPECT_FALSE(notifier.serverName().empty());
    const uint32_t first = notifier.Notify("Bonus ready!", "Your free spin is ready!");
    const uint32_t second = notifier.Notify("We miss you!", "Are you ready to play?");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first) << "each notification has its own id";
    EXPECT_TRUE(bus.LogContains("\"Quorvane\" 0 \"\" \"Bonus ready!\" \"Your free spin is ready!\""));
    notifier.Close(first);
    EXPECT_TRUE(bus.LogContains("CloseNotification " + std::to_string(first)));

    // The server goes away during the run: one line, and the notifier stays quiet from then on.
    bus.StopServer();
    testing::internal::CaptureStderr();
    EXPECT_EQ(notifier.Notify("Bonus ready!", "Your daily bonus is ready!"), 0u);
    EXPECT_FALSE(notifier.Available());
    EXPECT_EQ(notifier.Notify("Bonus ready!", "Your daily bonus is ready!"), 0u);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find("desktop notifications unavailable"), std::string::npos) << err;
}

}  // namespace
