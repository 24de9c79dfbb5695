#include "frontend/sdl/GeometryBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "frontend/sdl/TextureCache.h"

namespace frontend {

static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "colour offset");
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord), "texture coordinate offset");

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(engine::mathf::Clamp01(v) * 255.0f + 0.5f); }

bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// A quad (corners p, q, r, s in turn) that is a rectangle on screen but whose picture runs across
// it: along its screen-horizontal side the texture moves in v rather than u. That is a picture
// turned by a quarter turn (or three).
bool QuarterTurned(const DrawVertex& p, const DrawVertex& q, const DrawVertex& r, const DrawVertex& s) {
    const bool pqFlat = Near(p.y, q.y) && Near(q.x, r.x) && Near(r.y, s.y) && Near(s.x, p.x);
    const bool pqUpright = Near(p.x, q.x) && Near(q.y, r.y) && Near(r.x, s.x) && Near(s.y, p.y);
    if (!pqFlat && !pqUpright) return false;
    const DrawVertex& a = pqFlat ? p : q;  // a to b is the screen-horizontal side
    const DrawVertex& b = pqFlat ? q : r;
    return Near(a.u, b.u) && !Near(a.v, b.v);
}

// SDL's software renderer copies an upright rectangle of two triangles as a picture (scaled with
// its texture's filter, several times faster) only when the triangles share the diagonal from the
// top-left to the bottom-right corner; split along the other one, it is filled triangle by
// triangle, unfiltered. Whether the quad of corners c[0..3] in turn is an upright rectangle, and
// whether it is one whose diagonal c[0] to c[2] is that other one.
bool Upright(const engine::Vec2 c[4]) {
    const bool flat = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    const bool standing = c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y;
    return flat || standing;
}

bool SplitAlongRisingDiagonal(const engine::Vec2 c[4]) {
    return Upright(c) && (c[2].x - c[0].x > 0) != (c[2].y - c[0].y > 0);
}

DrawVertex Midpoint(const DrawVertex& a, const DrawVertex& b) {
    auto mid = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, mid(a.r, b.r), mid(a.g, b.g), mid(a.b, b.b), mid(a.a, b.a),
            (a.u + b.u) / 2, (a.v + b.v) / 2};
}
}  // namespace

Rgba Rgba::From(const engine::Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

GeometryBatch::GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(4096);
    indices_.reserve(6144);
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void GeometryBatch::Use(SDL_Texture* texture, Blend blend) {
    if (texture == texture_ && blend == blend_) return;
    Flush();
    texture_ = texture;
    blend_ = blend;
}

int GeometryBatch::AddVertex(engine::Vec2 p, Rgba c, engine::Vec2 uv) {
    vertices_.push_back({p.x, p.y, c.r, c.g, c.b, c.a, uv.x, uv.y});
    return static_cast<int>(vertices_.size()) - 1;
}

void GeometryBatch::AddTriangle(int i0, int i1, int i2) {
    indices_.push_back(i0);
    indices_.push_back(i1);
    indices_.push_back(i2);
}

void GeometryBatch::AddRectangle(int p, int q, int r, int s) {
    const engine::Vec2 corners[4] = {At(p), At(q), At(r), At(s)};
    if (SplitAlongRisingDiagonal(corners)) {
        AddTriangle(q, r, s);
        AddTriangle(q, s, p);
        return;
    }
    AddTriangle(p, q, r);
    AddTriangle(p, r, s);
}

void GeometryBatch::AddQuad(const engine::Vec2 corners[4], const engine::Vec2 uvs[4], Rgba color) {
    const int base = AddVertex(corners[0], color, uvs[0]);
    for (int i = 1; i < 4; ++i) AddVertex(corners[i], color, uvs[i]);
    AddRectangle(base, base + 1, base + 2, base + 3);
}

void GeometryBatch::Flush() {
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (renderer_) {
        if (software_) SnapRectanglesToPixels();  // a GPU keeps a sliding picture between pixels
        if (texture_) {
            FitCoordinates();
            SplitQuarterTurnedQuads();
        }
        if (recording_)
            Keep();
        else
            Submit(texture_, blend_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                   static_cast<int>(indices_.size()));
    }
    Clear();
}

void GeometryBatch::Submit(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
    const SDL_BlendMode mode = blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
    ++drawCalls_;
}

namespace {
// FNV-1a over raw bytes: cheap, and any change of a vertex, an index or a texture changes it.
uint64_t Digest(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
}  // namespace

void GeometryBatch::BeginRecording() {
    Flush();
    recording_ = true;
    digest_ = 14695981039346656037ull;
    kept_.clear();
    keptVertices_.clear();
    keptIndices_.clear();
}

uint64_t GeometryBatch::EndRecording() {
    Flush();
    recording_ = false;
    return digest_;
}

void GeometryBatch::Keep() {
    kept_.push_back({texture_, blend_, keptVertices_.size(), vertices_.size(), keptIndices_.size(), indices_.size()});
    keptVertices_.insert(keptVertices_.end(), vertices_.begin(), vertices_.end());
    keptIndices_.insert(keptIndices_.end(), indices_.begin(), indices_.end());
    digest_ = Digest(digest_, &texture_, sizeof texture_);
    digest_ = Digest(digest_, &blend_, sizeof blend_);
    digest_ = Digest(digest_, vertices_.data(), vertices_.size() * sizeof(DrawVertex));
    digest_ = Digest(digest_, indices_.data(), indices_.size() * sizeof(int));
}

void GeometryBatch::Replay() {
    for (const Kept& k : kept_)
        Submit(k.texture, k.blend, keptVertices_.data() + k.firstVertex, static_cast<int>(k.vertexCount),
               keptIndices_.data() + k.firstIndex, static_cast<int>(k.indexCount));
}

// SDL's software renderer reads a texel beyond the edges when it stretches a picture. A sprite's
// texture carries a one-texel border for that, so coordinates are mapped onto the picture inside.
void GeometryBatch::FitCoordinates() {
    if (!PaddedTexture(texture_)) return;
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h) != 0 || w <= 2 || h <= 2) return;
    for (DrawVertex& v : vertices_) {
        v.u = (1 + std::clamp(v.u, 0.0f, 1.0f) * (w - 2)) / w;
        v.v = (1 + std::clamp(v.v, 0.0f, 1.0f) * (h - 2)) / h;
    }
}

