// Reads the remote configuration's answer: one JSON object whose integer members are the game's
// remote settings. Strict JSON: anything malformed rejects the whole answer.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class RemoteConfigParser {
public:
    using Settings = std::map<std::string, int32_t>;

    // Members may hold any JSON value; only whole numbers that fit 32 bits become settings (so
    // 5.0, "5" or 1e1 do not). A repeated name keeps its last value. `why` tells what was wrong.
    static std::optional<Settings> Parse(std::string_view json, std::string* why = nullptr);

    // Nesting deeper than this is refused rather than followed.
    static constexpr int MAX_DEPTH = 32;

private:
    explicit RemoteConfigParser(std::string_view text) : text_(text) {}

    bool ParseObject(Settings* settings, int depth);
    bool ParseArray(int depth);
    // Parses any value; sets `integer` when it is a whole number that fits 32 bits.
    bool ParseValue(std::optional<int32_t>& integer, int depth);
    bool ParseString(std::string& out);
    bool ParseEscape(std::string& out);
    bool ParseHex4(uint32_t& code);
    bool ParseNumber(std::optional<int32_t>& integer);
    bool ParseLiteral(std::string_view word);
    void SkipSpace();
    bool Eat(char c);
    bool Fail(std::string why);

    std::string_view text_;
    size_t pos_ = 0;
    std::string error_;
};

}  // namespace game
