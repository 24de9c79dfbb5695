#include "game/rewards/TimeFetcher.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/HttpClient.h"

namespace game {

namespace {

constexpr int64_t TICKS_PER_SECOND = 10000000;
constexpr float RETRY_SECONDS = 0.5f;

float GameClock() {
    const engine::World* w = engine::World::Current();
    return w ? static_cast<float>(w->time.time) : 0.0f;
}

bool ReadNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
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

std::optional<int64_t> TimeFetcher::ParseHttpDate(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": every field sits at a fixed place.
    static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text.substr(5, 2), day) || !ReadNumber(text.substr(12, 4), year) ||
        !ReadNumber(text.substr(17, 2), hour) || !ReadNumber(text.substr(20, 2), minute) ||
        !ReadNumber(text.substr(23, 2), second))
        return std::nullopt;
    int month = 0;
    while (month < 12 && months[month] != text.substr(8, 3)) ++month;
    if (month == 12 || year < 1 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month + 1)) return std::nullopt;
    const int64_t seconds = DaysFromEpoch(year, month + 1, day) * 86400 + hour * 3600 + minute * 60 + second;
    return seconds * TICKS_PER_SECOND;
}

engine::Routine TimeFetcher::FetchTime() {
    std::shared_ptr<TimeFetcher> self = shared_from_this();  // the answer may come after the caller lets go
    const Services& services = Services::Get();
    if (!services.http || !services.settings) co_return;  // no network: the clock stays not ready
    const std::string url = services.settings->timeServer;
    const float startTime = GameClock();
    for (;;) {
        auto response = std::make_shared<std::optional<platform::HttpResponse>>();
        services.http->Get(url, [response](const platform::HttpResponse& r) { *response = r; });
        while (!*response) co_await engine::WaitForNextFrame();
        const std::optional<std::string> date = (*response)->HeaderValue("date");
        if (!date) {
            co_await engine::WaitForSecondsRealtime(RETRY_SECONDS);
            continue;
        }
        const std::optional<int64_t> ticks = ParseHttpDate(*date);
        if (!ticks) {
            engine::Log::Warning("The time server's date could not be read: " + *date);
            co_return;
        }
        const float now = GameClock();
        if (GameManager* gm = GameManager::Instance.get()) gm->timeFetched = now;
        self->time = *ticks + static_cast<int64_t>((now - startTime) * static_cast<float>(TICKS_PER_SECOND));
        co_return;
    }
}

}  // namespace game
