// A software renderer drawing into an off-screen window of its own, whose pixels a test reads and
// sets as they lie in memory.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sdltest {

class SoftwareWindow {
public:
    SoftwareWindow(int width, int height) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window_ = SDL_CreateWindow("software", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window_) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    ~SoftwareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SoftwareWindow(const SoftwareWindow&) = delete;
    SoftwareWindow& operator=(const SoftwareWindow&) = delete;

    SDL_Surface* surface() const { return SDL_GetWindowSurface(window_); }
    // The window's pixels as they lie in memory, the unused fourth byte too.
    std::vector<uint32_t> Words() const {
        SDL_RenderFlush(renderer);
        std::vector<uint32_t> words(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y)
            std::memcpy(&words[static_cast<size_t>(y) * width_], static_cast<uint8_t*>(surface()->pixels) + y * surface()->pitch,
                        static_cast<size_t>(width_) * 4);
        return words;
    }
    void SetWords(const std::vector<uint32_t>& words) const {
        SDL_RenderFlush(renderer);
        for (int y = 0; y < height_; ++y)
            std::memcpy(static_cast<uint8_t*>(surface()->pixels) + y * surface()->pitch, &words[static_cast<size_t>(y) * width_],
                        static_cast<size_t>(width_) * 4);
    }

    SDL_Renderer* renderer = nullptr;

private:
    int width_, height_;
    SDL_Window* window_ = nullptr;
};

// The number of words that differ (a missing one counts as differing).
inline int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

}  // namespace sdltest
