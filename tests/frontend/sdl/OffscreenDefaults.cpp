// Every test here runs off-screen with SDL's software renderer and a silent audio driver unless
// the environment already says otherwise, so the tests behave the same from CTest, from a shell
// and on a desktop with a display.
#include <cstdlib>

namespace {

const bool OFFSCREEN_DEFAULTS = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);  // no GL stack behind the off-screen window
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
