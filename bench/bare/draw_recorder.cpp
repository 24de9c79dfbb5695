// Records what a program draws through SDL's renderer, frame by frame, so that bare_window can
// draw the very same frames again (`bare_window replay`): the yardstick of the game's window is a
// bare SDL program that makes the same SDL drawing calls with the same textures, without the
// game's own work around them. Loaded into the real game with LD_PRELOAD; the game itself is not
// changed, and a run without it is the game as players run it.
//
//   LD_PRELOAD=bench/libdraw_recorder.so QV_DRAWS_OUT=FILE QV_DRAWS_FRAMES=N quorvane ...
//
// From the first texture on, every texture made, its pixels as uploaded, its settings and every
// drawing call are written down; after N presented frames FILE is complete (written under a
// temporary name and renamed into place) and the recorder stops. An upload that gives a texture
// the pixels it already holds is left out: a bare program would not make it.
//
// While recording, the game is given no window surface to write into (SDL_GetWindowSurface
// answers none), so a picture it would otherwise blend into the window with its own code is drawn
// through SDL too, where the recorder sees it: the replay then draws every pixel the game draws.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bare/DrawLog.h"

namespace {

using drawlog::Op;

struct Recorder {
    std::FILE* out = nullptr;
    std::string path, temporary;
    long long framesLeft = 0;
    bool done = false;
    uint32_t nextId = 1;
    std::unordered_map<SDL_Texture*, uint32_t> ids;
    std::unordered_map<uint32_t, std::vector<uint8_t>> lastPixels;  // what each texture holds whole

    Recorder() {
        const char* file = std::getenv("QV_DRAWS_OUT");
        const char* frames = std::getenv("QV_DRAWS_FRAMES");
        if (!file || !*file) return;
        path = file;
        temporary = path + ".part";
        framesLeft = frames ? std::atoll(frames) : 600;
        out = std::fopen(temporary.c_str(), "wb");
        if (!out) return;
        drawlog::WriteHeader(out);
    }
    bool on() const { return out && !done; }
    uint32_t Id(SDL_Texture* t) {
        if (!t) return 0;
        auto it = ids.find(t);
        return it == ids.end() ? 0 : it->second;
    }
    void Finish() {
        done = true;
        std::fclose(out);
        out = nullptr;
        std::rename(temporary.c_str(), path.c_str());
    }
};

Recorder& R() {
    static Recorder recorder;
    return recorder;
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Put(const void* data, size_t size) { std::fwrite(data, 1, size, R().out); }
template <class T>
void Put(const T& value) {
    Put(&value, sizeof value);
}
void PutRect(const SDL_Rect* rect) {
    Put<uint8_t>(rect != nullptr);
    if (rect) Put(*rect);
}
void PutFRect(const SDL_FRect* rect) {
    Put<uint8_t>(rect != nullptr);
    if (rect) Put(*rect);
}

// The texture's settings after it was made: what SDL gave it, which a replay sets the same.
void PutSettings(SDL_Texture* t, uint32_t id) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(t, &blend);
    SDL_GetTextureScaleMode(t, &scale);
    SDL_GetTextureColorMod(t, &r, &g, &b);
    SDL_GetTextureAlphaMod(t, &a);
    Put(Op::BlendMode), Put(id), Put<int32_t>(blend);
    Put(Op::ScaleMode), Put(id), Put<int32_t>(scale);
    Put(Op::ColorMod), Put(id), Put(r), Put(g), Put(b);
    Put(Op::AlphaMod), Put(id), Put(a);
}

uint32_t PutCreate(SDL_Texture* t) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_QueryTexture(t, &format, &access, &w, &h);
    const uint32_t id = R().nextId++;
    R().ids[t] = id;
    Put(Op::Create), Put(id), Put<uint32_t>(format), Put<int32_t>(access), Put<int32_t>(w), Put<int32_t>(h);
    return id;
}

// Pixels uploaded to `rect` (null: the whole texture), `pitch` bytes a row.
void PutUpdate(SDL_Texture* t, uint32_t id, const SDL_Rect* rect, const void* pixels, int pitch) {
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(t, &format, nullptr, &w, &h);
    const SDL_Rect area = rect ? *rect : SDL_Rect{0, 0, w, h};
    const size_t row = static_cast<size_t>(area.w) * SDL_BYTESPERPIXEL(format);
    std::vector<uint8_t> bytes(row * area.h);
    for (int y = 0; y < area.h; ++y)
        std::memcpy(&bytes[y * row], static_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch, row);
    if (!rect || (area.x == 0 && area.y == 0 && area.w == w && area.h == h)) {
        std::vector<uint8_t>& last = R().lastPixels[id];
        if (last == bytes) return;  // the same pixels again
        last = bytes;
    } else {
        R().lastPixels.erase(id);  // a part changed: the next whole upload is written down
    }
    Put(Op::Update), Put(id), Put(area), Put<uint64_t>(bytes.size());
    Put(bytes.data(), bytes.size());
}

}  // namespace

