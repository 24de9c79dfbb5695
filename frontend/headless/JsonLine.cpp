#include "frontend/headless/JsonLine.h"

namespace frontend {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` (overlong forms, surrogates and
// code points above U+10FFFF are not), or 0.
size_t SequenceLength(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    const size_t n = b0 >= 0xc2 && b0 <= 0xdf ? 2 : b0 >= 0xe0 && b0 <= 0xef ? 3
                                                : b0 >= 0xf0 && b0 <= 0xf4   ? 4
                                                                             : 0;
    if (n == 0 || s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((byte(i) & 0xc0) != 0x80) return 0;
    if (b0 == 0xe0 && byte(1) < 0xa0) return 0;   // overlong
    if (b0 == 0xed && byte(1) >= 0xa0) return 0;  // a surrogate
    if (b0 == 0xf0 && byte(1) < 0x90) return 0;   // overlong
    if (b0 == 0xf4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
    return n;
}

}  // namespace

std::string JsonLine::ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const size_t n = SequenceLength(text);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for each byte that starts no whole character
            text.remove_prefix(1);
            continue;
        }
        out.append(text.substr(0, n));
        text.remove_prefix(n);
    }
    return out;
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view value) {
    At(key) = ValidUtf8(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, bool value) {
    At(key) = value;
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, int value) {
    At(key) = value;
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, float value) {
    At(key) = platform::JsonNumber(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::initializer_list<float> values) {
    platform::Json list = platform::Json::array();
    for (const float v : values) list.push_back(platform::JsonNumber(v));
    At(key) = std::move(list);
    return *this;
}

}  // namespace frontend
