#include "frontend/sdl/PictureStretcher.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "frontend/sdl/PixelBlender.h"

namespace frontend {

namespace {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
// Four pixels at once, a lane for each byte (GCC's and Clang's vector types; never passed across
// a call, all is inlined).
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Lanes16 = uint16_t __attribute__((vector_size(32)));
using Wide16 = uint32_t __attribute__((vector_size(64)));

constexpr int WEIGHT_BITS = 7;
constexpr int ONE = 1 << WEIGHT_BITS;
// Red, green and blue lanes (the fourth byte of each pixel is the window's own).
constexpr Lanes16 COLOUR = {0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF, 0};

// Where an output pixel samples: the texel before the point (from -1 on) and the weight of the
// one after it, as SDL places them.
struct Tap {
    int index;
    uint16_t weight;
};

void PlaceTaps(int from, int to, std::vector<Tap>& taps) {
    const int64_t step = (static_cast<int64_t>(from) << 16) / to;
    taps.resize(static_cast<size_t>(to + 7) / 8 * 8);
    for (int i = 0; i < to; ++i) {
        const int64_t at = i * step + step / 2 - 0x8000;
        taps[static_cast<size_t>(i)] = {static_cast<int>(at >> 16), static_cast<uint16_t>((at & 0xFFFF) >> (16 - WEIGHT_BITS))};
    }
    // The last group of eight is filled up with the last pixel's tap; those lanes are never written out.
    for (size_t i = static_cast<size_t>(to); i < taps.size(); ++i) taps[i] = taps[static_cast<size_t>(to - 1)];
}

#if defined(__x86_64__) && defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#define QV_STRETCH_TARGETS [[gnu::target_clones("avx2", "default")]]
#else
#define QV_STRETCH_TARGETS
#endif

// One row of texels across: for each output pixel its two texels weighted (not yet divided), in
// the window's byte order (blue, green, red) with 0 for the fourth; `taps` a multiple of eight long.
// The columns' taps laid out for the rows: each pixel's first texel, and its weight in every lane.
struct Columns {
    std::vector<int32_t> index;
    std::vector<uint16_t> weight;
    explicit Columns(const std::vector<Tap>& taps) : index(taps.size()), weight(taps.size() * 4) {
        for (size_t i = 0; i < taps.size(); ++i) {
            index[i] = taps[i].index;
            std::fill_n(weight.begin() + static_cast<ptrdiff_t>(i) * 4, 4, taps[i].weight);
        }
    }
    size_t size() const { return index.size(); }
};

QV_STRETCH_TARGETS void Across(const uint8_t* row, const Columns& columns, uint16_t* out) {
    for (size_t i = 0; i < columns.size(); i += 4) {
        Bytes16 a, b;
        Lanes16 w;
        std::memcpy(&w, columns.weight.data() + i * 4, sizeof w);
        for (int k = 0; k < 4; ++k) {
            const ptrdiff_t at = columns.index[i + static_cast<size_t>(k)];
            std::memcpy(reinterpret_cast<uint8_t*>(&a) + k * 4, row + at * 4, 4);
            std::memcpy(reinterpret_cast<uint8_t*>(&b) + k * 4, row + at * 4 + 4, 4);
        }
        Lanes16 left = __builtin_convertvector(a, Lanes16), right = __builtin_convertvector(b, Lanes16);
        left = __builtin_shufflevector(left, left, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        right = __builtin_shufflevector(right, right, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        const Lanes16 sum = (left * (ONE - w) + right * w) & COLOUR;
        std::memcpy(out + i * 4, &sum, sizeof sum);
    }
}

// Two such rows weighted together into `count` window pixels.
QV_STRETCH_TARGETS void Down(const uint16_t* upper, const uint16_t* lower, uint32_t weight, size_t count, uint8_t* out) {
    const uint32_t keep = ONE - weight;
    auto four = [&](size_t i) __attribute__((always_inline)) {
        Lanes16 a, b;
        std::memcpy(&a, upper + i * 4, sizeof a);
        std::memcpy(&b, lower + i * 4, sizeof b);
        const Wide16 sum = (__builtin_convertvector(a, Wide16) * keep + __builtin_convertvector(b, Wide16) * weight) >>
                           (2 * WEIGHT_BITS);
        return __builtin_convertvector(sum, Bytes16);
    };
    // The window's fourth byte stays as it was.
    constexpr Bytes16 COLOUR_BYTES = {255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Bytes16 under;
        std::memcpy(&under, out + i * 4, 16);
        const Bytes16 bytes = (four(i) & COLOUR_BYTES) | (under & ~COLOUR_BYTES);
        std::memcpy(out + i * 4, &bytes, 16);
    }
    if (i == count) return;
    // The rows are a multiple of four long; the window's row may not be.
    Bytes16 under{};
    std::memcpy(&under, out + i * 4, (count - i) * 4);
    const Bytes16 bytes = (four(i) & COLOUR_BYTES) | (under & ~COLOUR_BYTES);
    std::memcpy(out + i * 4, &bytes, (count - i) * 4);
}

#if defined(__x86_64__)
// The same two steps eight pixels at a time with AVX2's gathers and multiply-adds, where the
// processor has them (the same sums, so the same pixels).
__attribute__((target("avx2"))) void AcrossAvx2(const uint8_t* row, const Columns& columns, uint16_t* out) {
    const __m256i bgra = _mm256_setr_epi8(4, 5, 2, 3, 0, 1, 6, 7, 12, 13, 10, 11, 8, 9, 14, 15, 4, 5, 2, 3, 0, 1, 6, 7, 12,
                                          13, 10, 11, 8, 9, 14, 15);
    const __m256i colour = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    const __m256i one = _mm256_set1_epi16(ONE);
    const auto* texels = reinterpret_cast<const int*>(row);
    for (size_t i = 0; i < columns.size(); i += 8) {
        const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.index.data() + i));
        const __m256i a = _mm256_i32gather_epi32(texels, index, 4);
        const __m256i b = _mm256_i32gather_epi32(texels, _mm256_add_epi32(index, _mm256_set1_epi32(1)), 4);
        for (int half = 0; half < 2; ++half) {
            const __m128i a8 = half ? _mm256_extracti128_si256(a, 1) : _mm256_castsi256_si128(a);
            const __m128i b8 = half ? _mm256_extracti128_si256(b, 1) : _mm256_castsi256_si128(b);
            const __m256i left = _mm256_shuffle_epi8(_mm256_cvtepu8_epi16(a8), bgra);
            const __m256i right = _mm256_shuffle_epi8(_mm256_cvtepu8_epi16(b8), bgra);
            const __m256i weight =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.weight.data() + (i + static_cast<size_t>(half) * 4) * 4));
            const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(left, _mm256_sub_epi16(one, weight)),
                                                 _mm256_mullo_epi16(right, weight));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + (i + static_cast<size_t>(half) * 4) * 4),
                                _mm256_and_si256(sum, colour));
        }
    }
}

