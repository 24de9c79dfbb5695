// Desktop notifications through the freedesktop notifications service on the session D-Bus.
// Without a session bus or a notification server it is unavailable: it says so in one log line
// and every call does nothing. Calls wait for the server's answer, at most half a second.
#pragma once
#include <string>

#include "platform/DesktopNotifier.h"

struct DBusConnection;

namespace platform {

class DbusDesktopNotifier final : public DesktopNotifier {
public:
    // `busAddress` empty: the session bus of the user's session, if there is one.
    explicit DbusDesktopNotifier(std::string appName, std::string busAddress = {});
    ~DbusDesktopNotifier() override;
    DbusDesktopNotifier(const DbusDesktopNotifier&) = delete;
    DbusDesktopNotifier& operator=(const DbusDesktopNotifier&) = delete;

    bool Available() const override { return connection_ != nullptr; }
    uint32_t Notify(const std::string& title, const std::string& body) override;
    void Close(uint32_t id) override;

    const std::string& serverName() const { return serverName_; }  // the notification server's own name

private:
    void Unavailable(const std::string& why);  // logs the one line and lets go of the bus

    std::string appName_;
    std::string serverName_;
    DBusConnection* connection_ = nullptr;
};

}  // namespace platform
