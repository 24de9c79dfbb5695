#include "frontend/sdl/PaddedPicture.h"

#include <algorithm>
#include <cstring>

namespace frontend {

namespace {

// Whether every texel is opaque, and whether every one is the same colour (stretched, such a
// picture looks the same filtered or not, so it skips the software renderer's far dearer linear
// stretch), in one pass that stops as soon as neither can hold.
void Scan(PaddedPicture& p, const uint8_t* rgba) {
    const size_t count = static_cast<size_t>(p.width) * p.height;
    uint32_t first = 0;
    std::memcpy(&first, rgba, 4);
    p.opaque = rgba[3] == 255;
    p.uniform = true;
    for (size_t i = 1; i < count && (p.opaque || p.uniform); ++i) {
        uint32_t texel = 0;
        std::memcpy(&texel, rgba + i * 4, 4);
        p.uniform = p.uniform && texel == first;
        p.opaque = p.opaque && rgba[i * 4 + 3] == 255;
    }
}

}  // namespace

PaddedPicture PaddedPicture::From(const uint8_t* rgba, int w, int h) {
    PaddedPicture p;
    p.width = w;
    p.height = h;
    Scan(p, rgba);
    const size_t row = static_cast<size_t>(w + 2) * 4, line = static_cast<size_t>(w) * 4;
    // Every byte is written below, so the buffer starts unfilled.
    p.texels.reset(new uint8_t[row * static_cast<size_t>(h + 2)]);
    for (int y = 0; y < h + 2; ++y) {
        const uint8_t* from = rgba + static_cast<size_t>(std::clamp(y - 1, 0, h - 1)) * line;
        uint8_t* to = p.texels.get() + static_cast<size_t>(y) * row;
        std::memcpy(to, from, 4);
        std::memcpy(to + 4, from, line);
        std::memcpy(to + 4 + line, from + line - 4, 4);
    }
    return p;
}

}  // namespace frontend
