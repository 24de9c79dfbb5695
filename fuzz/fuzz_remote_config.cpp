// Fuzzes the remote configuration reader: any answer from the server must be accepted or
// refused without crashing, and an accepted one must give the same settings when read again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/RemoteConfigParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto first = game::RemoteConfigParser::Parse(text);
    const auto second = game::RemoteConfigParser::Parse(text);
    if (first.has_value() != second.has_value()) std::abort();
    if (first && *first != *second) std::abort();
    return 0;
}
