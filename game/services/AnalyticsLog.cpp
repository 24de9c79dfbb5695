/*
 * Turns game events into named records with text parameters and passes them to the analytics sink.
 * The named methods all go through LogBase(), which decides whether an event leaves the app.
 * Bind() must come first, since events logged before it are dropped with a warning.
 */
#include "game/services/AnalyticsLog.h"

#include "engine/Log.h"
#include "game/progress/StatisticsManager.h"
#include "game/services/Services.h"

namespace game {

// The static is created on first use, so it exists however early an event is logged. Returning a
// reference lets Bind() replace the stored value.
engine::Ref<StatisticsManager>& AnalyticsLog::Statistics() {
    static engine::Ref<StatisticsManager> statistics;
    return statistics;
}

void AnalyticsLog::Bind(StatisticsManager* statistics) { Statistics() = engine::Ref<StatisticsManager>(statistics); }

void AnalyticsLog::LogBase(const std::string& id, int weight, const platform::AnalyticsParams& param) {
    StatisticsManager* statistics = Statistics().get();
    if (!statistics) {
        // Before the statistics have started nobody knows whether this is a development build.
        engine::Log::Warning("analytics event \"" + id + "\" dropped: the statistics have not started");
        return;
    }
    // Tested before the sink, so the suppressed line is written even when no analytics service is
    // set up.
    if (statistics->isDevelopment) {
        engine::Log::Info(SUPPRESSED_LINE);
        return;
    }
    platform::AnalyticsSink* sink = Services::Get().analytics;
    // Without a sink the event is dropped with no log line.
    if (!sink) return;
    sink->Log(id, static_cast<double>(weight), param);
}

void AnalyticsLog::LogGameStart() { LogBase("game_start", 1); }
void AnalyticsLog::LogTutorialStart() { LogBase("tutorial_start", 1); }
void AnalyticsLog::LogTutorialDone() { LogBase("tutorial_done", 1); }
void AnalyticsLog::LogGameEnd(int score) { LogBase("game_end", 1, {{"score", std::to_string(score)}}); }

// Amounts travel as text: a gain of 250 that makes a total of 1250 sends "250" and "1250". The
// weight stays 1, so summing weights counts gains, not diamonds.
void AnalyticsLog::LogDiamondsGained(int64_t amount, int64_t total) {
    LogBase("diamonds_gained", 1, {{"amount", std::to_string(amount)}, {"total", std::to_string(total)}});
}

void AnalyticsLog::LogSpinWheel() { LogBase("spin_wheel", 1); }
void AnalyticsLog::LogDailyBonus(int streak) { LogBase("daily_bonus", 1, {{"streak", std::to_string(streak)}}); }
void AnalyticsLog::LogShare() { LogBase("shared", 1); }
void AnalyticsLog::LogShopAd() { LogBase("shop_ad", 1); }
void AnalyticsLog::LogRevive() { LogBase("revive", 1); }
void AnalyticsLog::LogReviveAd() { LogBase("revive_ad", 1); }

}  // namespace game
