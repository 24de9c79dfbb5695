#include "frontend/sdl/GeometryBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "frontend/sdl/EvictUnused.h"
#include "frontend/sdl/PictureStretcher.h"
#include "frontend/sdl/PixelBlender.h"
#include "frontend/sdl/TextureCache.h"
#include "frontend/sdl/TriangleBlender.h"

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

// A quad (corners c[0..3] of `v` in turn) that is not an upright rectangle: SDL fills it triangle by
// triangle.
bool Turned(const DrawVertex* v, const int c[4]) {
    const engine::Vec2 corners[4] = {{v[c[0]].x, v[c[0]].y}, {v[c[1]].x, v[c[1]].y}, {v[c[2]].x, v[c[2]].y}, {v[c[3]].x, v[c[3]].y}};
    return !Upright(corners);
}

bool SplitAlongRisingDiagonal(const engine::Vec2 c[4]) {
    return Upright(c) && (c[2].x - c[0].x > 0) != (c[2].y - c[0].y > 0);
}

// AddRectangle makes a quad as (p, q, r) then (p, r, s).
bool QuadIn(const int* indices, size_t count, size_t t, int corner[4]) {
    if (t + 6 > count || indices[t] != indices[t + 3] || indices[t + 2] != indices[t + 4]) return false;
    corner[0] = indices[t];
    corner[1] = indices[t + 1];
    corner[2] = indices[t + 2];
    corner[3] = indices[t + 5];
    return true;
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
    if (!software_) return;
    blender_ = std::make_unique<PixelBlender>(renderer);
    stretcher_ = std::make_unique<PictureStretcher>(renderer);
    triangles_ = std::make_unique<TriangleBlender>(renderer);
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

// Draws the triangles in order; each quad whose picture is kept stretched is drawn from that
// picture, unscaled, and each turned quad the game can fill itself is filled here (see
// TriangleBlender), between the runs of the others.
void GeometryBatch::Submit(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
    if (!software_ || !texture || SDL_GetRenderTarget(renderer_) || SDL_RenderIsClipEnabled(renderer_)) {
        Draw(texture, blend, vertices, vertexCount, indices, indexCount);
        return;
    }
    // The check of the game's own filling (TriangleBlender's, most of a millisecond) is made when a
    // turned quad first comes, and not in a window's first frames (a quick one, the whole screen,
    // the one that keeps the backdrop): SDL fills their few turned quads (the backdrop's stars)
    // in less time.
    constexpr long long FIRST_FRAMES = 3;
    int fill = -1;  // not known yet
    auto fillTurned = [&] {
        if (fill < 0) fill = blendOwn_ && triangles_ && frame_ > FIRST_FRAMES && triangles_->Ready(texture) ? 1 : 0;
        return fill == 1;
    };
    if (!keepStretched_ && !fillTurned()) {
        Draw(texture, blend, vertices, vertexCount, indices, indexCount);
        return;
    }
    const size_t count = static_cast<size_t>(indexCount);
    size_t drawn = 0;  // the triangles before this index are drawn
    int corner[4];
    for (size_t t = 0; t < count;) {
        if (!QuadIn(indices, count, t, corner)) {
            t += 3;
            continue;
        }
        StretchEntry* entry = keepStretched_ ? Stretched(texture, blend, vertices, corner) : nullptr;
        t += 6;
        const bool opaque = !entry && keepStretched_ && StretchesOpaque(texture, blend, vertices, corner);
        // SDL copies an upright quad as a picture, filtered: only turned ones are filled here.
        const bool turned = !entry && !opaque && Turned(vertices, corner) && fillTurned();
        if (!entry && !opaque && !turned) continue;
        if (t - 6 > drawn) Draw(texture, blend, vertices, vertexCount, indices + drawn, static_cast<int>(t - 6 - drawn));
        drawn = t;
        if (entry)
            DrawStretched(*entry, blend, vertices, corner);
        else if (opaque)
            StretchOpaque(texture, vertices, corner);
        else if (triangles_->Draw(texture, blend, vertices, indices + t - 6, 6))
            ++drawCalls_;
        else
            drawn = t - 6;  // left to SDL with the run that follows
    }
    if (drawn < count) Draw(texture, blend, vertices, vertexCount, indices + drawn, static_cast<int>(count - drawn));
}

void GeometryBatch::DrawStretched(StretchEntry& entry, Blend blend, const DrawVertex* vertices, const int corner[4]) {
    float x0 = vertices[corner[0]].x, y0 = vertices[corner[0]].y;
    for (int i = 1; i < 4; ++i) x0 = std::min(x0, vertices[corner[i]].x), y0 = std::min(y0, vertices[corner[i]].y);
    const DrawVertex& any = vertices[corner[0]];
    if (!entry.pixels.empty()) {
        const Rgba tint{any.r, any.g, any.b, any.a};
        const int x = static_cast<int>(x0), y = static_cast<int>(y0);
        ++drawCalls_;
        if (entry.prepared) {
            blender_->BlendPrepared(entry.pixels.data(), entry.width, entry.height, x, y, blend);
            return;
        }
        blender_->Blend(entry.pixels.data(), entry.format, entry.width, entry.height, x, y, tint, blend);
        entry.sameDraws = entry.tint == tint && entry.blend == blend ? entry.sameDraws + 1 : 1;
        entry.tint = tint;
        entry.blend = blend;
        // A picture whose tint keeps changing (a fading glow) is not prepared: it would be made again
        // every few frames.
        constexpr int PREPARE_AFTER = 30;
        if (&entry != &fresh_ && entry.sameDraws >= PREPARE_AFTER && PixelBlender::Preparable(tint, blend)) {
            PixelBlender::Prepare(entry.pixels.data(), entry.format, entry.width, entry.height, tint, blend);
            entry.prepared = true;
        }
        return;
    }
    DrawVertex quad[4];
    // The corners in their turn, each with the corner of the kept picture it shows.
    for (int i = 0; i < 4; ++i) {
        quad[i] = vertices[corner[i]];
        const bool right = quad[i].x > x0, bottom = quad[i].y > y0;
        quad[i].u = right ? 1.0f : 0.0f;
        quad[i].v = bottom ? 1.0f : 0.0f;
    }
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    Draw(entry.picture, blend, quad, 4, QUAD, 6);
}

// A whole opaque picture stretched over an upright box on whole pixels of the screen, untinted and
// unturned (a backdrop), is stretched by the game itself where that gives SDL's pixels
// (PictureStretcher), several times faster than SDL's own stretch. Its box, or false.
bool GeometryBatch::OpaqueBox(SDL_Texture* texture, Blend blend, const DrawVertex* v, const int c[4], SDL_Rect& box) const {
    if (!blendOwn_ || !stretcher_ || blend != Blend::Alpha || !OpaqueTexture(texture)) return false;
    float x0 = v[c[0]].x, x1 = x0, y0 = v[c[0]].y, y1 = y0;
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& p = v[c[i]];
        if (p.r != 255 || p.g != 255 || p.b != 255 || p.a != 255) return false;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x0 != std::round(x0) || y0 != std::round(y0) || x1 != std::round(x1) || y1 != std::round(y1)) return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0 || tw < 3 || th < 3) return false;
    // Each corner at its corner of the box, showing that corner of the picture inside its border.
    const float u0 = 1.0f / tw, u1 = (tw - 1.0f) / tw, v0 = 1.0f / th, v1 = (th - 1.0f) / th;
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& p = v[c[i]];
        const bool right = p.x == x1, bottom = p.y == y1;
        if ((!right && p.x != x0) || (!bottom && p.y != y0)) return false;
        if (p.u != (right ? u1 : u0) || p.v != (bottom ? v1 : v0)) return false;
    }
    box = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return box.w > 0 && box.h > 0;
}