extern "C" {

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static auto real = Real<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>("SDL_CreateTexture");
    SDL_Texture* t = real(renderer, format, access, w, h);
    if (t && R().on()) PutSettings(t, PutCreate(t));
    return t;
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    static auto real = Real<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    SDL_Texture* t = real(renderer, surface);
    if (!t || !R().on()) return t;
    const uint32_t id = PutCreate(t);
    Uint32 format = 0;
    SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr);
    // The surface's pixels as the texture holds them.
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0)) {
        SDL_LockSurface(converted);
        PutUpdate(t, id, nullptr, converted->pixels, converted->pitch);
        SDL_UnlockSurface(converted);
        SDL_FreeSurface(converted);
    }
    PutSettings(t, id);
    return t;
}

int SDL_UpdateTexture(SDL_Texture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    static auto real = Real<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    const int rc = real(t, rect, pixels, pitch);
    if (rc == 0 && R().on())
        if (const uint32_t id = R().Id(t)) PutUpdate(t, id, rect, pixels, pitch);
    return rc;
}

void SDL_DestroyTexture(SDL_Texture* t) {
    static auto real = Real<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    if (R().on())
        if (const uint32_t id = R().Id(t)) {
            Put(Op::Destroy), Put(id);
            R().lastPixels.erase(id);
        }
    R().ids.erase(t);
    real(t);
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
    static auto real = Real<int (*)(SDL_Texture*, SDL_BlendMode)>("SDL_SetTextureBlendMode");
    if (R().on()) Put(Op::BlendMode), Put(R().Id(t)), Put<int32_t>(mode);
    return real(t, mode);
}

int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode) {
    static auto real = Real<int (*)(SDL_Texture*, SDL_ScaleMode)>("SDL_SetTextureScaleMode");
    if (R().on()) Put(Op::ScaleMode), Put(R().Id(t)), Put<int32_t>(mode);
    return real(t, mode);
}

int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    static auto real = Real<int (*)(SDL_Texture*, Uint8, Uint8, Uint8)>("SDL_SetTextureColorMod");
    if (R().on()) Put(Op::ColorMod), Put(R().Id(t)), Put(r), Put(g), Put(b);
    return real(t, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    static auto real = Real<int (*)(SDL_Texture*, Uint8)>("SDL_SetTextureAlphaMod");
    if (R().on()) Put(Op::AlphaMod), Put(R().Id(t)), Put(a);
    return real(t, a);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* t) {
    static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*)>("SDL_SetRenderTarget");
    if (R().on()) Put(Op::Target), Put(R().Id(t));
    return real(renderer, t);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static auto real = Real<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderSetClipRect");
    if (R().on()) Put(Op::Clip), PutRect(rect);
    return real(renderer, rect);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    static auto real = Real<int (*)(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8)>("SDL_SetRenderDrawColor");
    if (R().on()) Put(Op::DrawColor), Put(r), Put(g), Put(b), Put(a);
    return real(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    static auto real = Real<int (*)(SDL_Renderer*, SDL_BlendMode)>("SDL_SetRenderDrawBlendMode");
    if (R().on()) Put(Op::DrawBlend), Put<int32_t>(mode);
    return real(renderer, mode);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
    static auto real = Real<int (*)(SDL_Renderer*)>("SDL_RenderClear");
    if (R().on()) Put(Op::Clear);
    return real(renderer);
}

int SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
    static auto real = Real<int (*)(SDL_Renderer*, const SDL_Rect*)>("SDL_RenderFillRect");
    if (R().on()) Put(Op::FillRect), PutRect(rect);
    return real(renderer, rect);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect* from, const SDL_Rect* to) {
    static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*)>("SDL_RenderCopy");
    if (R().on()) Put(Op::Copy), Put(R().Id(t)), PutRect(from), PutRect(to);
    return real(renderer, t, from, to);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Rect* from, const SDL_FRect* to) {
    static auto real = Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*)>("SDL_RenderCopyF");
    if (R().on()) Put(Op::CopyF), Put(R().Id(t)), PutRect(from), PutFRect(to);
    return real(renderer, t, from, to);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount) {
    static auto real =
        Real<int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int)>("SDL_RenderGeometry");
    if (R().on()) {
        Put(Op::Geometry), Put(R().Id(t)), Put<int32_t>(vertexCount), Put<int32_t>(indices ? indexCount : 0);
        Put(vertices, sizeof(SDL_Vertex) * static_cast<size_t>(vertexCount));
        if (indices) Put(indices, sizeof(int) * static_cast<size_t>(indexCount));
    }
    return real(renderer, t, vertices, vertexCount, indices, indexCount);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    Recorder& r = R();
    if (!r.on()) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Put(Op::Present), Put<int32_t>(w), Put<int32_t>(h);
    if (--r.framesLeft <= 0) r.Finish();
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    static auto real = Real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    if (R().on()) return nullptr;
    return real(window);
}

}  // extern "C"
