#include "game/ui/Starfield.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/FirstDraws.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// The generator of one sky cell: the same cell always holds the same star, and the stars draw
// nothing from the game's own generator. A cell draws five numbers at most.
engine::FirstDraws CellRandom(int x, int y) {
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    return engine::FirstDraws(key ^ 0x5EED5747A2F1E1D0ull);
}

}  // namespace

bool Starfield::DesignShown() const {
    const engine::Transform* parent = transform().parent();
    const auto* picture = parent ? parent->gameObject().GetComponent<engine::Image>() : nullptr;
    return picture && picture->IsEnabled() && picture->sprite && picture->sprite->name == design;
}

void Starfield::Update() {
    if (!DesignShown()) {
        if (stars > 0) Clear();
        builtFor = {-1, -1};
        return;
    }
    const auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vec2 size{rect->rect.width, rect->rect.height};
    if (size.x <= 0 || size.y <= 0) return;  // not laid out yet
    if (std::fabs(size.x - builtFor.x) < 0.5f && std::fabs(size.y - builtFor.y) < 0.5f) return;
    Rebuild(size);
}

void Starfield::Clear() {
    // Removed at the end of the frame; no list of ours is walked meanwhile.
    for (engine::Transform* child : transform().children()) world().Destroy(&child->gameObject());
    stars = 0;
}

void Starfield::Rebuild(engine::Vec2 size) {
    Clear();
    builtFor = size;
    // The cells that reach into the rectangle, counted from its centre.
    float cellSize = CELL;
    const float cells = (size.x / CELL) * (size.y / CELL);
    if (cells > MAX_CELLS) cellSize *= std::sqrt(cells / MAX_CELLS);
    const int nx = static_cast<int>(std::ceil(size.x * 0.5f / cellSize)), ny = static_cast<int>(std::ceil(size.y * 0.5f / cellSize));
    const engine::Vec2 half = size * 0.5f;
    // How much of the picture's height the window shows: all of it, unless a wider window crops
    // its top and bottom to cover the width.
    float shownHeight = 1;
    const engine::Transform* parent = transform().parent();
    const auto* picture = parent ? parent->gameObject().GetComponent<engine::Image>() : nullptr;
    if (picture && picture->sprite && picture->sprite->height > 0) {
        const float pictureAspect = static_cast<float>(picture->sprite->width) / picture->sprite->height;
        shownHeight = std::min(1.0f, pictureAspect / (size.x / size.y));
    }
    for (int cy = -ny; cy < ny; ++cy)
        for (int cx = -nx; cx < nx; ++cx) {
            engine::FirstDraws cell = CellRandom(cx, cy);
            if (cell.Value() >= DENSITY) continue;
            const engine::Vec2 at{(cx + 0.1f + 0.8f * cell.Value()) * cellSize, (cy + 0.1f + 0.8f * cell.Value()) * cellSize};
            if (std::fabs(at.x) > half.x || std::fabs(at.y) > half.y) continue;
            if (0.5f + at.y / size.y * shownHeight < skyFrom) continue;  // below the horizon
            const float v = cell.Value();
            // Most stars small and dim, a few big and bright.
            const float across = MIN_SIZE + (MAX_SIZE - MIN_SIZE) * v * v * v;
            const float hue = cell.Value();
            engine::GameObject& star = world().CreateObject("SkyStar", &gameObject());
            auto& r = star.AddComponent<engine::RectTransform>();
            r.anchorMin = r.anchorMax = {0.5f, 0.5f};
            r.anchoredPosition = at;
            r.sizeDelta = {across, across};
            auto& image = star.AddComponent<engine::Image>();
            image.sprite = starSprite;
            image.raycastTarget = false;
            const engine::Color tint = engine::Color::Lerp(engine::Color::Hex(0xDCE6FF), engine::Color::Hex(0xE6D8FF), hue);
            image.color = tint.WithAlpha(0.3f + 0.65f * std::sqrt(v));
            ++stars;
        }
}

}  // namespace game
