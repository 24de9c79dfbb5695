// A bare SDL program, the yardstick the game's window is measured against: it links SDL, SDL_ttf,
// libpng and the game's PNG writer and nothing of the game, so its start-up and memory are what
// any SDL program of this kind pays.
//
//   bare_window start PNG            a window and renderer, the game's two fonts opened and a label
//                                    drawn, one frame presented (a byte to the pipe named by
//                                    QV_BENCH_SIGNAL_FD, as the game signals its first frame, then
//                                    the peak memory so far as a line "peak_kib=N"), then the frame
//                                    read back and written to PNG; exit.
//   bare_window copy W H             the floor of a drawn frame at W x H: a picture of the window's
//                                    size and format copied whole (no blending) and presented, 300
//                                    times after 60 untimed; prints the median frame in microseconds.
//   bare_window paced SECONDS PNG    the picture in PNG shown in a window of its size at 60 frames a
//                                    second for SECONDS, each frame one copy and a present, paced by
//                                    sleeping until the frame's slot is over (as the game's window
//                                    paces itself); exit.
//   bare_window replay SECONDS FILE  the frames draw_recorder wrote down from the game, drawn again
//                                    with the same SDL calls, textures and geometry, paced the same
//                                    way for SECONDS (the last frame's drawing repeated should the
//                                    recording end sooner); exit. Every texture upload happens in the
//                                    frame the game made it in.
//   bare_window same PNG PNG         0 when the two pictures are equal pixel for pixel (else 1).
//   bare_window replay-shot FILE PNG every recorded frame at once, unpaced, the last one written to
//                                    PNG as it was before being presented; exit.
#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fstream>
#include <iterator>
#include <thread>
#include <unordered_map>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/bare/DrawLog.h"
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

// The peak memory so far as a line "peak_kib=N" on the same pipe, told before the frame is read
// back for its screenshot, as the game tells its own.
void ReportPeak() {
    const char* fd = std::getenv("QV_BENCH_SIGNAL_FD");
    if (!fd) return;
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long kib = std::max(usage.ru_maxrss, resident * sysconf(_SC_PAGESIZE) / 1024);
    const std::string line = "peak_kib=" + std::to_string(kib) + "\n";
    [[maybe_unused]] auto n = write(std::atoi(fd), line.data(), line.size());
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
    ReportPeak();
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

// Sleeps until the next frame's slot on a steady schedule of 60 a second, as the game's window does.
class Pacer {
public:
    using Clock = std::chrono::steady_clock;
    void Wait() {
        due_ += PERIOD;
        const auto now = Clock::now();
        if (now > due_ + PERIOD) due_ = now;  // late by more than a frame: start the schedule afresh
        if (now < due_) std::this_thread::sleep_for(due_ - now);
    }

private:
    static constexpr auto PERIOD = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    Clock::time_point due_ = Clock::now();
};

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
    using Clock = Pacer::Clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    Pacer pacer;
    for (bool quit = false; !quit && Clock::now() < end;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        SDL_RenderCopy(w.renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(w.renderer);
        pacer.Wait();
    }
    SDL_DestroyTexture(texture);
    return 0;
}

// A recorded operation, its fields read once so that drawing it again is the SDL call alone.
struct Command {
    drawlog::Op op;
    uint32_t id = 0;
    int32_t v[4] = {0, 0, 0, 0};
    bool has[2] = {false, false};
    SDL_Rect rect[2] = {};
    SDL_FRect frect{};
    const uint8_t* data = nullptr;  // pixels, or vertices then indices
    size_t count = 0, count2 = 0;
};

class LogReader {
public:
    explicit LogReader(const std::vector<uint8_t>& bytes) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}
    bool Read(std::vector<Command>& out) {
        at_ += sizeof drawlog::MAGIC;
        while (at_ < end_) {
            Command c;
            c.op = static_cast<drawlog::Op>(*at_++);
            if (!Fields(c)) return false;
            out.push_back(c);
        }
        return true;
    }

private:
    template <class T>
    bool Get(T& value) {
        if (end_ - at_ < static_cast<ptrdiff_t>(sizeof value)) return false;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return true;
    }
    bool Bytes(size_t n, const uint8_t*& into) {
        if (static_cast<size_t>(end_ - at_) < n) return false;
        into = at_;
        at_ += n;
        return true;
    }
    bool Rect(Command& c, int which) {
        uint8_t flag = 0;
        if (!Get(flag)) return false;
        c.has[which] = flag != 0;
        return !flag || Get(c.rect[which]);
    }
    bool Fields(Command& c) {
        using drawlog::Op;
        uint8_t b[4] = {};
        switch (c.op) {
            case Op::Create: return Get(c.id) && Get(c.v[0]) && Get(c.v[1]) && Get(c.v[2]) && Get(c.v[3]);
            case Op::Update: {
                uint64_t n = 0;
                return Get(c.id) && Get(c.rect[0]) && Get(n) && Bytes(c.count = n, c.data);
            }
            case Op::Destroy:
            case Op::Target: return Get(c.id);
            case Op::BlendMode:
            case Op::ScaleMode: return Get(c.id) && Get(c.v[0]);
            case Op::ColorMod:
                if (!Get(c.id) || !Get(b[0]) || !Get(b[1]) || !Get(b[2])) return false;
                c.v[0] = b[0], c.v[1] = b[1], c.v[2] = b[2];
                return true;
            case Op::AlphaMod:
                if (!Get(c.id) || !Get(b[0])) return false;
                c.v[0] = b[0];
                return true;
            case Op::Clip:
            case Op::FillRect: return Rect(c, 0);
            case Op::DrawColor:
                if (!Get(b[0]) || !Get(b[1]) || !Get(b[2]) || !Get(b[3])) return false;
                for (int i = 0; i < 4; ++i) c.v[i] = b[i];
                return true;
            case Op::DrawBlend: return Get(c.v[0]);
            case Op::Clear: return true;
            case Op::Copy: return Get(c.id) && Rect(c, 0) && Rect(c, 1);
            case Op::CopyF: {
                uint8_t flag = 0;
                if (!Get(c.id) || !Rect(c, 0) || !Get(flag)) return false;
                c.has[1] = flag != 0;
                return !flag || Get(c.frect);
            }
            case Op::Geometry: {
                int32_t vertices = 0, indices = 0;
                if (!Get(c.id) || !Get(vertices) || !Get(indices) || vertices < 0 || indices < 0) return false;
                c.count = static_cast<size_t>(vertices), c.count2 = static_cast<size_t>(indices);
                return Bytes(c.count * sizeof(SDL_Vertex) + c.count2 * sizeof(int), c.data);
            }
            case Op::Present: return Get(c.v[0]) && Get(c.v[1]);
        }
        return false;
    }
    const uint8_t* at_;
    const uint8_t* end_;
};

