// Numbers as decimal text, the same on every standard library the game is built with: the
// browser's library has no floating-point std::to_chars or std::from_chars, and the game's lines,
// scripts and stored values must read and write alike there and on the desktop.
//
//   float f;
//   platform::ParseDecimal("2.5e-3", f);   // true, f == 0.0025f
//   platform::ShortestText(0.1f);          // "0.1"
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads the whole of `text` as one finite decimal number into `out`, rounded correctly to its
// type: an optional minus, digits with an optional point (at least one digit), an optional
// exponent ("e-3", "E+07"). No spaces, no plus in front, no hexadecimal, infinity or NaN. A number
// beyond the type's range (one that would read as infinity, or as zero from digits that are not
// all zero) is refused. On false `out` is left alone.
bool ParseDecimal(std::string_view text, double& out);
bool ParseDecimal(std::string_view text, float& out);

// The fewest digits that read back as exactly `value`, as std::to_chars writes them: plain
// ("0.25", "-300") or with an exponent ("1e-07", "3.4028235e+38"), whichever is shorter, plain on a
// tie. Infinity and NaN are "inf", "-inf" and "nan".
std::string ShortestText(float value);

// The float's bits, so that -0 differs from 0 and a NaN equals itself.
uint32_t FloatBits(float value);

}  // namespace platform
