// Builds one JSON object on one line, keys in the order added: what the scenario runner prints.
// Numbers are written in their shortest exact form; a number that is not finite is written null.
// Texts come from the player's store and the script too, so bytes that are not UTF-8 are replaced
// by U+FFFD: every line printed is valid JSON.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace frontend {

class JsonLine {
public:
    JsonLine() : json_(platform::Json::object()) {}

    JsonLine& Add(std::string_view key, std::string_view value);
    JsonLine& Add(std::string_view key, const char* value) { return Add(key, std::string_view(value)); }
    JsonLine& Add(std::string_view key, bool value);
    JsonLine& Add(std::string_view key, int value);
    JsonLine& Add(std::string_view key, float value);
    JsonLine& Add(std::string_view key, std::initializer_list<float> values);  // an array

    std::string str() const { return platform::JsonText(json_); }

    // `text` with every byte that starts no well-formed UTF-8 character replaced by U+FFFD.
    static std::string ValidUtf8(std::string_view text);

private:
    platform::Json& At(std::string_view key) { return json_[ValidUtf8(key)]; }
    platform::Json json_;
};

}  // namespace frontend