// Runs one recorded command; `drawOnly` leaves out what makes, changes or removes a texture.
void Run(SDL_Renderer* r, const Command& c, std::unordered_map<uint32_t, SDL_Texture*>& textures, bool drawOnly) {
    using drawlog::Op;
    auto texture = [&](uint32_t id) -> SDL_Texture* {
        auto it = textures.find(id);
        return it == textures.end() ? nullptr : it->second;
    };
    const bool resource = c.op == Op::Create || c.op == Op::Update || c.op == Op::Destroy;
    if (drawOnly && resource) return;
    switch (c.op) {
        case Op::Create:
            textures[c.id] = SDL_CreateTexture(r, static_cast<Uint32>(c.v[0]), c.v[1], c.v[2], c.v[3]);
            break;
        case Op::Update: {
            SDL_Texture* t = texture(c.id);
            Uint32 format = 0;
            if (!t || SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0) break;
            SDL_UpdateTexture(t, &c.rect[0], c.data, c.rect[0].w * SDL_BYTESPERPIXEL(format));
            break;
        }
        case Op::Destroy:
            if (SDL_Texture* t = texture(c.id)) SDL_DestroyTexture(t);
            textures.erase(c.id);
            break;
        case Op::BlendMode: SDL_SetTextureBlendMode(texture(c.id), static_cast<SDL_BlendMode>(c.v[0])); break;
        case Op::ScaleMode: SDL_SetTextureScaleMode(texture(c.id), static_cast<SDL_ScaleMode>(c.v[0])); break;
        case Op::ColorMod:
            SDL_SetTextureColorMod(texture(c.id), static_cast<Uint8>(c.v[0]), static_cast<Uint8>(c.v[1]),
                                   static_cast<Uint8>(c.v[2]));
            break;
        case Op::AlphaMod: SDL_SetTextureAlphaMod(texture(c.id), static_cast<Uint8>(c.v[0])); break;
        case Op::Target: SDL_SetRenderTarget(r, c.id ? texture(c.id) : nullptr); break;
        case Op::Clip: SDL_RenderSetClipRect(r, c.has[0] ? &c.rect[0] : nullptr); break;
        case Op::DrawColor:
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(c.v[0]), static_cast<Uint8>(c.v[1]), static_cast<Uint8>(c.v[2]),
                                   static_cast<Uint8>(c.v[3]));
            break;
        case Op::DrawBlend: SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(c.v[0])); break;
        case Op::Clear: SDL_RenderClear(r); break;
        case Op::FillRect: SDL_RenderFillRect(r, c.has[0] ? &c.rect[0] : nullptr); break;
        case Op::Copy:
            SDL_RenderCopy(r, texture(c.id), c.has[0] ? &c.rect[0] : nullptr, c.has[1] ? &c.rect[1] : nullptr);
            break;
        case Op::CopyF:
            SDL_RenderCopyF(r, texture(c.id), c.has[0] ? &c.rect[0] : nullptr, c.has[1] ? &c.frect : nullptr);
            break;
        case Op::Geometry: {
            const auto* vertices = reinterpret_cast<const SDL_Vertex*>(c.data);
            const auto* indices = reinterpret_cast<const int*>(c.data + c.count * sizeof(SDL_Vertex));
            SDL_RenderGeometry(r, c.id ? texture(c.id) : nullptr, vertices, static_cast<int>(c.count),
                               c.count2 ? indices : nullptr, static_cast<int>(c.count2));
            break;
        }
        case Op::Present: SDL_RenderPresent(r); break;
    }
}

