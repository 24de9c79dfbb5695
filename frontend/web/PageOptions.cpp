/*
 * Splits an address's query into pairs, decodes each and rebuilds them as an argument list for
 * app::CommandLine::Parse. The speed pair is checked here and never reaches that parser. Refusals
 * don't stop the reading: they are gathered and joined into one problem text at the end.
 */
#include "frontend/web/PageOptions.h"

#include <cstdlib>
#include <vector>

namespace frontend {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: '+' is a space and %XX a byte; a broken escape stays as it was written.
std::string Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // %2B gives 2 * 16 + 11 = 43, a plus sign, which goes straight to the output and so
            // doesn't become a space.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

PageOptions PageOptions::Parse(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> args = {"quorvane"};
    std::string ignored;
    std::string speedProblem;
    int speed = 1;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Without the npos test, amp + 1 would wrap to 0 and the last pair would be read forever.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Splitting comes before decoding, so an escaped & or = stays part of its name or value.
        const std::string name = Decode(pair.substr(0, eq));
        if (name == "speed") {
            const std::string value = eq == std::string_view::npos ? "" : Decode(pair.substr(eq + 1));
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // "5x" stops at the x and is refused; a refused speed leaves the previous one
            // standing.
            if (value.empty() || *end != '\0' || n < 1 || n > 100)
                speedProblem = "speed takes a number from 1 to 100, not '" + value + "'";
            else
                speed = static_cast<int>(n);
            continue;
        }
        const app::CommandLine::Option* option = app::CommandLine::Find("--" + name);
        if (!option || !option->inPage) {
            ignored += (ignored.empty() ? "" : ", ") + name;
            continue;
        }
        args.push_back("--" + name);
        if (eq != std::string_view::npos) args.push_back(Decode(pair.substr(eq + 1)));
    }
    std::vector<const char*> argv;
    // These pointers reach into args, so it must not change from here until Parse returns.
    for (const std::string& a : args) argv.push_back(a.c_str());
    PageOptions page;
    page.options = app::CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
    if (!page.options.error.empty()) {
        // The error is copied before the reset wipes it. One bad option drops them all, but not
        // speed.
        page.problem = "the address's options were not used: " + page.options.error;
        page.options = app::CommandLine{};
    }
    page.speed = speed;
    if (!speedProblem.empty()) page.problem += (page.problem.empty() ? "" : "; ") + speedProblem;
    if (!ignored.empty()) {
        if (!page.problem.empty()) page.problem += "; ";
        page.problem += "options a page does not take were ignored: " + ignored;
    }
    return page;
}

}  // namespace frontend