bool GeometryBatch::StretchesOpaque(SDL_Texture* texture, Blend blend, const DrawVertex* v, const int c[4]) {
    SDL_Rect box;
    if (!OpaqueBox(texture, blend, v, c, box)) return false;
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer_, &screenW, &screenH);
    return box.x >= 0 && box.y >= 0 && box.x + box.w <= screenW && box.y + box.h <= screenH &&
           PictureStretcher::Takes(texture, box.w, box.h) && stretcher_->Ready();
}

void GeometryBatch::StretchOpaque(SDL_Texture* texture, const DrawVertex* v, const int c[4]) {
    SDL_Rect box;
    if (OpaqueBox(texture, Blend::Alpha, v, c, box) && stretcher_->Stretch(texture, box.x, box.y, box.w, box.h)) {
        ++drawCalls_;
        return;
    }
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    const DrawVertex quad[4] = {v[c[0]], v[c[1]], v[c[2]], v[c[3]]};
    Draw(texture, Blend::Alpha, quad, 4, QUAD, 6);
}

int GeometryBatch::ownStretches() const { return stretcher_ ? stretcher_->stretches() : 0; }

bool GeometryBatch::RecordingStretchesOwn() {
    if (!keepStretched_ || !stretcher_ || SDL_GetRenderTarget(renderer_) || SDL_RenderIsClipEnabled(renderer_)) return false;
    int corner[4];
    for (const Kept& k : kept_) {
        const int* indices = keptIndices_.data() + k.firstIndex;
        for (size_t t = 0; t < k.indexCount; t += 3)
            if (QuadIn(indices, k.indexCount, t, corner) &&
                StretchesOpaque(k.texture, k.blend, keptVertices_.data() + k.firstVertex, corner))
                return true;
    }
    return false;
}

