// Collects the engine's log lines for one test instead of printing them.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines equal to `line`.
    long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    // Whether some line contains `part`.
    bool Contains(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::vector<std::string> lines;
};
