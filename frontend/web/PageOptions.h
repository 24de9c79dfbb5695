// The page's options, from its address: `?seed=1&autoplay&games=3` reads as the game's command
// line `--seed 1 --autoplay --games 3`, so both take the same options with the same checks. Only
// the options that make sense in a page are taken (seed, autoplay, games, skill, development,
// set); any other is named in the reason and ignored.
#pragma once
#include <string>
#include <string_view>

#include "app/CommandLine.h"

namespace frontend {

struct PageOptions {
    app::CommandLine options;
    std::string problem;  // empty when every option was taken; else one line for the console

    // `query` is the address's search part, with or without its leading '?'.
    static PageOptions Parse(std::string_view query);
};

}  // namespace frontend
