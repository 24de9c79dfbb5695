// One-line problem reports of the platform services, written to stderr with the game's name in front.
#pragma once
#include <string>

namespace platform {

// Writes "quorvane: <line>" and a newline to stderr in one write, so lines of services never interleave.
void LogLine(const std::string& line);

}  // namespace platform
