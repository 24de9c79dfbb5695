// One-line log messages. Services report problems as single lines; tests can capture them.
#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info,
                      Warning,
                      Error };

class Log {
public:
    static void Info(const std::string& line) { Write(LogLevel::Info, line); }
    static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    static void Error(const std::string& line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, const std::string& line);
    // Replaces where lines go (stderr by default); pass an empty function to restore.
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
};

}  // namespace engine
