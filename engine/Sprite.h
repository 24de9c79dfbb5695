// A picture the renderers can draw: RGBA pixels made by our own art code, with its size in world units.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Where a sprite's pixels are read from when the sprite does not hold them (a picture baked into a
// file): the renderer asks once, uploads them and lets them go, so they never sit twice in memory.
class PixelSource {
public:
    virtual ~PixelSource() = default;
    // Width x height x 4 bytes laid out as Sprite::pixels; may be called from any thread.
    virtual std::vector<uint8_t> ReadPixels() const = 0;
};

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    // Row-major from the top row, 4 bytes a pixel (R, G, B, A), straight alpha.
    // Empty when `source` holds them instead.
    std::vector<uint8_t> pixels;
    std::shared_ptr<const PixelSource> source;
    // How many pixels make one world unit when drawn by a SpriteRenderer.
    float pixelsPerUnit = 100;
    // Pivot as a fraction of the size, from the lower-left corner.
    Vec2 pivot{0.5f, 0.5f};
    // Nine-slice borders in pixels (left, bottom, right, top); all zero for a plain picture.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // Unique per sprite, so a renderer can cache its texture; bump `version` after editing pixels.
    uint64_t id = NextId();
    uint32_t version = 0;

    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    // The pixels, held or read from the source (a copy either way).
    std::vector<uint8_t> LoadPixels() const {
        return pixels.empty() && source ? source->ReadPixels() : pixels;
    }
    bool Sliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
