// A sprite's picture laid out as its texture holds it: a border of one texel all round repeating
// the edge (SDL's software scaler reads a texel beyond the edges when it stretches a picture,
// before the first row too, which would otherwise run off the texture's memory; the batch maps
// texture coordinates onto the picture inside), with what the renderer needs to know of it.
// Plain memory work, so it can be done on any thread.
#pragma once
#include <cstdint>
#include <memory>

namespace frontend {

struct PaddedPicture {
    std::unique_ptr<uint8_t[]> texels;  // (width + 2) x (height + 2), RGBA
    int width = 0, height = 0;          // the picture inside the border
    bool opaque = true;                 // no texel lets anything behind it show through
    bool uniform = true;                // every texel the same colour

    // `rgba`: width x height texels, rows width * 4 bytes apart.
    static PaddedPicture From(const uint8_t* rgba, int width, int height);
    int pitch() const { return (width + 2) * 4; }
};

}  // namespace frontend
