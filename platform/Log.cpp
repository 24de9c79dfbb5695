#include "platform/Log.h"

#include <cstdio>

namespace platform {

void LogLine(const std::string& line) {
    const std::string text = "quorvane: " + line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace platform
