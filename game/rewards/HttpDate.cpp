#include "game/rewards/HttpDate.h"

#include <array>
#include <cstdio>

#include "game/rewards/Ticks.h"

namespace game {

namespace {

constexpr std::array<std::string_view, 12> MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> WEEKDAYS{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};  // 0001-01-01 was a Monday

// Exactly `text.size()` decimal digits: no sign, no blank, nothing else.
bool ReadDigits(std::string_view text, int& out) {
    if (text.empty()) return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar.
int64_t DaysFromEpoch(int year, int month, int day) {
    static constexpr std::array<int, 12> before{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int64_t y = year - 1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return y * 365 + y / 4 - y / 100 + y / 400 + before[month - 1] + (leap && month > 2 ? 1 : 0) + day - 1;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::string HttpDate::Format(int64_t ticks) {
    if (ticks < 0) ticks = 0;
    const int64_t seconds = ticks / ticks::PER_SECOND;
    int64_t days = seconds / 86400;
    const int64_t daySeconds = seconds % 86400;
    const int weekday = static_cast<int>(days % 7);
    int year = 1;
    while (year < 9999 && days >= DaysFromEpoch(year + 1, 1, 1)) ++year;
    days -= DaysFromEpoch(year, 1, 1);
    int month = 1;
    while (month < 12 && days >= DaysInMonth(year, month)) days -= DaysInMonth(year, month++);
    char out[64];
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d GMT", std::string(WEEKDAYS[weekday]).c_str(),
                  static_cast<int>(days) + 1, std::string(MONTHS[month - 1]).c_str(), year,
                  static_cast<int>(daySeconds / 3600), static_cast<int>(daySeconds / 60 % 60),
                  static_cast<int>(daySeconds % 60));
    return out;
}

std::optional<int64_t> HttpDate::Parse(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": every field sits at a fixed place, every number has its
    // fixed count of digits, and the day name must be the one of that date.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text.substr(5, 2), day) || !ReadDigits(text.substr(12, 4), year) ||
        !ReadDigits(text.substr(17, 2), hour) || !ReadDigits(text.substr(20, 2), minute) ||
        !ReadDigits(text.substr(23, 2), second))
        return std::nullopt;
    int month = 0;
    while (month < 12 && MONTHS[month] != text.substr(8, 3)) ++month;
    // A leap second (60) is a valid HTTP date; it reads as the first second of the next minute.
    if (month == 12 || year < 1 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month + 1)) return std::nullopt;
    const int64_t days = DaysFromEpoch(year, month + 1, day);
    if (WEEKDAYS[days % 7] != text.substr(0, 3)) return std::nullopt;
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * ticks::PER_SECOND;
}

}  // namespace game
