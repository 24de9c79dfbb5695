// The page's options, from its address: `?seed=1&autoplay&games=3` reads as the game's command
// line `--seed 1 --autoplay --games 3`, so both take the same options with the same checks. Only
// the options that make sense in a page are taken, those the command line's table marks inPage
// (app/CommandLine.cpp: the seed and the bot's, not a window's or a script's); any other is named
// in the reason and ignored. One more is the page's own: `speed=N` (1 to 100) lets the bot play
// N frames for each one the browser shows, so tests and the benchmark see whole games in seconds.
#pragma once
#include <string>
#include <string_view>

#include "app/CommandLine.h"

namespace frontend {

struct PageOptions {
    app::CommandLine options;
    int speed = 1;        // frames the game runs for each one the browser shows (with autoplay)
    std::string problem;  // empty when every option was taken; else one line for the console

    // `query` is the address's search part, with or without its leading '?'.
    static PageOptions Parse(std::string_view query);
};

}  // namespace frontend
