// A share sheet for the desktop: puts the shared text on the clipboard, ready to paste anywhere,
// and says so in the log. Needs SDL's video subsystem (an SdlApp) to be running.
#pragma once
#include <string>

#include "platform/ShareSheet.h"

namespace frontend {

class ClipboardShareSheet : public platform::ShareSheet {
public:
    void Share(const std::string& title, const std::string& subject, const std::string& text) override;
    // What the last share put on the clipboard ("" before the first or when it failed).
    const std::string& lastCopied() const { return lastCopied_; }

private:
    std::string lastCopied_;
};

}  // namespace frontend
