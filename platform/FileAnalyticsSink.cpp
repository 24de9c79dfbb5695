#include "platform/FileAnalyticsSink.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Log.h"

namespace platform {

namespace {

// Appends `text` as a JSON string. Bytes from 0x80 up pass unchanged: the game's texts are UTF-8.
void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", c);
                    out += code;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// The shortest text that reads back as `value`; JSON has no NaN or infinity, so those are null.
void AppendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    out.append(text, end);
}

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
    file_ = std::fopen(file.c_str(), "a");
    if (!file_) LogLine("analytics file '" + file.string() + "' cannot be opened; events will be dropped");
}

FileAnalyticsSink::~FileAnalyticsSink() {
    if (file_) std::fclose(file_);
}

void FileAnalyticsSink::Log(const std::string& name, double value, const AnalyticsParams& params) {
    if (!file_) return;
    std::string line = "{\"time\":\"" + NowIsoUtc() + "\",\"name\":";
    AppendJsonString(line, name);
    line += ",\"value\":";
    AppendJsonNumber(line, value);
    line += ",\"parameters\":{";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i > 0) line += ',';
        AppendJsonString(line, params[i].first);
        line += ':';
        AppendJsonString(line, params[i].second);
    }
    line += "}}\n";
    const bool written =
        std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (!written && !failing_)
        LogLine("analytics file '" + path_.string() + "': a write failed; events are dropped");
    failing_ = !written;
}

}  // namespace platform