// Triangles of an opaque picture in opaque colours hide what is under them whether blended or
// not: drawn without blending they show the same pixels, and a rasteriser on the CPU (a browser
// without a GPU, SDL's software renderer) skips reading back every pixel it covers.
static bool Opaque(SDL_Texture* texture, const DrawVertex* vertices, int vertexCount) {
    if (!OpaqueTexture(texture)) return false;
    for (int i = 0; i < vertexCount; ++i)
        if (vertices[i].a != 255) return false;
    return true;
}

void GeometryBatch::Draw(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
    SDL_BlendMode mode = blend == Blend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (blend == Blend::Alpha && Opaque(texture, vertices, vertexCount)) mode = SDL_BLENDMODE_NONE;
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

// Texture coordinates are kept inside the picture: a quad's edge worked out from canvas units
// lands a hair past 1 (1.0000001) at some positions, and SDL's software renderer then draws
// nothing of the whole call (a short label vanished). SDL clamps to the edge anyway, so this
// changes no picture. It also reads a texel beyond the edges when it stretches a picture: a
// sprite's texture carries a one-texel border for that, and coordinates are mapped inside it.
void GeometryBatch::FitCoordinates() {
    int w = 0, h = 0;
    if (!PaddedTexture(texture_) || SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h) != 0 || w <= 2 || h <= 2) {
        for (DrawVertex& v : vertices_) {
            v.u = std::clamp(v.u, 0.0f, 1.0f);
            v.v = std::clamp(v.v, 0.0f, 1.0f);
        }
        return;
    }
    for (DrawVertex& v : vertices_) {
        v.u = (1 + std::clamp(v.u, 0.0f, 1.0f) * (w - 2)) / w;
        v.v = (1 + std::clamp(v.v, 0.0f, 1.0f) * (h - 2)) / h;
    }
}

// SDL's software renderer cuts the edges of a rectangle it copies (or fills) to whole pixels, one
// rectangle at a time: neighbours at fractional edges (the cells of a sliced image) would leave a
// pixel's gap between them. Their shared corners are put on whole pixels first.
bool GeometryBatch::QuadAt(size_t t, int corner[4]) const { return QuadIn(indices_.data(), indices_.size(), t, corner); }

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

size_t GeometryBatch::StretchHash::operator()(const StretchKey& k) const {
    size_t h = std::hash<const void*>{}(k.source);
    for (float f : {k.u0, k.v0, k.u1, k.v1}) h = h * 31 + std::hash<float>{}(f);
    return h * 31 + static_cast<size_t>(k.width) * 8191 + static_cast<size_t>(k.height);
}

GeometryBatch::~GeometryBatch() {
    for (auto& [key, entry] : stretched_)
        if (entry.picture) SDL_DestroyTexture(entry.picture);
    for (const Scratch& s : scratch_) SDL_DestroyTexture(s.texture);
}

size_t GeometryBatch::stretchedPictures() const {
    size_t n = 0;
    for (const auto& [key, entry] : stretched_) n += entry.Kept() ? 1 : 0;
    return n;
}

int GeometryBatch::ownBlends() const { return blender_ ? blender_->blends() : 0; }

int GeometryBatch::preparedBlends() const { return blender_ ? blender_->preparedBlends() : 0; }

