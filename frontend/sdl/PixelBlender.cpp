#include "frontend/sdl/PixelBlender.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <cstdio>

namespace frontend {

namespace {

// The tint a picture is drawn with, in the order of a pixel's bytes: blue, green, red, alpha.
struct Tint {
    int b, g, r, a;
};

// Four pixels at once, a 16-bit lane for each byte (GCC's and Clang's vector types: SSE2 by
// default, AVX2 where the processor has it). The vectors never cross a call (all is inlined), so
// how they would be passed without AVX does not matter.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Lanes16 Div255(Lanes16 x) { return (x + 1 + (x >> 8)) >> 8; }

// `yes` where `mask` (a comparison's all-ones or zero lanes) is set, `no` elsewhere.
template <class V, class M>
[[gnu::always_inline]] inline V Pick(M mask, V yes, V no) {
    const V m = __builtin_bit_cast(V, mask);
    return (m & yes) | (~m & no);
}

// The lanes of red, green and blue; the fourth byte's are 0.
constexpr Lanes16 COLOUR = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};

// Four pixels, the way SDL blends them. Window pixels are bytes blue, green, red and one unused
// (which gets what SDL leaves there, so the pixels stay equal to the last bit); source pixels the
// same, or red, green, blue (RGBA), and alpha. SDL multiplies a tinted picture by its tint first
// and blends the product, each step rounded down, leaving 0 in the fourth byte; an untinted,
// alpha-blended one it blends with shifts by 8 instead of divisions by 255 (one of two ways, by
// the picture's layout), exact at no and at full alpha.
template <bool ADD, bool TINTED, bool RGBA>
[[gnu::always_inline]] inline void BlendFour(const uint8_t* from, uint8_t* to, Lanes16 tint) {
    Bytes16 bytes, under;
    std::memcpy(&bytes, from, 16);
    std::memcpy(&under, to, 16);
    Lanes16 s = __builtin_convertvector(bytes, Lanes16);
    const Lanes16 d = __builtin_convertvector(under, Lanes16);
    if constexpr (RGBA) s = __builtin_shufflevector(s, s, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    if constexpr (TINTED) s = Div255(s * tint);
    const Lanes16 a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    Lanes16 out;
    if constexpr (ADD) {
        out = d + Div255(s * a);
        out = Pick(out > 255, Lanes16{} + 255, out) & COLOUR;
    } else if constexpr (TINTED) {
        out = (Div255(s * a) + Div255(d * (255 - a))) & COLOUR;
    } else {
        if constexpr (RGBA) {
            // Colour: (d * (256 - a) + s * a) >> 8; the fourth byte: (a * 256 + d * (255 - a)) >> 8.
            const Lanes16 keep = (256 - a) - (~COLOUR & 1);
            const Lanes16 own = ((s * a) & COLOUR) | ((a << 8) & ~COLOUR);
            out = (d * keep + own) >> 8;
        } else {
            // Each byte (the fourth as if the picture's were 255): (s * a >> 8) + (d * (255 - a) >> 8).
            const Lanes16 mine = (s & COLOUR) | (255 & ~COLOUR);
            out = ((mine * a) >> 8) + ((d * (255 - a)) >> 8);
        }
        const Lanes16 copied = (s & COLOUR) | (255 & ~COLOUR);
        out = Pick(a == 0, d, out);
        out = Pick(a == 255, copied, out);
    }
    const Bytes16 result = __builtin_convertvector(out, Bytes16);
    std::memcpy(to, &result, 16);
}

// `four` over a row of `count` pixels four at a time; the last one to three through a copy.
template <class Four>
[[gnu::always_inline]] inline void EachFour(const uint8_t* s, uint8_t* d, int count, Four four) {
    int i = 0;
    for (; i + 4 <= count; i += 4, s += 16, d += 16) four(s, d);
    if (i == count) return;
    const size_t rest = static_cast<size_t>(count - i) * 4;
    uint8_t from[16] = {}, to[16] = {};
    std::memcpy(from, s, rest);
    std::memcpy(to, d, rest);
    four(from, to);
    std::memcpy(d, to, rest);
}

Lanes16 TintLanes(Tint t) {
    const auto b = static_cast<uint16_t>(t.b), g = static_cast<uint16_t>(t.g), r = static_cast<uint16_t>(t.r),
               a = static_cast<uint16_t>(t.a);
    return Lanes16{b, g, r, a, b, g, r, a, b, g, r, a, b, g, r, a};
}

template <bool ADD, bool TINTED, bool RGBA>
[[gnu::always_inline]] inline void BlendRowIn(const uint8_t* s, uint8_t* d, int count, Tint t) {
    const Lanes16 tint = TintLanes(t);
    EachFour(
        s, d, count, [tint](const uint8_t* from, uint8_t* to) __attribute__((always_inline)) {
            BlendFour<ADD, TINTED, RGBA>(from, to, tint);
        });
}

// A picture made ready for one tint (PixelBlender::Prepare), four pixels: for adding, each colour
// byte what it adds to the window's, the fourth 0; for blending, each colour byte the picture's
// share and the fourth what it leaves of the window's (255 - alpha). The same steps as BlendFour,
// taken once.
template <bool ADD, bool RGBA>
[[gnu::always_inline]] inline void PrepareFour(const uint8_t* from, uint8_t* to, Lanes16 tint) {
    Bytes16 bytes;
    std::memcpy(&bytes, from, 16);
    Lanes16 s = __builtin_convertvector(bytes, Lanes16);
    if constexpr (RGBA) s = __builtin_shufflevector(s, s, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    s = Div255(s * tint);
    const Lanes16 a = __builtin_shufflevector(s, s, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    Lanes16 out = Div255(s * a) & COLOUR;
    if constexpr (!ADD) out |= (255 - a) & ~COLOUR;
    const Bytes16 result = __builtin_convertvector(out, Bytes16);
    std::memcpy(to, &result, 16);
}

template <bool ADD>
[[gnu::always_inline]] inline void BlendPreparedFour(const uint8_t* from, uint8_t* to) {
    Bytes16 mine, under;
    std::memcpy(&mine, from, 16);
    std::memcpy(&under, to, 16);
    Bytes16 result;
    if constexpr (ADD) {
        const Bytes16 sum = under + mine;
        result = Pick(sum < under, Bytes16{} + 255, sum) & Bytes16{255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    } else {
        const Lanes16 p = __builtin_convertvector(mine, Lanes16), d = __builtin_convertvector(under, Lanes16);
        const Lanes16 left = __builtin_shufflevector(p, p, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
        result = __builtin_convertvector((p + Div255(d * left)) & COLOUR, Bytes16);
    }
    std::memcpy(to, &result, 16);
}

// Each kind of row made once for the processor at hand: the same code, twice as wide with AVX2.
#if defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define QV_ROW_TARGETS [[gnu::target_clones("avx2", "default")]]
#else
#define QV_ROW_TARGETS
#endif
#define QV_ROW(NAME, ADD, TINTED, RGBA) \
    QV_ROW_TARGETS void NAME(const uint8_t* s, uint8_t* d, int count, Tint t) { BlendRowIn<ADD, TINTED, RGBA>(s, d, count, t); }
QV_ROW(AddTintedRgba, true, true, true)
QV_ROW(AddRgba, true, false, true)
QV_ROW(BlendTintedRgba, false, true, true)
QV_ROW(BlendRgba, false, false, true)
QV_ROW(AddTintedArgb, true, true, false)
QV_ROW(AddArgb, true, false, false)
QV_ROW(BlendTintedArgb, false, true, false)
QV_ROW(BlendArgb, false, false, false)
#undef QV_ROW
QV_ROW_TARGETS void AddPreparedRow(const uint8_t* s, uint8_t* d, int count, Tint) {
    EachFour(
        s, d, count, [](const uint8_t* from, uint8_t* to) __attribute__((always_inline)) { BlendPreparedFour<true>(from, to); });
}
QV_ROW_TARGETS void BlendPreparedRow(const uint8_t* s, uint8_t* d, int count, Tint) {
    EachFour(
        s, d, count, [](const uint8_t* from, uint8_t* to) __attribute__((always_inline)) { BlendPreparedFour<false>(from, to); });
}
template <bool ADD, bool RGBA>
void PrepareRow(const uint8_t* s, uint8_t* d, int count, Tint t) {
    const Lanes16 tint = TintLanes(t);
    EachFour(
        s, d, count, [tint](const uint8_t* from, uint8_t* to) __attribute__((always_inline)) { PrepareFour<ADD, RGBA>(from, to, tint); });
}
#undef QV_ROW_TARGETS

using RowFunction = void (*)(const uint8_t*, uint8_t*, int, Tint);

RowFunction RowFor(bool rgba, frontend::Blend blend, bool tinted) {
    if (blend == frontend::Blend::Add)
        return rgba ? (tinted ? AddTintedRgba : AddRgba) : (tinted ? AddTintedArgb : AddArgb);
    return rgba ? (tinted ? BlendTintedRgba : BlendRgba) : (tinted ? BlendTintedArgb : BlendArgb);
}

// The test picture of the check: every alpha from none to full, colours all over.
constexpr int CHECK_W = 67, CHECK_H = 24;  // an odd width: the rows end in single pixels

uint32_t Scramble(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Each row of the picture that lies in the window, cut to it, through `row`.
void EachRow(SDL_Surface* target, const uint8_t* pixels, int width, int height, int x, int y, RowFunction row, Tint tint) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(target->w, x + width), y1 = std::min(target->h, y + height);
    if (x0 >= x1 || y0 >= y1) return;
    for (int py = y0; py < y1; ++py) {
        const uint8_t* from = pixels + (static_cast<size_t>(py - y) * width + (x0 - x)) * 4;
        uint8_t* to = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(py) * target->pitch + x0 * 4;
        row(from, to, x1 - x0, tint);
    }
}

}  // namespace

PixelBlender::PixelBlender(SDL_Renderer* renderer)
    : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The surface the software renderer draws the window's frame into, if it is one this code
// understands: 32-bit pixels of blue, green and red bytes and one unused.
SDL_Surface* WindowSurface(SDL_Renderer* renderer) {
    if (!renderer || SDL_GetRenderTarget(renderer)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return nullptr;
    return surface->format->format == SDL_PIXELFORMAT_RGB888 ? surface : nullptr;
}

SDL_Surface* PixelBlender::Target() const { return software_ ? WindowSurface(renderer_) : nullptr; }

bool PixelBlender::Ready(uint32_t sourceFormat) {
    if (!software_) return false;
    const bool canCheck = !SDL_GetRenderTarget(renderer_) && !SDL_RenderIsClipEnabled(renderer_);
    return checks_.Passed(sourceFormat, canCheck, [&] { return Calibrate(sourceFormat); });
}

// Draws the test picture through SDL from a texture of `format` and blends it here, over the same
// window pixels, for each case; the window's pixels there are put back afterwards.
bool PixelBlender::Calibrate(uint32_t format) {
    SDL_Surface* target = Target();
    if (!target || target->w < CHECK_W || target->h < CHECK_H) return false;
    SDL_RenderFlush(renderer_);
    std::vector<uint8_t> picture(CHECK_W * CHECK_H * 4), inFormat(picture.size());
    std::vector<uint32_t> under(CHECK_W * CHECK_H), saved(under.size()), bySdl(under.size());
    uint32_t seed = 12345;
    for (uint8_t& byte : picture) byte = static_cast<uint8_t>(Scramble(seed));
    for (int i = 0; i < CHECK_W; ++i) {  // a row of each: no alpha, full alpha
        picture[i * 4 + 3] = 0;
        picture[(CHECK_W + i) * 4 + 3] = 255;
    }
    for (uint32_t& p : under) p = Scramble(seed) | Scramble(seed) << 24;
    auto rowOf = [&](int y) { return static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch; };
    auto keep = [&](std::vector<uint32_t>& into) {
        for (int y = 0; y < CHECK_H; ++y) std::memcpy(into.data() + y * CHECK_W, rowOf(y), CHECK_W * 4);
    };
    auto put = [&](const std::vector<uint32_t>& from) {
        for (int y = 0; y < CHECK_H; ++y) std::memcpy(rowOf(y), from.data() + y * CHECK_W, CHECK_W * 4);
    };
    keep(saved);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, CHECK_W, CHECK_H);
    bool same = texture &&
                SDL_ConvertPixels(CHECK_W, CHECK_H, SDL_PIXELFORMAT_ARGB8888, picture.data(), CHECK_W * 4, format,
                                  inFormat.data(), CHECK_W * 4) == 0 &&
                SDL_UpdateTexture(texture, nullptr, inFormat.data(), CHECK_W * 4) == 0;
    static const Rgba TINTS[] = {{255, 255, 255, 255}, {200, 120, 40, 255}, {255, 255, 255, 90}, {90, 200, 255, 130}};
    for (frontend::Blend blend : {frontend::Blend::Alpha, frontend::Blend::Add})
        for (const Rgba& tint : TINTS) {
            if (!same) break;
            put(under);
            SDL_SetTextureBlendMode(texture, blend == frontend::Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            const SDL_Color c{tint.r, tint.g, tint.b, tint.a};
            const float w = CHECK_W, h = CHECK_H;
            const SDL_Vertex v[4] = {{{0, h}, c, {0, 1}}, {{w, h}, c, {1, 1}}, {{w, 0}, c, {1, 0}}, {{0, 0}, c, {0, 0}}};
            static const int QUAD[6] = {1, 2, 3, 1, 3, 0};  // split as GeometryBatch splits an upright quad
            SDL_RenderGeometry(renderer_, texture, v, 4, QUAD, 6);
            SDL_RenderFlush(renderer_);
            keep(bySdl);
            put(under);
            BlendInto(target, inFormat.data(), format, CHECK_W, CHECK_H, 0, 0, tint, blend);
            for (int y = 0; y < CHECK_H && same; ++y) same = std::memcmp(rowOf(y), bySdl.data() + y * CHECK_W, CHECK_W * 4) == 0;
            if (!Preparable(tint, blend)) continue;
            std::vector<uint8_t> prepared = inFormat;
            Prepare(prepared.data(), format, CHECK_W, CHECK_H, tint, blend);
            put(under);
            EachRow(target, prepared.data(), CHECK_W, CHECK_H, 0, 0, blend == frontend::Blend::Add ? AddPreparedRow : BlendPreparedRow, {});
            for (int y = 0; y < CHECK_H && same; ++y) same = std::memcmp(rowOf(y), bySdl.data() + y * CHECK_W, CHECK_W * 4) == 0;
        }
    if (texture) SDL_DestroyTexture(texture);
    put(saved);
    return same;
}

bool PixelBlender::Blend(const uint8_t* pixels, uint32_t format, int width, int height, int x, int y, Rgba color,
                         frontend::Blend blend) {
    SDL_Surface* target = Target();
    if (!target || (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_ARGB8888)) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under this picture
    BlendInto(target, pixels, format, width, height, x, y, color, blend);
    ++blends_;
    return true;
}

void PixelBlender::BlendSpan(const uint8_t* pixels, uint32_t format, uint8_t* to, int count, Rgba color,
                             frontend::Blend blend) {
    RowFor(format == SDL_PIXELFORMAT_RGBA32, blend, true)(pixels, to, count, {color.b, color.g, color.r, color.a});
}

bool PixelBlender::Preparable(Rgba color, frontend::Blend blend) {
    return blend == frontend::Blend::Add || color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
}

void PixelBlender::Prepare(uint8_t* pixels, uint32_t format, int width, int height, Rgba color, frontend::Blend blend) {
    const bool rgba = format == SDL_PIXELFORMAT_RGBA32, add = blend == frontend::Blend::Add;
    const RowFunction row = add ? (rgba ? PrepareRow<true, true> : PrepareRow<true, false>)
                                : (rgba ? PrepareRow<false, true> : PrepareRow<false, false>);
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    for (size_t at = 0; at < bytes; at += static_cast<size_t>(width) * 4) row(pixels + at, pixels + at, width, {color.b, color.g, color.r, color.a});
}

bool PixelBlender::BlendPrepared(const uint8_t* prepared, int width, int height, int x, int y, frontend::Blend blend) {
    SDL_Surface* target = Target();
    if (!target) return false;
    SDL_RenderFlush(renderer_);
    EachRow(target, prepared, width, height, x, y, blend == frontend::Blend::Add ? AddPreparedRow : BlendPreparedRow, {});
    ++blends_;
    ++preparedBlends_;
    return true;
}

void PixelBlender::BlendInto(SDL_Surface* target, const uint8_t* pixels, uint32_t format, int width, int height, int x,
                             int y, Rgba color, frontend::Blend blend) {
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    EachRow(target, pixels, width, height, x, y, RowFor(format == SDL_PIXELFORMAT_RGBA32, blend, tinted),
            {color.b, color.g, color.r, color.a});
}

}  // namespace frontend