// SDL's software renderer cuts the edges of a rectangle it copies (or fills) to whole pixels, one
// rectangle at a time: neighbours at fractional edges (the cells of a sliced image) would leave a
// pixel's gap between them. Their shared corners are put on whole pixels first.
bool GeometryBatch::QuadAt(size_t t, int corner[4]) const {
    // AddRectangle makes a quad as (p, q, r) then (p, r, s).
    if (t + 6 > indices_.size() || indices_[t] != indices_[t + 3] || indices_[t + 2] != indices_[t + 4]) return false;
    corner[0] = indices_[t];
    corner[1] = indices_[t + 1];
    corner[2] = indices_[t + 2];
    corner[3] = indices_[t + 5];
    return true;
}

void GeometryBatch::SnapRectanglesToPixels() {
    int corner[4];
    for (size_t t = 0; t < indices_.size(); t += 3) {
        if (!QuadAt(t, corner)) continue;
        const engine::Vec2 c[4] = {At(corner[0]), At(corner[1]), At(corner[2]), At(corner[3])};
        if (!Upright(c)) continue;
        for (int v : corner) {
            vertices_[v].x = std::round(vertices_[v].x);
            vertices_[v].y = std::round(vertices_[v].y);
        }
        t += 3;
    }
}

// SDL's software renderer copies a textured rectangle of two triangles as a plain picture and
// gets one turned by a quarter turn wrong (drawn unturned, or as streaks of one texel row). Such a
// quad is handed over as four triangles around its centre instead, which SDL draws as triangles.
void GeometryBatch::SplitQuarterTurnedQuads() {
    const size_t n = indices_.size();
    auto turnedQuadAt = [&](size_t t) {
        int c[4];
        return QuadAt(t, c) && QuarterTurned(vertices_[c[0]], vertices_[c[1]], vertices_[c[2]], vertices_[c[3]]);
    };
    size_t first = 0;
    while (first < n && !turnedQuadAt(first)) first += 3;
    if (first >= n) return;  // the usual frame: nothing to rewrite
    split_.assign(indices_.begin(), indices_.begin() + static_cast<std::ptrdiff_t>(first));
    for (size_t t = first; t < n; t += 3) {
        if (!turnedQuadAt(t)) {
            split_.insert(split_.end(), indices_.begin() + static_cast<std::ptrdiff_t>(t),
                          indices_.begin() + static_cast<std::ptrdiff_t>(t + 3));
            continue;
        }
        const int p = indices_[t], q = indices_[t + 1], r = indices_[t + 2], s = indices_[t + 5];
        vertices_.push_back(Midpoint(vertices_[p], vertices_[r]));
        const int m = static_cast<int>(vertices_.size()) - 1;
        split_.insert(split_.end(), {m, p, q, m, q, r, m, r, s, m, s, p});
        t += 3;
    }
    indices_.swap(split_);
}

void GeometryBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace frontend
