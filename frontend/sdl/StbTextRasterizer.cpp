#include "frontend/sdl/StbTextRasterizer.h"

#include <SDL.h>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"

namespace frontend {

struct StbTextRasterizer::Face {
    std::vector<unsigned char> data;  // stb reads the font from here for as long as it is open
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

using Face = StbTextRasterizer::Face;

std::unique_ptr<Face> OpenFace(const char* path) {
    auto face = std::make_unique<Face>();
    std::ifstream in(path, std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        engine::Log::Warning(std::string("font ") + path + " could not be read; text in that weight is not drawn");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return face;
}

// The text's characters up to a NUL; each byte that starts no whole UTF-8 character is U+FFFD.
std::vector<uint32_t> Codepoints(std::string_view text) {
    std::vector<uint32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n && s[i] != 0;) {
        const unsigned char lead = s[i];
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1
                                        : (lead >> 4) == 0xE   ? 2
                                        : (lead >> 3) == 0x1E  ? 3
                                                               : -1;
        uint32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1Fu
                                      : extra == 2   ? lead & 0x0Fu
                                                     : lead & 0x07u;
        bool whole = extra >= 0 && i + extra < n;
        for (int k = 1; whole && k <= extra; ++k) {
            whole = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        static constexpr uint32_t LEAST[4] = {0, 0x80, 0x800, 0x10000};
        if (whole && (cp < LEAST[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) whole = false;
        out.push_back(whole ? cp : 0xFFFD);
        i += whole ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

struct Line {
    size_t begin, end;  // glyphs [begin, end)
    float width;        // pixels, pen advance
};

// The pixel metrics of one face at one size, and the pen advance of a run of its glyphs. No
// kerning: the desktop's SDL_ttf draws these fonts without it, and a label must measure the same
// in the browser as on the desktop so that the layouts agree.
struct Metrics {
    const Face& face;
    float scale;
    std::vector<int> glyphs;

    float Advance(size_t i) const {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, glyphs[i], &advance, &bearing);
        return advance * scale;
    }
    // The pen's advance over glyphs [begin, end) of one line.
    float Width(size_t begin, size_t end) const {
        float w = 0;
        for (size_t i = begin; i < end; ++i) w += Advance(i);
        return w;
    }
};

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Lines as SDL_ttf breaks them: at every line break, and where a line would be wider than
// `wrap`, after its last space (or within a word longer than the whole width). Spaces at a break
// are not part of either line.
std::vector<Line> BreakLines(const std::vector<uint32_t>& cps, const Metrics& m, int wrap) {
    std::vector<Line> lines;
    const auto add = [&](size_t begin, size_t end) {
        while (end > begin && IsSpace(cps[end - 1])) --end;
        lines.push_back({begin, end, m.Width(begin, end)});
    };
    size_t start = 0;
    while (start <= cps.size()) {
        size_t stop = start;
        while (stop < cps.size() && cps[stop] != '\n') ++stop;
        size_t at = start;
        while (wrap > 0 && m.Width(at, stop) > wrap) {
            size_t fit = at;
            for (float w = 0; fit < stop; ++fit) {
                w += m.Advance(fit);
                if (w > wrap) break;
            }
            size_t space = fit;
            while (space > at && !IsSpace(cps[space])) --space;
            if (IsSpace(cps[space]) && space > at) {
                add(at, space);
                at = space;
            } else {
                fit = std::max(fit, at + 1);  // at least one character a line
                add(at, fit);
                at = fit;
            }
            while (at < stop && IsSpace(cps[at])) ++at;
        }
        if (at < stop || at == start) add(at, stop);  // an empty paragraph is an empty line
        start = stop + 1;
    }
    return lines;
}

}  // namespace

StbTextRasterizer::StbTextRasterizer(const char* regularPath, const char* boldPath)
    : regular_(OpenFace(regularPath)), bold_(OpenFace(boldPath)) {}

StbTextRasterizer::~StbTextRasterizer() = default;

bool StbTextRasterizer::Covers(std::string_view text) const {
    if (!HasFonts()) return false;
    for (uint32_t cp : Codepoints(text)) {
        if (cp == '\n') continue;
        for (const Face* face : {regular_.get(), bold_.get()})
            if (stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp)) == 0) return false;
    }
    return true;
}

SDL_Surface* StbTextRasterizer::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth,
                                       TextAlign align) {
    const Face* face = bold ? bold_.get() : regular_.get();
    if (!face || pixelSize < 1) return nullptr;
    const std::vector<uint32_t> cps = Codepoints(text);
    if (cps.empty()) return nullptr;

    Metrics m{*face, stbtt_ScaleForMappingEmToPixels(&face->info, static_cast<float>(pixelSize)), {}};
    m.glyphs.reserve(cps.size());
    for (uint32_t cp : cps) m.glyphs.push_back(cp == '\n' ? 0 : stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp)));
    const std::vector<Line> lines = BreakLines(cps, m, wrapWidth);

    // As SDL_ttf measures: a line's height from the ascent to the descent, lines a line skip apart,
    // and a label that may wrap as wide as its wrapping width.
    const int ascent = static_cast<int>(std::ceil(face->ascent * m.scale));
    const int height = static_cast<int>(std::ceil((face->ascent - face->descent) * m.scale));
    const int skip = static_cast<int>(std::ceil((face->ascent - face->descent + face->lineGap) * m.scale));
    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const int w = std::max({1, wrapWidth, static_cast<int>(std::ceil(widest))});
    const int h = height + skip * static_cast<int>(lines.size() - 1);

    coverage_.assign(static_cast<size_t>(w) * h, 0);
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float slack = w - line.width;
        float pen = align == TextAlign::Left ? 0 : align == TextAlign::Center ? std::floor(slack / 2)
                                                                              : std::floor(slack);
        const int baseline = static_cast<int>(l) * skip + ascent;
        for (size_t i = line.begin; i < line.end; ++i) {
            const int glyph = m.glyphs[i];
            const float whole = std::floor(pen), shift = pen - whole;
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBoxSubpixel(&face->info, glyph, m.scale, m.scale, shift, 0, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph_.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeGlyphBitmapSubpixel(&face->info, glyph_.data(), gw, gh, gw, m.scale, m.scale, shift, 0, glyph);
                const int left = static_cast<int>(whole) + x0, top = baseline + y0;
                for (int y = std::max(0, -top); y < gh && top + y < h; ++y)
                    for (int x = std::max(0, -left); x < gw && left + x < w; ++x) {
                        unsigned char& to = coverage_[static_cast<size_t>(top + y) * w + left + x];
                        // Touching glyph edges add up to the cover of both, never past full.
                        to = static_cast<unsigned char>(std::min(255, to + glyph_[static_cast<size_t>(y) * gw + x]));
                    }
            }
            pen += m.Advance(i);
        }
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) row[x] = (uint32_t{coverage_[static_cast<size_t>(y) * w + x]} << 24) | 0xFFFFFFu;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return surface;
}

}  // namespace frontend
