/*
 * Asks the time server for its date over HTTP and turns the answer into the ticks kept in `time`.
 * FetchTime sends the request, waits frame by frame until the callback has filled in the answer,
 * and passes the date through ParseHttpDate and Plausible before it trusts it. A missing or
 * implausible date is asked for again, while an unreadable one ends the fetch with `time` still 0.
 */
#include "game/rewards/TimeFetcher.h"

#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/rewards/HttpDate.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/HttpClient.h"
#include "game/rewards/Ticks.h"

namespace game {

namespace {

constexpr float RETRY_SECONDS = 0.5f;

float GameClock() {
    const engine::World* w = engine::World::Current();
    return w ? static_cast<float>(w->time.time) : 0.0f;
}

double RealClock() {
    const engine::World* w = engine::World::Current();
    return w ? w->time.unscaledTime : 0.0;
}

// A server's text for a log line: short, printable, on one line.
std::string Printable(std::string_view text) {
    constexpr size_t SHOWN = 64;
    std::string out;
    for (char c : text.substr(0, SHOWN)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > SHOWN) out += "...";
    return out;
}

}  // namespace

std::optional<int64_t> TimeFetcher::ParseHttpDate(std::string_view text) { return HttpDate::Parse(text); }

// A date behind the last trusted one passes as long as it lies within the fixed bounds; only a
// jump ahead is limited. With 60 real seconds gone since the last trusted date, the latest date
// accepted is that date plus three days and 60 seconds.
bool TimeFetcher::Plausible(int64_t ticks, int64_t lastTrusted, double realSecondsSince) {
    if (ticks < EARLIEST || ticks > LATEST) return false;
    if (lastTrusted == 0) return true;
    // A negative span counts as none, so it cannot eat into the three days of leeway.
    const double since = realSecondsSince > 0 ? realSecondsSince : 0;
    return static_cast<double>(ticks) <= static_cast<double>(lastTrusted + AHEAD_LEEWAY) + since * ticks::PER_SECOND;
}

engine::Routine TimeFetcher::FetchTime() {
    std::shared_ptr<TimeFetcher> self = shared_from_this();  // the answer may come after the caller lets go
    const Services& services = Services::Get();
    if (!services.http || !services.settings) co_return;  // no network: the clock stays not ready
    const std::string url = services.settings->timeServer;
    const float startTime = GameClock();
    bool refused = false;  // told once that the server's date cannot be now
    for (;;) {
        // Shared with the callback, which may run after this routine is gone and must still have
        // somewhere to write. Each round makes its own, so one request's answer cannot be taken
        // for another's.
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
            engine::Log::Warning("The time server's date could not be read: " + Printable(*date));
            co_return;
        }
        const GameManager* gm = Controller();
        const double sinceTrusted = gm ? RealClock() - gm->lastTrustedAt : 0;
        if (!Plausible(*ticks, gm ? gm->lastTrusted : 0, sinceTrusted)) {
            // A server that is wrong now may be right in a moment: asked again, as when offline.
            if (!refused) engine::Log::Warning("The time server's date cannot be now: " + Printable(*date) + "; asking again");
            refused = true;
            co_await engine::WaitForSecondsRealtime(RETRY_SECONDS);
            continue;
        }
        const float now = GameClock();
        if (GameManager* gm = Controller()) gm->timeFetched = now;
        self->time = *ticks + static_cast<int64_t>((now - startTime) * static_cast<float>(ticks::PER_SECOND));
        co_return;
    }
}

}  // namespace game