int GeometryBatch::ownTriangles() const { return triangles_ ? triangles_->triangles() : 0; }

void GeometryBatch::ResetDrawCalls() {
    drawCalls_ = 0;
    if (++frame_ % 60 != 0) return;
    EvictStretched();
    EvictScratch();
}

void GeometryBatch::Forget(SDL_Texture* texture) {
    EvictIf(
        stretched_, [texture](const StretchKey& key, const StretchEntry&) { return key.source == texture; },
        [this](const StretchEntry& e) { LetGoOfStretch(e); });
    if (texture_ == texture) texture_ = nullptr;
}

void GeometryBatch::LetGoOfStretch(const StretchEntry& e) {
    if (e.Kept()) stretchedPixels_ -= static_cast<long long>(e.width) * e.height;
    if (e.picture) SDL_DestroyTexture(e.picture);
}

bool GeometryBatch::Recorded(SDL_Texture* texture) const {
    return std::any_of(kept_.begin(), kept_.end(), [texture](const Kept& k) { return k.texture == texture; });
}

// Pictures not drawn for a few seconds go (a screen left, an animation's sizes of long ago).
void GeometryBatch::EvictStretched() {
    EvictIf(
        stretched_, [this](const StretchKey&, const StretchEntry& e) { return e.seen < frame_ - UNUSED_FRAMES; },
        [this](const StretchEntry& e) { LetGoOfStretch(e); });
}

// The stretched picture of a quad to draw it from, or nullptr to leave it to SDL: a quad upright on
// whole pixels, of one colour, showing its picture unturned and unflipped at a size other than the
// picture's own, and all on the screen (SDL's copy of a picture kept at the size of a quad partly
// off the screen would not match its own stretch). Kept once drawn at that size two frames
// running, in at most half the screen's pixels. Where the game blends pictures itself (see
// PixelBlender), also a picture at a size new this frame, one partly off the screen (the game cuts
// it as SDL does) and one unscaled (SDL's tinted copies are slow however they are sized).
GeometryBatch::StretchEntry* GeometryBatch::Stretched(SDL_Texture* texture, Blend blend, const DrawVertex* v,
                                                      const int c[4]) {
    const DrawVertex &a = v[c[0]], &b = v[c[1]], &cc = v[c[2]], &d = v[c[3]];
    float x0 = a.x, x1 = a.x, y0 = a.y, y1 = a.y;
    for (const DrawVertex* p : {&b, &cc, &d}) {
        x0 = std::min(x0, p->x), x1 = std::max(x1, p->x), y0 = std::min(y0, p->y), y1 = std::max(y1, p->y);
        if (p->r != a.r || p->g != a.g || p->b != a.b || p->a != a.a) return nullptr;
    }
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer_, &screenW, &screenH);
    Uint32 format = 0;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, nullptr, &tw, &th) != 0) return nullptr;
    const bool own = blendOwn_ && blender_ && blender_->Ready(format);
    if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(screenW) || y0 >= static_cast<float>(screenH)) return nullptr;
    if (!own && (x0 < 0 || y0 < 0 || x1 > static_cast<float>(screenW) || y1 > static_cast<float>(screenH))) return nullptr;
    if (x0 != std::round(x0) || y0 != std::round(y0) || x1 != std::round(x1) || y1 != std::round(y1)) return nullptr;
    // Each corner at a corner of the box, with the texture coordinates of that corner of the picture.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    for (const DrawVertex* p : {&a, &b, &cc, &d}) {
        const bool right = p->x == x1, bottom = p->y == y1;
        if ((!right && p->x != x0) || (!bottom && p->y != y0)) return nullptr;
        (right ? u1 : u0) = p->u;
        (bottom ? v1 : v0) = p->v;
    }
    for (const DrawVertex* p : {&a, &b, &cc, &d})
        if (p->u != (p->x == x1 ? u1 : u0) || p->v != (p->y == y1 ? v1 : v0)) return nullptr;
    if (u1 <= u0 || v1 <= v0) return nullptr;
    const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
    // SDL copies an unscaled picture without stretching it, but tinted and blended just as slowly:
    // kept (a plain copy of its texels) only to be blended here. Not an opaque one in an opaque
    // colour, which SDL copies without blending (see Draw), faster than it could be blended here.
    const bool unscaled = std::fabs((u1 - u0) * tw - w) < 0.01f && std::fabs((v1 - v0) * th - h) < 0.01f;
    const bool opaque = blend == Blend::Alpha && a.a == 255 && OpaqueTexture(texture);
    if (unscaled && (!own || opaque)) return nullptr;

    StretchEntry& entry = stretched_[{texture, u0, v0, u1, v1, w, h}];
    const long long last = entry.seen;
    entry.seen = frame_;
    // A picture kept for the other way of drawing it (a comparison switched ways), or prepared for
    // another tint, is made again.
    const bool otherTint = entry.prepared && (!(entry.tint == Rgba{a.r, a.g, a.b, a.a}) || entry.blend != blend);
    if (entry.Kept() && (own == entry.pixels.empty() || otherTint)) {
        stretchedPixels_ -= static_cast<long long>(entry.width) * entry.height;
        if (entry.picture) SDL_DestroyTexture(entry.picture);
        std::vector<uint8_t> buffer = std::move(entry.pixels);  // its memory serves again
        buffer.clear();
        entry = StretchEntry{};
        entry.pixels = std::move(buffer);
        entry.seen = frame_;
    }
    if (entry.Kept()) return &entry;
    const long long budget = static_cast<long long>(screenW) * screenH / 2;
    const bool keep = last == frame_ - 1 && stretchedPixels_ + static_cast<long long>(w) * h <= budget;
    if (own) {
        // Stretched by SDL now and blended here: a picture at a size new this frame (a glow
        // breathing, a wall resizing) costs SDL's stretch alone. Small ones are left to SDL, which
        // draws them in fewer steps than it takes to hand them over.
        // Large ones too (a fade over the whole screen): the memory they would take is not worth it.
        constexpr long long SMALLEST_FRESH = 48 * 48;
        const long long area = static_cast<long long>(w) * h, largest = static_cast<long long>(screenW) * screenH / 8;
        if (!keep && (area < SMALLEST_FRESH || area > largest)) return nullptr;
        StretchEntry& into = keep ? entry : fresh_;
        if (!StretchToPixels(into, texture, format, v, c, w, h)) return nullptr;
        if (keep) stretchedPixels_ += static_cast<long long>(w) * h;
        return &into;
    }
    if (!keep) return nullptr;
    SDL_Texture* picture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!picture) return nullptr;
    if (!Stretch(picture, texture, v, c)) {
        SDL_DestroyTexture(picture);
        return nullptr;
    }
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_SetTextureScaleMode(picture, scale);
    entry.picture = picture;
    entry.format = format;
    entry.width = w;
    entry.height = h;
    stretchedPixels_ += static_cast<long long>(w) * h;
    return &entry;
}

