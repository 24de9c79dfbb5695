// The options of the `quorvane` command, read from argv; what went wrong as a line for the player.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;  // a file, or "-" for standard input; empty: none
    std::optional<uint64_t> seed;
    std::string dataDir;                // empty: the XDG data folder
    std::vector<std::string> settings;  // --set key=value, in order
    std::optional<int> width, height;   // --window WxH
    bool fullscreen = false;
    std::string screenshot;     // --screenshot FILE
    std::optional<int> frames;  // --frames N, with --screenshot
    bool development = false;
    bool autoplay = false;     // --autoplay: the bot plays
    std::optional<int> games;  // --games N, with --autoplay
    std::optional<int> skill;  // --skill PERCENT, with --autoplay (default 100)
    bool keys = false;         // --keys, with --autoplay: the bot plays with keys only

    std::string error;  // empty when the command line is good

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
};

}  // namespace app
