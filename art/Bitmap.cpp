/*
 * Keeps a picture as premultiplied floats and turns it into a byte sprite. The painting templates
 * call Over or Add for each pixel, so bounds checks and blending live in those two. Pixel undoes
 * the premultiplying, ToSprite rounds what it returns to bytes, and BleedColour runs last because
 * it needs the final alpha bytes to tell visible pixels from empty ones.
 */
#include "art/Bitmap.h"

#include <cstdint>

#include "art/Rng.h"

namespace art {

// The buffer is sized from the clamped members, which are declared before it, so even a zero or
// negative size gives one valid pixel.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), rgba_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f) {
    CentreView(1);
}

// A scale of zero or less becomes 1, because ShapePoint and PixelUnits divide by it.
void Bitmap::SetView(float unitPixels, Vec2 originPx) {
    unitPixels_ = unitPixels > 0 ? unitPixels : 1;
    origin_ = originPx;
}

void Bitmap::Over(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    float* px = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Opaque white at coverage 0.5 over an empty pixel stores 0.5 in all four channels, and Pixel
    // reads that back as white with alpha 0.5.
    float keep = 1.0f - a;
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void Bitmap::Add(int x, int y, Color light) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* px = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    float a = std::max(0.0f, light.a);
    // Capping at the stored alpha keeps the premultiplied colour valid, and an empty pixel stays
    // empty whatever light falls on it.
    px[0] = std::min(px[3], px[0] + light.r * a * px[3]);
    px[1] = std::min(px[3], px[1] + light.g * a * px[3]);
    px[2] = std::min(px[3], px[2] + light.b * a * px[3]);
}

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const float* px = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Nothing to divide by here: an unpainted pixel has no colour of its own.
    if (px[3] <= 0) return Color::Clear();
    return {px[0] / px[3], px[1] / px[3], px[2] / px[3], px[3]};
}

namespace {

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// Gives fully transparent pixels the average colour of their visible neighbours, a few rings
// deep, so bilinear filtering at the edges blends towards the shape's colour instead of black.
void BleedColour(std::vector<uint8_t>& px, int w, int h) {
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = px[i * 4 + 3] > 0;
    for (int pass = 0; pass < 3; ++pass) {
        // New pixels are marked in a copy, so each pass grows the colour by exactly one ring
        // instead of smearing it along the scan direction.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = static_cast<size_t>(y) * w + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        size_t j = static_cast<size_t>(ny) * w + nx;
                        if (!known[j]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += px[j * 4 + c];
                        ++count;
                    }
                if (count == 0) continue;
                for (int c = 0; c < 3; ++c) px[i * 4 + c] = static_cast<uint8_t>(sum[c] / count);
                next[i] = 1;
            }
        known.swap(next);
    }
}

}  // namespace

engine::SpritePtr Bitmap::ToSprite(float pixelsPerUnit, bool dither) const {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = width_;
    sprite->height = height_;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pixels.resize(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Color c = Pixel(x, y);
            // One offset serves all three colours, so the dither shifts brightness by a fraction
            // of a byte step; alpha is left alone.
            float jitter = dither ? (Rng::Hash(x, y, 991u) - 0.5f) / 255.0f : 0.0f;
            uint8_t* out = &sprite->pixels[(static_cast<size_t>(y) * width_ + x) * 4];
            out[0] = ToByte(c.r + jitter);
            out[1] = ToByte(c.g + jitter);
            out[2] = ToByte(c.b + jitter);
            out[3] = ToByte(c.a);
            // An alpha of 0.001 rounds to byte 0, so its colour is dropped and BleedColour
            // supplies one.
            if (out[3] == 0) out[0] = out[1] = out[2] = 0;
        }
    BleedColour(sprite->pixels, width_, height_);
    return sprite;
}

}  // namespace art
