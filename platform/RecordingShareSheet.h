// A share sheet that only keeps what was shared last: for headless runs and tests.
#pragma once
#include <optional>

#include "platform/ShareSheet.h"

namespace platform {

class RecordingShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string title, subject, text;
        bool operator==(const Shared&) const = default;
    };

    void Share(const std::string& title, const std::string& subject, const std::string& text) override {
        last = Shared{title, subject, text};
        ++count;
    }

    std::optional<Shared> last;  // none until the first share
    int count = 0;               // shares so far
};

}  // namespace platform
