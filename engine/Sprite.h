// A picture the renderers can draw: RGBA pixels made by our own art code, with its size in world units.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    // Row-major from the top row, 4 bytes a pixel (R, G, B, A), straight alpha.
    std::vector<uint8_t> pixels;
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
    bool Sliced() const { return borderLeft + borderBottom + borderRight + borderTop > 0; }
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
};
using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
