// The desktop's notifications: shows one now, or takes one away. Whether the desktop has a
// notification service is found out once, when the notifier is made.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    virtual bool Available() const = 0;
    // Shows a notification now; the service's id for it, 0 when it could not be shown.
    virtual uint32_t Notify(const std::string& title, const std::string& body) = 0;
    virtual void Close(uint32_t id) = 0;
};

}  // namespace platform
