#include "frontend/sdl/PixelBlender.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdio>

namespace frontend {

namespace {

// The tint a picture is drawn with, in the order of a pixel's bytes: blue, green, red, alpha.
struct Tint {
    int b, g, r, a;
};

inline int Div255(int x) { return (x + 1 + (x >> 8)) >> 8; }  // x / 255, rounded down, for x <= 65280

// One pixel, the way SDL blends it. Window pixels are bytes blue, green, red and then one unused,
// source pixels the same or red, green, blue (RGBA), then alpha (the window's fourth byte is unused, but it gets what SDL leaves there, so the pixels stay
// equal to the last bit). SDL multiplies a tinted picture by its tint first and blends the product,
// each step rounded down, and leaves 0 in the fourth byte; an untinted, alpha-blended one it blends
// with shifts by 8 instead of divisions by 255 (in one of two ways, by the picture's layout), exact
// at no and at full alpha.
template <bool ADD, bool TINTED, bool RGBA>
void BlendPixel(const uint8_t* s, uint8_t* d, Tint t) {
    int c[4] = {s[RGBA ? 2 : 0], s[1], s[RGBA ? 0 : 2], s[3]};
    if constexpr (TINTED) c[0] = Div255(c[0] * t.b), c[1] = Div255(c[1] * t.g), c[2] = Div255(c[2] * t.r), c[3] = Div255(c[3] * t.a);
    const int a = c[3];
    if constexpr (!ADD && !TINTED) {
        if (a == 0) return;
        if (a == 255) {
            d[0] = static_cast<uint8_t>(c[0]), d[1] = static_cast<uint8_t>(c[1]), d[2] = static_cast<uint8_t>(c[2]), d[3] = 255;
            return;
        }
        if constexpr (RGBA) {
            for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>((d[i] * (256 - a) + c[i] * a) >> 8);
        } else {  // from a picture laid out as the window is, each product is shifted by itself
            for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>(((c[i] * a) >> 8) + ((d[i] * (255 - a)) >> 8));
        }
        d[3] = static_cast<uint8_t>(RGBA ? a + ((d[3] * (255 - a)) >> 8) : ((255 * a) >> 8) + ((d[3] * (255 - a)) >> 8));
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const int mine = Div255(c[i] * a);
        d[i] = static_cast<uint8_t>(ADD ? std::min(255, d[i] + mine) : mine + Div255(d[i] * (255 - a)));
    }
    d[3] = 0;
}

#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, for x <= 65280.
inline __m128i Div255(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// BlendPixel for two pixels, a 16-bit lane for each byte.
template <bool ADD, bool TINTED, bool RGBA>
__m128i BlendTwo(__m128i s, __m128i d, __m128i tint) {
    if constexpr (TINTED) s = Div255(_mm_mullo_epi16(s, tint));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);  // each pixel's alpha in its 4 lanes
    const __m128i colour = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);         // not the fourth byte
    const __m128i full = _mm_set1_epi16(255);
    if constexpr (ADD) return _mm_and_si128(_mm_add_epi16(d, Div255(_mm_mullo_epi16(s, a))), colour);
    if constexpr (TINTED)
        return _mm_and_si128(
            _mm_add_epi16(Div255(_mm_mullo_epi16(s, a)), Div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)))), colour);
    __m128i out;
    if constexpr (RGBA) {
        // Colour: (d * (256 - a) + s * a) >> 8; the fourth byte: (a * 256 + d * (255 - a)) >> 8.
        const __m128i fourth = _mm_andnot_si128(colour, _mm_set1_epi16(1));
        const __m128i keep = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(256), a), fourth);
        const __m128i own = _mm_or_si128(_mm_and_si128(colour, _mm_mullo_epi16(s, a)), _mm_andnot_si128(colour, _mm_slli_epi16(a, 8)));
        out = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, keep), own), 8);
    } else {
        // Each byte (the fourth as if the picture's were 255): (s * a >> 8) + (d * (255 - a) >> 8).
        const __m128i mine = _mm_or_si128(_mm_and_si128(colour, s), _mm_andnot_si128(colour, full));
        out = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(mine, a), 8),
                            _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
    }
    const __m128i none = _mm_cmpeq_epi16(a, _mm_setzero_si128()), whole = _mm_cmpeq_epi16(a, full);
    out = _mm_or_si128(_mm_andnot_si128(none, out), _mm_and_si128(none, d));
    const __m128i copied = _mm_or_si128(_mm_and_si128(colour, s), _mm_andnot_si128(colour, full));
    return _mm_or_si128(_mm_andnot_si128(whole, out), _mm_and_si128(whole, copied));
}
#endif