// `shot`: instead of pacing, every frame at once and the last one written to that PNG before it
// is presented (a check that the replay draws what the game drew).
int Replay(double seconds, const std::string& path, const std::string& shot = "") {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Command> commands;
    if (!drawlog::HeaderOk(bytes.data(), bytes.size()) || !LogReader(bytes).Read(commands)) {
        std::fprintf(stderr, "bare_window: %s is not a whole recording\n", path.c_str());
        return 1;
    }
    // The window takes the size of the recorded frames; the last frame is where a repeat starts.
    int width = 0, height = 0;
    size_t lastFrame = 0;
    for (size_t i = 0; i < commands.size(); ++i)
        if (commands[i].op == drawlog::Op::Present) {
            if (!width) width = commands[i].v[0], height = commands[i].v[1];
            if (i + 1 < commands.size()) lastFrame = i + 1;
        }
    if (!width) return 1;
    Window w(width, height);
    if (!w.renderer) return 1;
    std::unordered_map<uint32_t, SDL_Texture*> textures;
    const auto end = Pacer::Clock::now() + std::chrono::duration_cast<Pacer::Clock::duration>(std::chrono::duration<double>(seconds));
    Pacer pacer;
    size_t next = 0;
    bool repeating = false;
    for (bool quit = false; !quit && Pacer::Clock::now() < end;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (next >= commands.size()) {
            if (!shot.empty()) break;
            next = lastFrame, repeating = true;
        }
        for (; next < commands.size(); ++next) {
            const bool last = next + 1 == commands.size();
            if (last && !shot.empty() && commands[next].op == drawlog::Op::Present) {
                std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
                SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
                if (!frontend::WritePng(shot, rgba.data(), width, height, width * 4, nullptr)) return 1;
            }
            Run(w.renderer, commands[next], textures, repeating);
            if (commands[next].op == drawlog::Op::Present) break;
        }
        ++next;
        if (shot.empty()) pacer.Wait();
    }
    for (auto& [id, t] : textures)
        if (t) SDL_DestroyTexture(t);
    return 0;
}

// 0 when the two pictures are the same size and every pixel is equal; else how they differ.
int Same(const std::string& a, const std::string& b) {
    std::vector<uint8_t> pa, pb;
    int wa = 0, ha = 0, wb = 0, hb = 0;
    if (!ReadPng(a, pa, wa, ha) || !ReadPng(b, pb, wb, hb)) return 2;
    if (wa != wb || ha != hb) {
        std::printf("%dx%d against %dx%d\n", wa, ha, wb, hb);
        return 1;
    }
    size_t differing = 0;
    for (size_t i = 0; i < pa.size(); i += 4) differing += std::memcmp(&pa[i], &pb[i], 4) != 0;
    if (differing) std::printf("%zu of %zu pixels differ\n", differing, pa.size() / 4);
    return differing ? 1 : 0;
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
    if (argc == 4 && std::strcmp(argv[1], "replay") == 0) return Replay(std::atof(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "replay-shot") == 0) return Replay(1e9, argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "same") == 0) return Same(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: bare_window start PNG | copy W H | paced SECONDS PNG | replay SECONDS FILE | replay-shot FILE PNG | same PNG PNG\n");
    return 2;
}
