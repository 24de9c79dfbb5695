// One fetch of the trusted date: the "date" header of an answer from the time server, advanced by
// how long the fetch took. Tries again every half second of real time until an answer arrives.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Routine.h"

namespace game {

class TimeFetcher : public std::enable_shared_from_this<TimeFetcher> {
public:
    int64_t time = 0;  // the fetched date in ticks; 0 until the fetch has succeeded

    // The fetch, as a routine; hold the fetcher in a shared_ptr, the routine keeps it alive.
    engine::Routine FetchTime();

    // Ticks of an HTTP date in IMF-fixdate form ("Sun, 06 Nov 1994 08:49:37 GMT"); none when the
    // text is not such a date.
    static std::optional<int64_t> ParseHttpDate(std::string_view text);
};

}  // namespace game
