// Fuzzes the settings file reader: any text must load without crashing, and whatever it sets
// must survive a second read of the same text unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/AppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::AppSettings once;
    once.LoadText(text, "fuzz");
    platform::AppSettings twice = once;
    twice.LoadText(text, "fuzz");
    if (once.timeServer != twice.timeServer || once.storeLink != twice.storeLink ||
        once.adGameId != twice.adGameId || once.remoteConfigUrl != twice.remoteConfigUrl)
        std::abort();
    return 0;
}
