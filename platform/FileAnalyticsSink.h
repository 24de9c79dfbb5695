// Analytics events appended to a local file, one JSON object a line (JSON Lines), flushed per event:
// {"time":"2026-01-31T12:00:00.250Z","name":"game_end","value":1,"parameters":{"score":"42"}}
// The time is UTC. A file that cannot be opened is reported as one line and its events dropped.
#pragma once
#include <cstdio>
#include <filesystem>

#include "platform/AnalyticsSink.h"

namespace platform {

class FileAnalyticsSink final : public AnalyticsSink {
public:
    explicit FileAnalyticsSink(const std::filesystem::path& file);
    ~FileAnalyticsSink() override;
    FileAnalyticsSink(const FileAnalyticsSink&) = delete;
    FileAnalyticsSink& operator=(const FileAnalyticsSink&) = delete;

    void Log(const std::string& name, double value, const AnalyticsParams& params) override;

    bool IsOpen() const { return file_ != nullptr; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failing_ = false;  // the last write failed: further failures stay quiet until one succeeds
};

}  // namespace platform
