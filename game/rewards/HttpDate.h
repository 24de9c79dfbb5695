// The date of an HTTP answer's "date" header: only the IMF-fixdate form, stated in GMT
// ("Sun, 06 Nov 1994 08:49:37 GMT"), with a day name that matches the date. It reads what a
// server sends, so it takes any text and answers none for anything else.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class HttpDate {
public:
    HttpDate() = delete;

    // Ticks (100 ns since 0001-01-01 UTC) of the date, or none when the text is not such a date.
    static std::optional<int64_t> Parse(std::string_view text);
    // The same form for a moment in ticks (years 1 to 9999; whole seconds, the rest dropped).
    static std::string Format(int64_t ticks);
};

}  // namespace game
