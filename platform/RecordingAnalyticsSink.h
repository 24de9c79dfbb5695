// An analytics sink that keeps every event in memory: for headless runs and tests.
#pragma once
#include <vector>

#include "platform/AnalyticsSink.h"

namespace platform {

class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        double value = 0;
        AnalyticsParams params;
        bool operator==(const Event&) const = default;
    };

    void Log(const std::string& name, double value, const AnalyticsParams& params) override {
        events.push_back({name, value, params});
    }

    std::vector<Event> events;  // in the order logged
};

}  // namespace platform
