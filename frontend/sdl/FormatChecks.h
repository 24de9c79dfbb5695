// Whether a way of drawing of the game's own gave SDL's very pixels, for each of the two texture
// formats the game's pictures come in (RGBA32 for sprites, ARGB8888 for text): found out once a
// format, by a check that draws both ways and compares.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace frontend {

class FormatChecks {
public:
    // Whether drawing from textures of `format` gives SDL's pixels. `check` runs the first time it
    // is asked while `canCheck` (the renderer draws into its window, unclipped) and its answer is
    // kept; until then, and for any other format, false.
    template <class Check>
    bool Passed(uint32_t format, bool canCheck, Check check) {
        for (Entry& e : entries_) {
            if (e.format != format) continue;
            if (e.state == State::Unknown) {
                if (!canCheck) return false;  // asked again later
                e.state = check() ? State::On : State::Off;
            }
            return e.state == State::On;
        }
        return false;
    }

private:
    enum class State { Unknown,
                       On,
                       Off };
    struct Entry {
        uint32_t format;
        State state;
    };
    Entry entries_[2] = {{SDL_PIXELFORMAT_RGBA32, State::Unknown}, {SDL_PIXELFORMAT_ARGB8888, State::Unknown}};
};

}  // namespace frontend
