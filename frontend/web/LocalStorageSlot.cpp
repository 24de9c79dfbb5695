#include "frontend/web/LocalStorageSlot.h"

#include <emscripten.h>

#include <cstdlib>

namespace frontend {

namespace {

// JavaScript bodies: clang-format would break their arrows and operators.
// clang-format off
// Every call is guarded: a page whose storage is off (private mode, a blocked site) throws on
// any access, and that must read as "nothing stored", not stop the game.
EM_JS(char*, qv_storage_get, (const char* item), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(item));
        if (value === null) return 0;
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, qv_storage_set, (const char* item, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, qv_storage_set_aside, (const char* item, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(item) + ".damaged." + Date.now(), UTF8ToString(text));
    } catch (e) {
        console.warn("Quorvane: the damaged save could not be kept aside: " + e);
    }
});
// clang-format on

}  // namespace

std::optional<std::string> LocalStorageSlot::Read() const {
    char* text = qv_storage_get(item_.c_str());
    if (!text) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

bool LocalStorageSlot::Write(const std::string& text) { return qv_storage_set(item_.c_str(), text.c_str()) != 0; }

void LocalStorageSlot::SetAside(const std::string& text) { qv_storage_set_aside(item_.c_str(), text.c_str()); }

}  // namespace frontend