__attribute__((target("avx2"))) size_t DownAvx2(const uint16_t* upper, const uint16_t* lower, uint32_t weight,
                                                size_t count, uint8_t* out) {
    // Each pair of an upper and a lower lane times (ONE - weight, weight), summed in 32 bits.
    const __m256i weights = _mm256_set1_epi32(static_cast<int>(((weight & 0xFFFF) << 16) | (ONE - weight)));
    const __m256i fourth = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i packed[2];
        for (int half = 0; half < 2; ++half) {
            const size_t at = (i + static_cast<size_t>(half) * 4) * 4;
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + at));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + at));
            const __m256i low = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), weights), 2 * WEIGHT_BITS);
            const __m256i high = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), weights), 2 * WEIGHT_BITS);
            packed[half] = _mm256_packs_epi32(low, high);
        }
        // Packing works within each 128-bit half: the quarters come out 0, 2, 1, 3.
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(packed[0], packed[1]), 0xD8);
        auto* to = reinterpret_cast<__m256i*>(out + i * 4);
        const __m256i under = _mm256_loadu_si256(to);
        _mm256_storeu_si256(to, _mm256_or_si256(_mm256_andnot_si256(fourth, bytes), _mm256_and_si256(fourth, under)));
    }
    return i;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// A test picture's texels, with the one-texel border TextureCache gives every picture (its edges
