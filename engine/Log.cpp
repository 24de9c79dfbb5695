/*
 * Sends each log line to the one sink shared by the whole program when one is set, and otherwise
 * to stderr with a prefix on warnings and errors.
 */
#include "engine/Log.h"

#include <cstdio>

namespace engine {

namespace {
std::function<void(LogLevel, const std::string&)>& Sink() {
    // Built on first use, so logging also works from another file's static initialisers.
    static std::function<void(LogLevel, const std::string&)> sink;
    return sink;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: "
                                                                                           : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { Sink() = std::move(sink); }

}  // namespace engine
