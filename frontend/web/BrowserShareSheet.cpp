#include "frontend/web/BrowserShareSheet.h"

#include <emscripten.h>

namespace frontend {

namespace {

// JavaScript bodies: clang-format would break their arrows and operators.
// clang-format off
// navigator.share needs the tap that asked for it, which SDL's event for it came from in this
// same turn of the page; a refusal or a cancel by the player is quiet, a missing clipboard says so.
EM_JS(void, qv_share, (const char* titleText, const char* bodyText), {
    const title = UTF8ToString(titleText);
    const text = UTF8ToString(bodyText);
    const copy = () => {
        if (!navigator.clipboard) {
            console.warn("Quorvane: sharing is not available in this browser");
            return;
        }
        navigator.clipboard.writeText(text).then(() => console.log("Quorvane: " + (title || "Share") + ": copied to the clipboard"),
                                                 (e) => console.warn("Quorvane: the clipboard refused the text: " + e));
    };
    if (navigator.share) {
        navigator.share({title, text}).catch((e) => {
            if (e && e.name !== "AbortError") copy();
        });
        return;
    }
    copy();
});
// clang-format on

}  // namespace

void BrowserShareSheet::Share(const std::string& title, const std::string& subject, const std::string& text) {
    // The body is what the player passes on; with no body the subject stands in.
    const std::string& body = text.empty() ? subject : text;
    if (body.empty()) return;
    qv_share(title.c_str(), body.c_str());
}

}  // namespace frontend
