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
    // 5.0, "5" or 1e1 do not). A repeated name keeps its last value. `why` tells what was wrong
    // and, where it can, at which byte.
    static std::optional<Settings> Parse(std::string_view json, std::string* why = nullptr);

    // Nesting deeper than this is refused rather than followed.
    static constexpr int MAX_DEPTH = 32;
};

}  // namespace game
