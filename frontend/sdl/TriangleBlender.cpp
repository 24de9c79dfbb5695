#include "frontend/sdl/TriangleBlender.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frontend/sdl/PixelBlender.h"

namespace frontend {

namespace {

// Corners further out than this are left to SDL (a turned sprite that far off the screen is not
// drawn anyway), and so are triangles whose sums could pass what SDL's own arithmetic holds: it
// goes wrong on triangles a few times the screen's size.
constexpr float FARTHEST = 8192;
constexpr long long LARGEST_SUM = 1LL << 30;

// Rounded toward minus infinity, for a positive divisor.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

// An edge from p to q (corners in half pixels, the triangle's area positive) that owns the pixel
// centres on it: a top edge running right, or a left edge running up the screen.
bool Owns(long long px, long long py, long long qx, long long qy) { return (qy == py && qx > px) || qy < py; }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
// Eight pixels of a row at once (GCC's and Clang's vector types; never passed across a call that
// is not inlined).
using Ints8 = int32_t __attribute__((vector_size(32)));

// One texel coordinate along a row: the sum at the row's first pixel grows by `delta` a pixel to
// the right, and the coordinate is the sum divided by the triangle's `area`, rounded down. Kept as
// a whole part and a remainder, so a row is walked without a division a pixel: for pixel j of each
// run of eight the whole part and remainder of j steps, and those of eight steps. The remainders
// stay below `area`, which Prepare keeps under 2^30.
struct Steps {
    Ints8 whole, rest;
    int32_t wholeEight, restEight, area;
    Steps(long long delta, long long a) : area(static_cast<int32_t>(a)) {
        for (int j = 0; j <= 8; ++j) {
            const long long q = FloorDiv(j * delta, a), r = j * delta - q * a;
            if (j < 8) {
                whole[j] = static_cast<int32_t>(q);
                rest[j] = static_cast<int32_t>(r);
            } else {
                wholeEight = static_cast<int32_t>(q);
                restEight = static_cast<int32_t>(r);
            }
        }
    }
};

// A coordinate at a row's first pixel, and the next run of eight pixels' coordinates.
struct Walk {
    int32_t at, rest;
    Walk(long long sum, long long area) : at(static_cast<int32_t>(sum / area)), rest(static_cast<int32_t>(sum % area)) {}
    Ints8 Eight(const Steps& s) {
        const Ints8 r = rest + s.rest;
        const Ints8 eight = at + s.whole - (r >= s.area);  // a comparison gives -1 where true
        at += s.wholeEight;
        rest += s.restEight;
        if (rest >= s.area) {
            rest -= s.area;
            ++at;
        }
        return eight;
    }
};

// The texels of `count` pixels of a row into `out`, eight pixels' places worked out at a time.
#if defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
[[gnu::target_clones("avx2", "default")]]
#endif
void
GatherRow(const uint8_t* pixels, int32_t pitch, Walk s, Walk t, const Steps& alongS, const Steps& alongT, int count,
          uint32_t* out) {
    for (int i = 0; i < count; i += 8) {
        const Ints8 xs = s.Eight(alongS), ys = t.Eight(alongT);
        const Ints8 at = ys * pitch + xs * 4;
        const int n = std::min(8, count - i);
        for (int j = 0; j < n; ++j) std::memcpy(out + i + j, pixels + at[j], 4);
    }
}

// The check's test picture and the quads it is drawn on: turned at many angles, small and large,
// some partly off the window's top and left edges, one too small to cover a pixel's centre.
constexpr int CHECK_W = 37, CHECK_H = 29;  // odd sizes: texels are not shared evenly
constexpr int AREA_W = 72, AREA_H = 60;    // the window pixels the check draws on
// Texture coordinates a texel inside the picture (a sprite's), to its very edges, or a part of it.
enum class Shown { Padded,
                   Whole,
                   Part };
struct CheckQuad {
    float x, y, size, degrees;
    Shown shown;
};
constexpr CheckQuad CHECK_QUADS[] = {{20.3f, 18.7f, 22.5f, 17.f, Shown::Padded}, {50.f, 40.f, 24.f, 128.5f, Shown::Whole}, {4.6f, 6.2f, 20.f, 301.f, Shown::Padded}, {60.1f, 12.9f, 9.3f, 45.f, Shown::Part}, {30.f, 45.f, 3.2f, 250.f, Shown::Whole}, {12.5f, 50.5f, 0.6f, 10.f, Shown::Padded}, {40.f, 30.f, 21.f, 89.f, Shown::Part}};

uint32_t Scramble(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// The four corners of a check quad, as the game's batch hands a turned sprite over.
void QuadVertices(const CheckQuad& q, Rgba color, SDL_Vertex out[4]) {
    const float r = q.degrees * 3.14159265f / 180, c = std::cos(r) * q.size / 2, s = std::sin(r) * q.size / 2;
    const float lx[4] = {-1, 1, 1, -1}, ly[4] = {1, 1, -1, -1};
    float u0 = 1.0f / CHECK_W, v0 = 1.0f / CHECK_H, u1 = 1 - u0, v1 = 1 - v0;
    if (q.shown == Shown::Whole) u0 = v0 = 0, u1 = v1 = 1;
    if (q.shown == Shown::Part) u0 = 0.15f, v0 = 0.3f, u1 = 0.7f, v1 = 0.85f;  // texels 5.55, 8.7, 25.9, 24.65
    for (int i = 0; i < 4; ++i) {
        out[i].position = {q.x + c * lx[i] - s * ly[i], q.y + s * lx[i] + c * ly[i]};
        out[i].color = {color.r, color.g, color.b, color.a};
        out[i].tex_coord = {lx[i] < 0 ? u0 : u1, ly[i] < 0 ? v0 : v1};
    }
}

}  // namespace

TriangleBlender::TriangleBlender(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SDL_Surface* TriangleBlender::Target() const { return software_ ? WindowSurface(renderer_) : nullptr; }

bool TriangleBlender::Ready(SDL_Texture* texture) {
    Uint32 format = 0;
    int access = 0;
    if (!software_ || !texture || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    const bool canCheck = !SDL_GetRenderTarget(renderer_) && !SDL_RenderIsClipEnabled(renderer_) && Target();
    return checks_.Passed(format, canCheck, [&] { return Calibrate(format); });
}

// A triangle as SDL fills it: corners cut toward zero to whole pixels (kept in half pixels, where
// pixel centres lie on odd numbers), texels cut to whole ones with the highest along each axis one
// lower. False for one it does not draw as SDL does; a triangle of no area gets area 0 (SDL draws
// nothing of it).
bool TriangleBlender::Prepare(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int width, int height,
                              Setup& out) {
    const DrawVertex* v[3] = {&a, &b, &c};
    out.color = {a.r, a.g, a.b, a.a};
    for (int i = 0; i < 3; ++i) {
        const DrawVertex& p = *v[i];
        if (!(Rgba{p.r, p.g, p.b, p.a} == out.color)) return false;
        if (!(std::fabs(p.x) <= FARTHEST && std::fabs(p.y) <= FARTHEST)) return false;  // NaN too
        if (!(p.u >= 0 && p.u <= 1 && p.v >= 0 && p.v <= 1)) return false;
        out.x[i] = 2LL * static_cast<int>(p.x);
        out.y[i] = 2LL * static_cast<int>(p.y);
        out.s[i] = static_cast<int>(p.u * static_cast<float>(width));
        out.t[i] = static_cast<int>(p.v * static_cast<float>(height));
    }
    for (long long* texel : {out.s, out.t}) {
        const long long highest = std::max({texel[0], texel[1], texel[2]});
        const long long lowest = std::min({texel[0], texel[1], texel[2]});
        if (highest > lowest)
            for (int i = 0; i < 3; ++i) texel[i] -= texel[i] == highest;
    }
    for (int i = 0; i < 3; ++i)
        if (out.s[i] >= width || out.t[i] >= height) return false;
    out.area = (out.x[1] - out.x[0]) * (out.y[2] - out.y[0]) - (out.y[1] - out.y[0]) * (out.x[2] - out.x[0]);
    if (out.area < 0) {
        std::swap(out.x[1], out.x[2]);
        std::swap(out.y[1], out.y[2]);
        std::swap(out.s[1], out.s[2]);
        std::swap(out.t[1], out.t[2]);
        out.area = -out.area;
    }
    const long long texels = std::max({out.s[0], out.s[1], out.s[2], out.t[0], out.t[1], out.t[2]}) + 1;
    return out.area * texels < LARGEST_SUM;
}

bool TriangleBlender::Draw(SDL_Texture* texture, frontend::Blend blend, const DrawVertex* vertices, const int* indices,
                           int indexCount) {
    SDL_Surface* target = Target();
    Uint32 format = 0;
    int width = 0, height = 0;
    if (!target || SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) return false;
    setups_.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        Setup s{};
        if (!Prepare(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], width, height, s))
            return false;
        if (s.area > 0) setups_.push_back(s);
    }
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under these triangles
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    const Picture picture{static_cast<const uint8_t*>(pixels), pitch, width, height, format};
    for (const Setup& s : setups_) Fill(target, picture, s, blend);
    SDL_UnlockTexture(texture);
    triangles_ += indexCount / 3;
    return true;
}

// Row by row: the run of pixels whose centres the three edges let in, each with its texel walked
// along, gathered into a row of texels that is then blended in one go.
void TriangleBlender::Fill(SDL_Surface* target, const Picture& picture, const Setup& t, frontend::Blend blend) {
    const long long x0 = std::max(0LL, std::min({t.x[0], t.x[1], t.x[2]}) / 2);
    const long long x1 = std::min(static_cast<long long>(target->w) - 1, std::max({t.x[0], t.x[1], t.x[2]}) / 2);
    const long long y0 = std::max(0LL, std::min({t.y[0], t.y[1], t.y[2]}) / 2);
    const long long y1 = std::min(static_cast<long long>(target->h) - 1, std::max({t.y[0], t.y[1], t.y[2]}) / 2);
    if (x0 > x1 || y0 > y1) return;
    if (span_.size() < static_cast<size_t>(x1 - x0 + 1)) span_.resize(static_cast<size_t>(x1 - x0 + 1));
    // Edge e runs from corner e to the next; its value at a pixel centre is the share of the
    // corner opposite it (e + 2), and changes by `across` a pixel to the right.
    long long across[3], bias[3];
    for (int e = 0; e < 3; ++e) {
        const int n = (e + 1) % 3;
        across[e] = -2 * (t.y[n] - t.y[e]);
        bias[e] = Owns(t.x[e], t.y[e], t.x[n], t.y[n]) ? 0 : 1;
    }
    long long stepS = 0, stepT = 0;
    for (int e = 0; e < 3; ++e) {
        stepS += across[e] * t.s[(e + 2) % 3];
        stepT += across[e] * t.t[(e + 2) % 3];
    }
    const Steps alongS(stepS, t.area), alongT(stepT, t.area);
    for (long long py = y0; py <= y1; ++py) {
        long long first = 0, last = x1 - x0, w[3];
        for (int e = 0; e < 3 && first <= last; ++e) {
            const int n = (e + 1) % 3;
            w[e] = (t.x[n] - t.x[e]) * (2 * py + 1 - t.y[e]) - (t.y[n] - t.y[e]) * (2 * x0 + 1 - t.x[e]);
            if (across[e] > 0)
                first = std::max(first, CeilDiv(bias[e] - w[e], across[e]));
            else if (across[e] < 0)
                last = std::min(last, FloorDiv(w[e] - bias[e], -across[e]));
            else if (w[e] < bias[e])
                last = -1;
        }
        if (first > last) continue;
        long long sumS = 0, sumT = 0;
        for (int e = 0; e < 3; ++e) {
            const long long share = w[e] + across[e] * first;
            sumS += share * t.s[(e + 2) % 3];
            sumT += share * t.t[(e + 2) % 3];
        }
        const int count = static_cast<int>(last - first + 1);
        GatherRow(picture.pixels, picture.pitch, Walk(sumS, t.area), Walk(sumT, t.area), alongS, alongT, count, span_.data());
        uint8_t* row = static_cast<uint8_t*>(target->pixels) + py * target->pitch + (x0 + first) * 4;
        PixelBlender::BlendSpan(reinterpret_cast<const uint8_t*>(span_.data()), picture.format, row, count, t.color,
                                blend);
    }
}

// The test quads drawn by SDL and here over the same window pixels, for each blend and several
// tints, and an opaque picture that the batch hands SDL unblended; the window's pixels there are
// put back afterwards.
bool TriangleBlender::Calibrate(uint32_t format) {
    SDL_Surface* target = Target();
    if (!target || target->w < AREA_W || target->h < AREA_H) return false;
    SDL_RenderFlush(renderer_);
    // Where SDL scales or moves what it draws (it then draws otherwise, and the check fails), it
    // may draw beyond the test area: all it may reach is kept and put back.
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    const int areaW = std::clamp(static_cast<int>(std::ceil((std::max(view.x, 0) + AREA_W) * std::max(scaleX, 1.0f))) + 1,
                                 AREA_W, target->w);
    const int areaH = std::clamp(static_cast<int>(std::ceil((std::max(view.y, 0) + AREA_H) * std::max(scaleY, 1.0f))) + 1,
                                 AREA_H, target->h);
    auto rowOf = [&](int y) { return static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch; };
    std::vector<uint32_t> saved(static_cast<size_t>(areaW) * areaH), under(saved.size()), bySdl(saved.size());
    auto keep = [&](std::vector<uint32_t>& into) {
        for (int y = 0; y < areaH; ++y) std::memcpy(into.data() + y * areaW, rowOf(y), areaW * 4);
    };
    auto put = [&](const std::vector<uint32_t>& from) {
        for (int y = 0; y < areaH; ++y) std::memcpy(rowOf(y), from.data() + y * areaW, areaW * 4);
    };
    keep(saved);
    uint32_t seed = 4242;
    for (uint32_t& p : under) p = Scramble(seed) | Scramble(seed) << 24;
    std::vector<uint8_t> picture(CHECK_W * CHECK_H * 4);
    for (size_t i = 0; i < picture.size(); ++i) {
        picture[i] = static_cast<uint8_t>(Scramble(seed));
        if (i % 4 == 3 && i % 3 == 0) picture[i] = i % 2 ? 255 : 0;  // no and full alpha are common
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, CHECK_W, CHECK_H);
    bool same = texture && SDL_UpdateTexture(texture, nullptr, picture.data(), CHECK_W * 4) == 0;
    if (same) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    static const Rgba TINTS[] = {{255, 255, 255, 255}, {200, 120, 40, 255}, {255, 255, 255, 90}, {90, 200, 255, 130}};
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    // All the quads in one call, as the batch hands over a run of sprites (overlapping ones too).
    constexpr int QUADS = sizeof CHECK_QUADS / sizeof CHECK_QUADS[0];
    SDL_Vertex v[QUADS * 4];
    int indices[QUADS * 6];
    for (int q = 0; q < QUADS; ++q)
        for (int i = 0; i < 6; ++i) indices[q * 6 + i] = q * 4 + QUAD[i];
    auto compare = [&](Rgba tint, frontend::Blend blend, SDL_BlendMode sdlMode) {
        if (!same) return;
        for (int q = 0; q < QUADS; ++q) QuadVertices(CHECK_QUADS[q], tint, v + q * 4);
        put(under);
        SDL_SetTextureBlendMode(texture, sdlMode);
        SDL_RenderGeometry(renderer_, texture, v, QUADS * 4, indices, QUADS * 6);
        SDL_RenderFlush(renderer_);
        keep(bySdl);
        put(under);
        same = Draw(texture, blend, reinterpret_cast<const DrawVertex*>(v), indices, QUADS * 6);
        for (int y = 0; y < areaH && same; ++y) same = std::memcmp(rowOf(y), bySdl.data() + y * areaW, areaW * 4) == 0;
    };
    for (const Rgba& tint : TINTS) {
        compare(tint, frontend::Blend::Alpha, SDL_BLENDMODE_BLEND);
        compare(tint, frontend::Blend::Add, SDL_BLENDMODE_ADD);
    }
    // An opaque picture in an opaque colour: the batch has SDL copy it without blending, and
    // blends it here; the pixels must be the same.
    for (size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
    same = same && SDL_UpdateTexture(texture, nullptr, picture.data(), CHECK_W * 4) == 0;
    compare(TINTS[0], frontend::Blend::Alpha, SDL_BLENDMODE_NONE);
    compare(TINTS[1], frontend::Blend::Alpha, SDL_BLENDMODE_NONE);
    if (texture) SDL_DestroyTexture(texture);
    put(saved);
    triangles_ = 0;
    return same;
}

}  // namespace frontend
