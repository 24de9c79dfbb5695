// The options of the `quorvane` command, read from argv; what went wrong as a line for the player.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

    // One option, written once: how --help and the README name it and how its value is read.
    // Parse() and Usage() are both made from Options(), and a test holds the README's table of
    // options to it, so the three cannot drift apart.
    struct Option {
        std::string_view name;                               // "--seed"
        std::string_view argument;                           // its value as the usage names it ("N"); empty: a switch
        std::string_view help;                               // the usage's text for it, its lines apart at '\n'
        std::string_view needs;                              // a bad or missing value is told "--seed " + needs
        bool (*read)(CommandLine&, std::string_view value);  // false: not a value it takes
        bool inPage = false;                                 // the web page takes it from its address too ("?seed=1")
    };

    static CommandLine Parse(int argc, const char* const* argv);
    static std::string Usage();
    static std::span<const Option> Options();            // in the order --help lists them
    static const Option* Find(std::string_view option);  // "--seed" (or "-h"); null for none
};

}  // namespace app