// The quad's picture stretched by the renderer itself (its filter, its arithmetic) into the
// top-left corner of `into`, texels as they are: what it would stretch on every draw.
bool GeometryBatch::Stretch(SDL_Texture* into, SDL_Texture* texture, const DrawVertex* v, const int c[4]) {
    if (SDL_SetRenderTarget(renderer_, into) != 0) return false;
    float x0 = v[c[0]].x, y0 = v[c[0]].y;
    for (int i = 1; i < 4; ++i) x0 = std::min(x0, v[c[i]].x), y0 = std::min(y0, v[c[i]].y);
    DrawVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = v[c[i]];
        quad[i].x -= x0;
        quad[i].y -= y0;
        quad[i].r = quad[i].g = quad[i].b = quad[i].a = 255;
    }
    static const int QUAD[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(quad), 4, QUAD, 6);
    SDL_SetRenderTarget(renderer_, nullptr);
    return true;
}

// The texture a picture stretched for one draw is stretched into, of the source's format. Up to two
// are kept for each format, each grown to fit what it is asked for but never to much more than the
// largest picture it holds, and none past half the screen: a tall glow and a wide bar stretched in
// turn would otherwise grow one to the box of both (a third of the screen held for pictures a tenth
// of that), and a texture made and let go for every such draw costs the frame its clearing.
// nullptr when none will do: the picture gets a texture of its own for its draw.
SDL_Texture* GeometryBatch::ScratchFor(uint32_t format, int w, int h) {
    constexpr size_t PER_FORMAT = 2;
    constexpr long long MOST_UNUSED = 2;  // a scratch's area against the largest picture it holds
    auto area = [](int width, int height) { return static_cast<long long>(width) * height; };
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer_, &screenW, &screenH);
    const long long asked = area(w, h), most = area(screenW, screenH) / 2;
    Scratch* fits = nullptr;
    Scratch* grows = nullptr;
    Scratch* smallest = nullptr;
    size_t count = 0;
    for (Scratch& s : scratch_) {
        if (s.format != format) continue;
        ++count;
        const long long held = area(s.width, s.height);
        if (s.width >= w && s.height >= h && (!fits || held < area(fits->width, fits->height))) fits = &s;
        // Against the largest picture it has held, not its own size: grown against itself, shape
        // after shape, it would creep up to half the screen for pictures a fraction of that.
        const long long grown = area(std::max(s.width, w), std::max(s.height, h));
        if (grown <= MOST_UNUSED * std::max(s.largest, asked) && grown <= most &&
            (!grows || grown < area(std::max(grows->width, w), std::max(grows->height, h))))
            grows = &s;
        if (!smallest || held < area(smallest->width, smallest->height)) smallest = &s;
    }
    if (fits) {
        fits->used = frame_;
        fits->largest = std::max(fits->largest, asked);
        return fits->texture;
    }
    if (asked > most) return nullptr;
    Scratch* into = grows;
    int width = w, height = h;
    long long largest = asked;
    if (grows) {
        width = std::max(grows->width, w), height = std::max(grows->height, h);
        largest = std::max(grows->largest, asked);
    } else if (count < PER_FORMAT) {
        into = &scratch_.emplace_back(Scratch{format, nullptr, 0, 0, frame_, 0});
    } else if (asked > area(smallest->width, smallest->height)) {
        into = smallest;  // the larger shape takes the smaller one's place
    } else {
        return nullptr;
    }
    if (into->texture) SDL_DestroyTexture(into->texture);
    *into = {format, SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height), width, height,
             frame_, largest};
    if (!into->texture) *into = {format, nullptr, 0, 0, frame_, 0};
    return into->texture;
}

