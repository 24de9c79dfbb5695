// The share action in a web page: the browser's own share sheet where it has one (phones), else
// the text goes to the clipboard. Both run in the page's turn after the tap that asked.
#pragma once
#include "platform/ShareSheet.h"

namespace frontend {

class BrowserShareSheet final : public platform::ShareSheet {
public:
    void Share(const std::string& title, const std::string& subject, const std::string& text) override;
};

}  // namespace frontend
