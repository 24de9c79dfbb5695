#include "platform/FileAnalyticsSink.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/JsonWriter.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace platform {

namespace {

std::string NowIsoUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

FileAnalyticsSink::FileAnalyticsSink(const std::filesystem::path& file) : path_(file) {
    std::string why;
    const int fd = RegularFile::OpenForAppend(file, why);
    if (fd >= 0 && !(file_ = fdopen(fd, "a"))) {
        why = "cannot be streamed";
        ::close(fd);
    }
    if (!file_) LogLine("analytics file '" + file.string() + "' cannot be opened (" + why + "); events will be dropped");
}

FileAnalyticsSink::~FileAnalyticsSink() {
    if (file_) std::fclose(file_);
}

void FileAnalyticsSink::Log(const std::string& name, double value, const AnalyticsParams& params) {
    if (!file_) return;
    JsonWriter json;
    json.BeginObject().Key("time").String(NowIsoUtc()).Key("name").String(name).Key("value").Number(value);
    json.Key("parameters").BeginObject();
    for (const auto& [key, text] : params) json.Key(key).String(text);
    json.End().End();
    const std::string line = json.str() + '\n';
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (!written && !failing_)
        LogLine("analytics file '" + path_.string() + "': a write failed; events are dropped");
    failing_ = !written;
}

}  // namespace platform
