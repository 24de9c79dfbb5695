#include "game/rewards/GameNotification.h"

#include <charconv>

namespace game {

namespace {

template <class T>
bool ReadWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string GameNotification::Serialize() const {
    return id + ";" + std::to_string(static_cast<int>(type)) + ";" + std::to_string(time);
}

// Records are written only by Serialize, but the store outlives versions of the game and may be
// damaged: anything that is not a whole record reads as no record, never as a half one.
std::optional<GameNotification> GameNotification::Deserialize(std::string_view s) {
    const size_t first = s.find(';');
    if (first == std::string_view::npos) return std::nullopt;
    const size_t second = s.find(';', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view id = s.substr(0, first);
    const std::string_view type = s.substr(first + 1, second - first - 1);
    const std::string_view time = s.substr(second + 1);
    GameNotification record;
    uint32_t idNumber = 0;
    int typeNumber = 0;
    if (!ReadWhole(id, idNumber) || !ReadWhole(type, typeNumber) || !ReadWhole(time, record.time)) return std::nullopt;
    if (typeNumber < static_cast<int>(NotificationType::WHEEL) || typeNumber > static_cast<int>(NotificationType::REMINDER))
        return std::nullopt;
    record.id = std::string(id);
    record.type = static_cast<NotificationType>(typeNumber);
    return record;
}

}  // namespace game
