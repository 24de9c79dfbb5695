/*
 * Writes events as JSON lines to a stream opened once in the constructor and closed in the
 * destructor. Log builds the whole line first, then writes and flushes it, so a write error shows
 * up with the event that met it. If the file could not be opened, `file_` stays null and Log
 * returns at once.
 */
#include "platform/FileAnalyticsSink.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/Json.h"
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
    // Padding to three digits matters: 7 ms is .007, not .7.
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

FileAnalyticsSink::FileAnalyticsSink(const std::filesystem::path& file) : path_(file) {
    std::string why;
    const int fd = RegularFile::OpenForAppend(file, why);
    // After success the stream owns the descriptor and fclose closes it; after failure it is still
    // ours to close.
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
    Json event = Json::object();
    event["time"] = NowIsoUtc();
    event["name"] = name;
    event["value"] = JsonNumber(value);
    // ordered_json keeps members in a vector, so this reference holds only while nothing more is
    // added to `event`.
    Json& parameters = event["parameters"] = Json::object();
    for (const auto& [key, text] : params) parameters[key] = text;
    const std::string line = JsonText(event) + '\n';
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (!written && !failing_)
        LogLine("analytics file '" + path_.string() + "': a write failed; events are dropped");
    failing_ = !written;
}

}  // namespace platform
