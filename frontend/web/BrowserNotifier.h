// Reminders in a web page: the browser's notifications, shown while the page is open (a page
// cannot wake itself up later). Permission is asked the first time a reminder is due; where the
// browser has none, or the player said no, the page's console says so once.
#pragma once
#include "platform/DesktopNotifier.h"

namespace frontend {

class BrowserNotifier final : public platform::DesktopNotifier {
public:
    BrowserNotifier();
    bool Available() const override;
    uint32_t Notify(const std::string& title, const std::string& body) override;
    void Close(uint32_t id) override;
};

}  // namespace frontend
