// A bare SDL program, the yardstick the game's window is measured against: it links SDL, SDL_ttf,
// libpng and the game's PNG writer and nothing of the game, so its start-up and memory are what
// any SDL program of this kind pays.
//
//   bare_window start PNG            a window and renderer, the game's two fonts opened and a label
//                                    drawn, one frame presented (a byte to the pipe named by
//                                    QV_BENCH_SIGNAL_FD, as the game signals its first frame), then
//                                    the frame read back and written to PNG; exit.
//   bare_window copy W H             the floor of a drawn frame at W x H: a picture of the window's
//                                    size and format copied whole (no blending) and presented, 300
//                                    times after 60 untimed; prints the median frame in microseconds.
//   bare_window paced SECONDS PNG    the picture in PNG shown in a window of its size at 60 frames a
//                                    second for SECONDS, each frame one copy and a present, paced by
//                                    sleeping until the frame's slot is over (as the game's window
//                                    paces itself); exit.
#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "frontend/sdl/PngFile.h"
#include "frontend/sdl/TextCache.h"

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

void Signal() {
    const char* fd = std::getenv("QV_BENCH_SIGNAL_FD");
    if (!fd) return;
    const char byte = 1;
    [[maybe_unused]] auto n = write(std::atoi(fd), &byte, 1);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Window(int w, int h) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

int Start(const std::string& png) {
    Window w(WIDTH, HEIGHT);
    if (!w.renderer || TTF_Init() != 0) return 1;
    TTF_Font* regular = TTF_OpenFont(frontend::TextCache::REGULAR_FONT, 48);
    TTF_Font* bold = TTF_OpenFont(frontend::TextCache::BOLD_FONT, 96);
    if (!regular || !bold) return 1;
    SDL_Surface* text = TTF_RenderUTF8_Blended(bold, "QUORVANE", SDL_Color{255, 255, 255, 255});
    SDL_Texture* label = SDL_CreateTextureFromSurface(w.renderer, text);
    SDL_SetRenderDrawColor(w.renderer, 11, 16, 38, 255);
    SDL_RenderClear(w.renderer);
    const SDL_Rect at{(WIDTH - text->w) / 2, 200, text->w, text->h};
    SDL_RenderCopy(w.renderer, label, nullptr, &at);
    SDL_RenderPresent(w.renderer);
    Signal();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    // The game's own PNG writer, with its settings: the same encoding work as the game's screenshot.
    const bool saved = frontend::WritePng(png, static_cast<const uint8_t*>(shot->pixels), WIDTH, HEIGHT, shot->pitch,
                                          nullptr);
    SDL_FreeSurface(shot);
    SDL_FreeSurface(text);
    SDL_DestroyTexture(label);
    TTF_CloseFont(regular);
    TTF_CloseFont(bold);
    TTF_Quit();
    return saved ? 0 : 1;
}

// The picture of a PNG file as RGBA rows; false when it cannot be read.
bool ReadPng(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

int Paced(double seconds, const std::string& png) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadPng(png, rgba, width, height)) return 1;
    Window w(width, height);
    if (!w.renderer) return 1;
    // In the window's own format, as a careful program keeps a picture it copies every frame.
    const Uint32 format = SDL_GetWindowPixelFormat(w.window);
    std::vector<uint8_t> pixels(rgba.size());
    SDL_Texture* texture = SDL_CreateTexture(w.renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture ||
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4, format, pixels.data(), width * 4))
        return 1;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto due = Clock::now();
    for (bool quit = false; !quit && Clock::now() < end;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(w.renderer);
        due += period;
        const auto now = Clock::now();
        if (now > due + period) due = now;  // late by more than a frame: start the schedule afresh
        if (now < due) std::this_thread::sleep_for(due - now);
    }
    SDL_DestroyTexture(texture);
    return 0;
}

int Copy(int width, int height) {
    Window w(width, height);
    if (!w.renderer) return 1;
    const Uint32 format = SDL_GetWindowPixelFormat(w.window);
    SDL_Texture* texture = SDL_CreateTexture(w.renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return 1;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    std::vector<double> times;
    for (int i = 0; i < 360; ++i) {
        const auto from = std::chrono::steady_clock::now();
        SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(w.renderer);
        if (i >= 60) times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
    }
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    std::printf("%.1f\n", times[times.size() / 2]);
    SDL_DestroyTexture(texture);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    if (argc == 3 && std::strcmp(argv[1], "start") == 0) return Start(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "copy") == 0) return Copy(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "paced") == 0) return Paced(std::atof(argv[2]), argv[3]);
    std::fprintf(stderr, "usage: bare_window start PNG | copy W H | paced SECONDS PNG\n");
    return 2;
}
