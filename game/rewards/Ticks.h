// Durations on the trusted clock, which counts ticks of 100 ns like the stored time stamps: one
// way to write them, with their units.
#pragma once
#include <cstdint>

namespace game::ticks {

inline constexpr int64_t PER_SECOND = 10'000'000;

constexpr int64_t Seconds(int64_t s) { return s * PER_SECOND; }
constexpr int64_t Hours(int64_t h) { return Seconds(h * 3600); }
constexpr int64_t Days(int64_t d) { return Hours(d * 24); }

}  // namespace game::ticks