// repeated).
std::vector<uint8_t> TestPicture(int w, int h, uint32_t seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w + 2) * (h + 2) * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        px[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(seed >> 24);
    }
    const size_t row = static_cast<size_t>(w + 2) * 4;
    for (int y = 0; y < h + 2; ++y) {
        uint8_t* line = px.data() + static_cast<size_t>(y) * row;
        std::memcpy(line, line + 4, 4);
        std::memcpy(line + row - 4, line + row - 8, 4);
    }
    std::memcpy(px.data(), px.data() + row, row);
    std::memcpy(px.data() + (h + 1) * row, px.data() + h * row, row);
    return px;
}

// Whether `from` texels enlarged to `to` pixels are placed exactly, each half step whole in 16.16
// fixed point (twice, four times, eight times as large...): there the arithmetic above is SDL's to
// the last bit. At other scales SDL rounds some positions its own way (a pixel here and there off
// by one or two), and SDL shrinks a picture (or keeps one side's size) some other way.
bool Exact(int from, int to) { return to > from && (static_cast<int64_t>(from) << 17) % to == 0; }

}  // namespace

void PictureStretcher::StretchPixels(const uint8_t* from, int fromPitch, int fromWidth, int fromHeight, uint8_t* to,
                                     int pitch, int width, int height, bool wide) {
    if (fromWidth <= 0 || fromHeight <= 0 || width <= 0 || height <= 0) return;
    std::vector<Tap> columnTaps, down;
    PlaceTaps(fromWidth, width, columnTaps);
    PlaceTaps(fromHeight, height, down);
    // The weighted rows of the two texel rows the output row lies between, each made once.
    const size_t lanes = columnTaps.size() * 4;
    std::vector<uint16_t> rows(lanes * 2);
    uint16_t* upper = rows.data();
    uint16_t* lower = rows.data() + lanes;
    int have = 0;  // the texel row `upper` holds (`lower` the one after it), once `filled`
    bool filled = false;
    auto rowOf = [&](int y) { return from + static_cast<ptrdiff_t>(y) * fromPitch; };
#if defined(__x86_64__)
    const bool avx2 = wide && HasAvx2();
#endif
    const Columns columns(columnTaps);
    auto across = [&](const uint8_t* row, uint16_t* into) {
#if defined(__x86_64__)
        if (avx2) return AcrossAvx2(row, columns, into);
#endif
        Across(row, columns, into);
    };
    for (int y = 0; y < height; ++y) {
        const Tap& t = down[static_cast<size_t>(y)];
        if (filled && t.index == have + 1) {
            std::swap(upper, lower);
            across(rowOf(t.index + 1), lower);
        } else if (!filled || t.index != have) {
            across(rowOf(t.index), upper);
            across(rowOf(t.index + 1), lower);
        }
        have = t.index;
        filled = true;
        uint8_t* line = to + static_cast<ptrdiff_t>(y) * pitch;
        size_t done = 0;
#if defined(__x86_64__)
        if (avx2) done = DownAvx2(upper, lower, t.weight, static_cast<size_t>(width), line);
#endif
        if (done < static_cast<size_t>(width))
            Down(upper + done * 4, lower + done * 4, t.weight, static_cast<size_t>(width) - done, line + done * 4);
    }
}

PictureStretcher::PictureStretcher(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Surface* PictureStretcher::Target() const { return software_ ? WindowSurface(renderer_) : nullptr; }

bool PictureStretcher::Ready() {
    if (!software_ || state_ == State::Off) return false;
    if (state_ == State::On) return Target() != nullptr;
    if (SDL_GetRenderTarget(renderer_) || SDL_RenderIsClipEnabled(renderer_)) return false;  // ask again later
    state_ = Calibrate() ? State::On : State::Off;
    return state_ == State::On;
}

bool PictureStretcher::Stretch(SDL_Texture* texture, int x, int y, int width, int height) {
    return Ready() && Draw(texture, x, y, width, height);
}

bool PictureStretcher::Takes(SDL_Texture* texture, int width, int height) {
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0) return false;
    if (format != SDL_PIXELFORMAT_RGBA32 || access != SDL_TEXTUREACCESS_STREAMING || tw < 3 || th < 3) return false;
    return Exact(tw - 2, width) && Exact(th - 2, height);
}

