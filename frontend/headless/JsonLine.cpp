#include "frontend/headless/JsonLine.h"

namespace frontend {

JsonLine& JsonLine::Add(std::string_view key, std::string_view value) {
    At(key) = std::string(value);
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
