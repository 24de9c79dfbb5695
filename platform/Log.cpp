/*
 * Turns a message into one printable line and writes it to stderr. LogLine runs the message
 * through Printable before adding its own newline, so a newline inside the message comes out as
 * \x0a and cannot start a second line.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += "\\x";
    out += HEX[byte >> 4];
    out += HEX[byte & 0xf];
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f) {
            AppendEscaped(out, byte);
            continue;
        }
        // U+0080 to U+009F in UTF-8: some terminals take them as control sequences as well.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Both bytes are escaped and the loop steps past the second: c2 9b becomes \xc2\x9b, while
        // c2 a9 passes unchanged.
        if (byte == 0xc2 && next >= 0x80 && next <= 0x9f) {
            AppendEscaped(out, byte);
            AppendEscaped(out, next);
            ++i;
            continue;
        }
        out += static_cast<char>(byte);
    }
    return out;
}

void LogLine(const std::string& line) {
    const std::string text = "quorvane: " + Printable(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