size_t GeometryBatch::scratchPixels() const {
    size_t n = 0;
    for (const Scratch& s : scratch_) n += static_cast<size_t>(s.width) * s.height;
    return n;
}

// The scratch textures go too once no picture has been stretched into them for a few seconds (a
// screen whose glows have stopped breathing), and are made again when one is.
void GeometryBatch::LetGoOfScratch() {
    for (const Scratch& s : scratch_) SDL_DestroyTexture(s.texture);
    scratch_.clear();
}

void GeometryBatch::EvictScratch() {
    for (auto it = scratch_.begin(); it != scratch_.end();) {
        if (it->used >= frame_ - UNUSED_FRAMES) {
            ++it;
            continue;
        }
        if (it->texture) SDL_DestroyTexture(it->texture);
        it = scratch_.erase(it);
    }
}

// Stretched into a texture of the source's format, then read back (in that same format, a plain
// copy) into `entry`.
bool GeometryBatch::StretchToPixels(StretchEntry& entry, SDL_Texture* texture, uint32_t format, const DrawVertex* v,
                                    const int c[4], int w, int h) {
    SDL_Texture* into = &entry == &fresh_ ? ScratchFor(format, w, h) : nullptr;
    // A picture to keep is stretched into a texture of its own, let go once read: kept pictures
    // of every shape would grow the shared one to the screen's size.
    SDL_Texture* own = into ? nullptr : SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!into) into = own;
    if (!into) return false;
    const SDL_Rect part{0, 0, w, h};
    bool read = Stretch(into, texture, v, c);
    if (read) {
        entry.pixels.resize(static_cast<size_t>(w) * h * 4);
        read = SDL_SetRenderTarget(renderer_, into) == 0 &&
               SDL_RenderReadPixels(renderer_, &part, format, entry.pixels.data(), w * 4) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    if (own) SDL_DestroyTexture(own);
    if (!read) {
        entry.pixels.clear();
        return false;
    }
    entry.format = format;
    entry.width = w;
    entry.height = h;
    entry.sameDraws = 0;
    entry.prepared = false;
    return true;
}

void GeometryBatch::Clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace frontend
