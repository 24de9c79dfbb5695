// Fuzzes the reader of stored notification records: any stored text must read as a record or as
// none without crashing, and a record must be written back to a text that reads as the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/rewards/GameNotification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto record = game::GameNotification::Deserialize(text);
    if (!record) return 0;
    const auto again = game::GameNotification::Deserialize(record->Serialize());
    if (!again || again->id != record->id || again->type != record->type || again->time != record->time) std::abort();
    return 0;
}
