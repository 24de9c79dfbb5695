// Fuzzes the reader of the time server's "date" header: any header must be accepted or refused
// without crashing, and an accepted date must be written back to exactly the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/rewards/HttpDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto ticks = game::HttpDate::Parse(text);
    if (!ticks) return 0;
    if (*ticks < 0) std::abort();
    // A leap second reads as the next minute's first second, so only other dates write back as read.
    if (text.size() == 29 && text.substr(23, 2) != "60" && game::HttpDate::Format(*ticks) != text) std::abort();
    return 0;
}
