// Fuzzes the command line: any arguments (one a line of the input) must give either a clear,
// printable one-line error or options that hold together.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args{"quorvane"};
    while (!text.empty() && args.size() < 64) {
        const size_t end = text.find('\n');
        std::string arg(text.substr(0, end));
        if (arg.find('\0') != std::string::npos) return -1;  // argv cannot hold a NUL byte
        args.push_back(std::move(arg));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const app::CommandLine c = app::CommandLine::Parse(static_cast<int>(args.size()), argv.data());
    if (!c.error.empty()) {
        // One line on the terminal once escaped, whatever the arguments held.
        const std::string shown = platform::Printable(c.error);
        for (const char ch : shown)
            if (static_cast<unsigned char>(ch) < 0x20) std::abort();
        return 0;
    }
    if (!c.script.empty() && !c.headless) std::abort();
    if (c.frames && c.screenshot.empty()) std::abort();
    if (!c.screenshot.empty() && c.headless) std::abort();
    if (c.width.has_value() != c.height.has_value()) std::abort();
    if (c.width && (*c.width < 1 || *c.width > 16384 || *c.height < 1 || *c.height > 16384)) std::abort();
    for (const std::string& s : c.settings)
        if (s.find('=') == std::string::npos) std::abort();
    return 0;
}
