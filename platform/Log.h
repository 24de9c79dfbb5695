// One-line problem reports of the platform services, written to stderr with the game's name in front.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Writes "quorvane: <line>" and a newline to stderr in one write, so lines of services never
// interleave. Control bytes in the line (from a file name or a settings file) are escaped first.
void LogLine(const std::string& line);

// The text with every control byte (C0, DEL and the two-byte C1 forms) written as \xNN, so that
// outside text cannot move the cursor, recolour or clear the player's terminal.
std::string Printable(std::string_view text);

}  // namespace platform