template <bool ADD, bool TINTED, bool RGBA>
void BlendRow(const uint8_t* s, uint8_t* d, int count, Tint t) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                                       static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                                       static_cast<short>(t.g), static_cast<short>(t.b));
    for (; i + 4 <= count; i += 4, s += 16, d += 16) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        __m128i low = _mm_unpacklo_epi8(src, zero), high = _mm_unpackhi_epi8(src, zero);
        if constexpr (RGBA) {  // red and blue change places
            low = _mm_shufflehi_epi16(_mm_shufflelo_epi16(low, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
            high = _mm_shufflehi_epi16(_mm_shufflelo_epi16(high, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        }
        low = BlendTwo<ADD, TINTED, RGBA>(low, _mm_unpacklo_epi8(dst, zero), tint);
        high = BlendTwo<ADD, TINTED, RGBA>(high, _mm_unpackhi_epi8(dst, zero), tint);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i, s += 4, d += 4) BlendPixel<ADD, TINTED, RGBA>(s, d, t);
}

using RowFunction = void (*)(const uint8_t*, uint8_t*, int, Tint);

template <bool RGBA>
RowFunction RowFor(frontend::Blend blend, bool tinted) {
    if (blend == frontend::Blend::Add) return tinted ? BlendRow<true, true, RGBA> : BlendRow<true, false, RGBA>;
    return tinted ? BlendRow<false, true, RGBA> : BlendRow<false, false, RGBA>;
}

// The test picture of the check: every alpha from none to full, colours all over.
constexpr int CHECK_W = 67, CHECK_H = 24;  // an odd width: the rows end in single pixels

uint32_t Scramble(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

}  // namespace

PixelBlender::PixelBlender(SDL_Renderer* renderer)
    : renderer_(renderer), checks_{{SDL_PIXELFORMAT_RGBA32, State::Unknown}, {SDL_PIXELFORMAT_ARGB8888, State::Unknown}} {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The surface the software renderer draws the window's frame into, if it is one this code
// understands: 32-bit pixels of blue, green and red bytes and one unused.
SDL_Surface* PixelBlender::Target() const {
    if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return nullptr;
    return surface->format->format == SDL_PIXELFORMAT_RGB888 ? surface : nullptr;
}

bool PixelBlender::Ready(uint32_t sourceFormat) {
    if (!software_) return false;
    for (Check& c : checks_) {
        if (c.format != sourceFormat) continue;
        if (c.state == State::Unknown) {
            if (SDL_GetRenderTarget(renderer_) || SDL_RenderIsClipEnabled(renderer_)) return false;  // ask again later
            c.state = Calibrate(sourceFormat) ? State::On : State::Off;
        }
        return c.state == State::On;
    }
    return false;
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

void PixelBlender::BlendInto(SDL_Surface* target, const uint8_t* pixels, uint32_t format, int width, int height, int x,
                             int y, Rgba color, frontend::Blend blend) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(target->w, x + width), y1 = std::min(target->h, y + height);
    if (x0 >= x1 || y0 >= y1) return;
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const RowFunction row = format == SDL_PIXELFORMAT_RGBA32 ? RowFor<true>(blend, tinted) : RowFor<false>(blend, tinted);
    const Tint tint{color.b, color.g, color.r, color.a};
    for (int py = y0; py < y1; ++py) {
        const uint8_t* from = pixels + (static_cast<size_t>(py - y) * width + (x0 - x)) * 4;
        uint8_t* to = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(py) * target->pitch + x0 * 4;
        row(from, to, x1 - x0, tint);
    }
}

}  // namespace frontend