bool PictureStretcher::Draw(SDL_Texture* texture, int x, int y, int width, int height) {
    SDL_Surface* target = Target();
    int tw = 0, th = 0;
    if (!target || !Takes(texture, width, height) || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0)
        return false;
    if (x < 0 || y < 0 || x + width > target->w || y + height > target->h) return false;
    void* pixels = nullptr;
    int texturePitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &texturePitch) != 0) return false;
    SDL_RenderFlush(renderer_);  // what SDL has queued lies under this picture
    const auto* inside = static_cast<const uint8_t*>(pixels) + texturePitch + 4;
    uint8_t* at = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch + x * 4;
    StretchPixels(inside, texturePitch, tw - 2, th - 2, at, target->pitch, width, height);
    SDL_UnlockTexture(texture);
    ++stretches_;
    return true;
}

// Enlarges test pictures through SDL, at odd sizes and scales, as GeometryBatch hands them over,
// and here, over the same window pixels; the window's pixels there are put back afterwards.
bool PictureStretcher::Calibrate() {
    SDL_Surface* target = Target();
    struct Case {
        int fromW, fromH, w, h;
    };
    static const Case CASES[] = {{22, 15, 44, 30}, {9, 31, 36, 124}, {16, 12, 32, 48}, {5, 3, 40, 24}};
    constexpr int AREA_W = 44, AREA_H = 124;
    if (!target || target->w < AREA_W || target->h < AREA_H) return false;
    SDL_RenderFlush(renderer_);
    auto rowOf = [&](int y) { return static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch; };
    std::vector<uint32_t> saved(AREA_W * AREA_H), bySdl(saved.size()), mine(saved.size());
    auto keep = [&](std::vector<uint32_t>& into) {
        for (int y = 0; y < AREA_H; ++y) std::memcpy(into.data() + y * AREA_W, rowOf(y), AREA_W * 4);
    };
    keep(saved);
    bool same = true;
    uint32_t seed = 2027;
    for (const Case& c : CASES) {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                                 c.fromW + 2, c.fromH + 2);
        const std::vector<uint8_t> px = TestPicture(c.fromW, c.fromH, seed += 77);
        same = texture && SDL_UpdateTexture(texture, nullptr, px.data(), (c.fromW + 2) * 4) == 0 &&
               SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) == 0 &&
               SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) == 0;
        if (same) {
            // The texture coordinates the batch gives a picture inside its border, and its split of a quad.
            const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
            const float u0 = 1.0f / (c.fromW + 2), u1 = (c.fromW + 1.0f) / (c.fromW + 2);
            const float v0 = 1.0f / (c.fromH + 2), v1 = (c.fromH + 1.0f) / (c.fromH + 2);
            const SDL_Color white{255, 255, 255, 255};
            const SDL_Vertex v[4] = {{{0, h}, white, {u0, v1}}, {{w, h}, white, {u1, v1}}, {{w, 0}, white, {u1, v0}}, {{0, 0}, white, {u0, v0}}};
            static const int QUAD[6] = {1, 2, 3, 1, 3, 0};
            SDL_RenderGeometry(renderer_, texture, v, 4, QUAD, 6);
            SDL_RenderFlush(renderer_);
            keep(bySdl);
            same = Draw(texture, 0, 0, c.w, c.h);
            keep(mine);
        }
        if (texture) SDL_DestroyTexture(texture);
        for (int y = 0; y < c.h && same; ++y)
            same = std::memcmp(mine.data() + y * AREA_W, bySdl.data() + y * AREA_W, static_cast<size_t>(c.w) * 4) == 0;
        if (!same) break;
    }
    for (int y = 0; y < AREA_H; ++y) std::memcpy(rowOf(y), saved.data() + y * AREA_W, AREA_W * 4);
    stretches_ = 0;
    return same;
}

}  // namespace frontend
