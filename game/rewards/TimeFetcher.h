// One fetch of the trusted date: the "date" header of an answer from the time server, advanced by
// how long the fetch took. Tries again every half second of real time until an answer arrives.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Routine.h"
#include "game/rewards/Ticks.h"

namespace game {

class TimeFetcher : public std::enable_shared_from_this<TimeFetcher> {
public:
    int64_t time = 0;  // the fetched date in ticks; 0 until the fetch has succeeded

    // The fetch, as a routine; hold the fetcher in a shared_ptr, the routine keeps it alive.
    engine::Routine FetchTime();

    // Ticks of an HTTP date in IMF-fixdate form ("Sun, 06 Nov 1994 08:49:37 GMT"); none when the
    // text is not such a date.
    static std::optional<int64_t> ParseHttpDate(std::string_view text);

    // No copy of the game was built before this day (2026-12-01 UTC), and none will still be
    // played a century later: a server's date outside these cannot be now.
    static constexpr int64_t EARLIEST = 639316800000000000;
    static constexpr int64_t LATEST = 670873536000000000;
    // How far a date may lie ahead of the last one trusted in this run, once the real time passed
    // since is added: a clock that jumps further ahead is a server gone wrong.
    static constexpr int64_t AHEAD_LEEWAY = ticks::Days(3);

    // Whether a server's date `ticks` can be now, given the last trusted date of this run (0:
    // none yet) and the real seconds since it was trusted. Trusting one that cannot would stamp
    // the timed rewards with it and lock them for as long.
    static bool Plausible(int64_t ticks, int64_t lastTrusted, double realSecondsSince);
};

}  // namespace game
