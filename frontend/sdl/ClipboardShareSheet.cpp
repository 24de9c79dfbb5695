#include "frontend/sdl/ClipboardShareSheet.h"

#include <SDL.h>

#include "engine/Log.h"

namespace frontend {

void ClipboardShareSheet::Share(const std::string& title, const std::string& subject, const std::string& text) {
    // The body is what the player wants to pass on; with no body the subject stands in.
    const std::string& copied = text.empty() ? subject : text;
    lastCopied_.clear();
    if (copied.empty()) return;
    if (SDL_SetClipboardText(copied.c_str()) != 0) {
        engine::Log::Warning(std::string("share: the clipboard is not available (") + SDL_GetError() + ")");
        return;
    }
    lastCopied_ = copied;
    engine::Log::Info((title.empty() ? std::string("Share") : title) + ": copied to the clipboard");
}

}  // namespace frontend
