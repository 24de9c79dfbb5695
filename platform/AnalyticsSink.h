// Where the game's analytics events go: a name, a value to sum and text parameters per event.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;  // in the order given

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Log(const std::string& name, double value, const AnalyticsParams& params) = 0;
};

}  // namespace platform
