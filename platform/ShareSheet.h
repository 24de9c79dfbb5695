// The native share sheet: hands a text to whatever the player chooses to share it with.
#pragma once
#include <string>

namespace platform {

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const std::string& title, const std::string& subject, const std::string& text) = 0;
};

}  // namespace platform
