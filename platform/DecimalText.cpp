#include "platform/DecimalText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar is checked before the C library reads the text, so that its extras (leading spaces,
// a plus, hexadecimal, "inf", "nan") never get in. `nonzero` tells whether any digit of the
// number itself is not 0, which is how a number too small for its type is told from zero.
bool IsDecimal(std::string_view t, bool& nonzero) {
    size_t i = 0, digits = 0;
    nonzero = false;
    const auto readDigits = [&] {
        size_t count = 0;
        for (; i < t.size() && IsDigit(t[i]); ++i, ++count) nonzero |= t[i] != '0';
        return count;
    };
    if (i < t.size() && t[i] == '-') ++i;
    digits += readDigits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        digits += readDigits();
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const bool mantissaNonzero = nonzero;
        if (readDigits() == 0) return false;
        nonzero = mantissaNonzero;
    }
    return i == t.size();
}

// The C library reads and writes the decimal point of the current locale; the game's text always
// has '.', whatever locale a desktop library may have switched to.
char LocalePoint() {
    const char* point = std::localeconv()->decimal_point;
    return point && point[0] && !point[1] ? point[0] : '.';
}

template <class T>
bool Parse(std::string_view text, T& out, T (*read)(const char*, char**)) {
    bool nonzero = false;
    if (!IsDecimal(text, nonzero)) return false;
    std::string copy(text);
    const char point = LocalePoint();
    if (point != '.') std::replace(copy.begin(), copy.end(), '.', point);
    char* end = nullptr;
    const T value = read(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    if (std::isinf(value) || (value == 0 && nonzero)) return false;
    out = value;
    return true;
}

bool ReadsBackAs(uint64_t mantissa, int scale, float magnitude) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), scale);
    return std::strtof(text, nullptr) == magnitude;
}

// `magnitude`, which is `mantissa` times ten to `scale`, laid out plain or with an exponent,
// whichever is shorter. A whole number written plain shows all its exact digits (16777216, not
// 16777220), as std::to_chars does.
std::string Layout(bool negative, float magnitude, uint64_t mantissa, int scale) {
    for (; mantissa % 10 == 0; mantissa /= 10) ++scale;
    const std::string digits = std::to_string(mantissa);
    const int count = static_cast<int>(digits.size());
    const int exponent = scale + count - 1;  // the first digit's power of ten
    std::string plain;
    if (scale >= 0) {
        char whole[48];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
        plain = whole;
    } else if (exponent >= 0) {
        plain = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
        plain = "0." + std::string(-exponent - 1, '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;
    const std::string& shorter = plain.size() <= scientific.size() ? plain : scientific;
    return negative ? "-" + shorter : shorter;
}

}  // namespace

bool ParseDecimal(std::string_view text, double& out) { return Parse<double>(text, out, std::strtod); }
bool ParseDecimal(std::string_view text, float& out) { return Parse<float>(text, out, std::strtof); }

std::string ShortestText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const bool negative = std::signbit(value);
    const float magnitude = std::fabs(value);
    if (magnitude == 0) return negative ? "-0" : "0";
    // printf rounds the float's exact value correctly to any number of digits; the first count
    // that reads back as the same float is the shortest. Nine digits always do. Just above a power
    // of two the float's gap below is half its gap above, and there the rounded digits can fall
    // out of reach below while the next number up, one more in the last digit, still reads back.
    for (int count = 1;; ++count) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(magnitude));
        uint64_t mantissa = 0;
        const char* p = text;
        for (; *p && *p != 'e'; ++p)
            if (IsDigit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        const int scale = std::atoi(p + 1) - (count - 1);  // the last digit's power of ten
        for (const uint64_t candidate : {mantissa, mantissa + 1}) {
            if (ReadsBackAs(candidate, scale, magnitude) || count == 9)
                return Layout(negative, magnitude, candidate, scale);
        }
    }
}

uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace platform
