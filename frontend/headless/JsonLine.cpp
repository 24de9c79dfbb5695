#include "frontend/headless/JsonLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace frontend {

std::string JsonLine::Quote(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;  // UTF-8 passes through as it is
                }
        }
    }
    return out + "\"";
}

std::string JsonLine::Number(float value) {
    if (!std::isfinite(value)) return "null";
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

JsonLine& JsonLine::Key(std::string_view key) {
    if (text_.size() > 1) text_ += ",";
    text_ += Quote(key) + ":";
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::string_view value) {
    Key(key).text_ += Quote(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, bool value) {
    Key(key).text_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, int value) {
    Key(key).text_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, float value) {
    Key(key).text_ += Number(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::initializer_list<float> values) {
    Key(key).text_ += "[";
    bool first = true;
    for (float v : values) {
        if (!first) text_ += ",";
        text_ += Number(v);
        first = false;
    }
    text_ += "]";
    return *this;
}

}  // namespace frontend
