#include "frontend/headless/JsonLine.h"

namespace frontend {

JsonLine& JsonLine::Add(std::string_view key, std::string_view value) {
    json_.Key(key).String(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, bool value) {
    json_.Key(key).Bool(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, int value) {
    json_.Key(key).Number(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, float value) {
    json_.Key(key).Number(value);
    return *this;
}

JsonLine& JsonLine::Add(std::string_view key, std::initializer_list<float> values) {
    json_.Key(key).BeginArray();
    for (const float v : values) json_.Number(v);
    json_.End();
    return *this;
}

}  // namespace frontend
