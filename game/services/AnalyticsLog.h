// The game's analytics events: every event name and its parameters, sent to the analytics service
// unless the statistics say this run is a development build or an automated test device.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "platform/AnalyticsSink.h"

namespace game {

class StatisticsManager;

class AnalyticsLog {
public:
    AnalyticsLog() = delete;

    // The line written instead of an event when events are suppressed.
    static constexpr const char* SUPPRESSED_LINE = "Not registering events in development builds or on Google PLR.";

    // The statistics keeper whose `isDevelopment` decides whether events leave the app; set by its Init.
    static void Bind(StatisticsManager* statistics);

    // Sends one event named `id` with `weight` as its value to sum and `param` as its parameters.
    static void LogBase(const std::string& id, int weight, const platform::AnalyticsParams& param = {});

    static void LogGameStart();
    static void LogTutorialStart();
    static void LogTutorialDone();
    static void LogGameEnd(int score);
    static void LogDiamondsGained(int64_t amount, int64_t total);
    static void LogSpinWheel();
    static void LogDailyBonus(int streak);
    static void LogShare();
    static void LogShopAd();
    static void LogRevive();
    static void LogReviveAd();

private:
    static engine::Ref<StatisticsManager>& Statistics();
};

}  // namespace game
