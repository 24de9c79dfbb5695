#include "frontend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Light2D.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Rigidbody2D.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownFirst.h"
#include "engine/ui/Text.h"
#include "frontend/sdl/ImageMesh.h"
#include "frontend/sdl/PixelBlender.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextRasterizer.h"
#include "frontend/sdl/TextureCache.h"

namespace frontend {

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr Vec2 FULL_UV[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
constexpr int MAX_LIGHT_CELLS = 24;  // per side of a lit sprite: enough for a smooth pool of light
constexpr float GLOW_STRENGTH = 0.4f;
constexpr int CACHE_FROM_FRAME = 3;

bool Enabled(const engine::Component* c) { return c && c->IsEnabled(); }

// Rectangles that do not meet give a width or height of 0, never a negative one; DrawUi takes that
// as fully masked.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Horizontal and vertical placement of a text anchor: 0 start, 1 centre, 2 end.
int Column(engine::TextAnchor a) { return static_cast<int>(a) % 3; }
// Both helpers need the anchors numbered row by row, three to a row: value 5 gives column 2 and
// row 1, the right end of the middle row.
int Row(engine::TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

float CanvasScale(const engine::Canvas& canvas) { return canvas.scaleFactor > 0 ? canvas.scaleFactor : 1; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, std::make_unique<TextCache>(renderer)) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<TextRasterizer> text)
    : SdlRenderer(renderer, std::make_unique<TextCache>(renderer, std::move(text))) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<TextCache> text)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer)),
      text_(std::move(text)),
      batch_(renderer) {
    items_.reserve(1024);
    textures_->WhileWaiting([this] { return RasteriseLabelAhead(); });
    textures_->OnDestroy([this](SDL_Texture* texture) {
        batch_.Forget(texture);
        // The backdrop's digest names its pictures by their addresses: a new picture at the
        // address of one it drew must not pass for it.
        if (batch_.Recorded(texture)) backdropDigest_ = lastDigest_ = 0;
    });
    // The pictures' thread starts with the window, to wait for the first screen's: the backdrop is
    // asked for as the scene builds it, a fraction of a millisecond before the first frame wants it.
    textures_->Prefetch({});
}

SdlRenderer::~SdlRenderer() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

void SdlRenderer::Draw(engine::World& world) {
    Render(world);
    if (keepNext_) {
        keepNext_ = false;
        haveKept_ = ReadBack(kept_);
    }
    SDL_RenderPresent(renderer_);
    if (onPresent_.empty()) return;
    // Those asked for while these run are for the frame after this one.
    presented_.swap(onPresent_);
    for (auto& shown : presented_) shown();
    presented_.clear();
}

bool SdlRenderer::ReadBack(Pixels& into) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        engine::Log::Error(std::string("screenshot: the frame has no size (") + SDL_GetError() + ")");
        return false;
    }
    into.width = w;
    into.height = h;
    // The cast comes first so that the product is computed in size_t rather than int. Rows are
    // packed at w * 4 bytes, the pitch passed to SDL below.
    into.rgba.resize(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, into.rgba.data(), w * 4) != 0) {
        engine::Log::Error(std::string("screenshot: the frame could not be read (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

// Swapping hands the picture over without copying it and leaves the caller's old buffer for reuse.
// A second call returns false until another frame is kept.
bool SdlRenderer::TakeKeptFrame(Pixels& into) {
    if (!haveKept_) return false;
    haveKept_ = false;
    std::swap(into, kept_);
    return true;
}

void SdlRenderer::Render(engine::World& world) {
    haveKept_ = false;  // the back buffer no longer holds the kept frame's picture
    quick_ = std::exchange(quickNext_, false) && !keepNext_;
    screenWidth_ = static_cast<float>(world.screen.width);
    screenHeight_ = static_cast<float>(world.screen.height);
    fixedAlpha_ = world.time.fixedAlpha;
    batch_.ResetDrawCalls();
    if (std::exchange(sceneLoaded_, false)) LetGoOfTexturesLeftBehind(world);

    // 1. Gather what the frame shows, in hierarchy order.
    items_.clear();
    lights_.Begin();
    camera_ = taggedCamera_ = nullptr;
    sequence_ = 0;
    for (engine::Transform* root : world.roots()) Collect(root->gameObject(), {});
    SetupCamera();

    // 2. The backdrop colour (unless an opaque backdrop covers it), then the world and the camera
    // canvases by sorting order; overlays last.
    clip_ = {};
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Color bg = camera_ ? camera_->backgroundColor : Color::Black();
    const Rgba b = Rgba::From(bg);
    SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, 255);
    // Sorting by order and then hierarchy restores a stable stacking, so a plain partition will do.
    auto overlaysFrom = std::partition(items_.begin(), items_.end(), [](const Item& i) {
        return i.kind != ItemKind::Canvas ||
               static_cast<const engine::Canvas*>(i.what)->renderMode == engine::Canvas::Mode::Camera;
    });
    auto byOrder = [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    };
    std::sort(items_.begin(), overlaysFrom, byOrder);
    std::sort(overlaysFrom, items_.end(), byOrder);
    labelsAhead_.clear();
    nextLabelAhead_ = 0;
    labelsGathered_ = false;
    rendering_ = true;  // the items' labels can be rasterised ahead until the frame is drawn
    auto first = items_.begin();
    if (first != overlaysFrom && camera_ && IsBackdrop(*first) && DrawBackdrop(*first))
        ++first;
    else
        SDL_RenderClear(renderer_);
    // A quick frame leaves out the world (the ball, particles, lights): only canvases hold what it shows.
    for (auto it = first; it != overlaysFrom; ++it)
        if ((camera_ && !quick_) || it->kind == ItemKind::Canvas) DrawItem(*it);
    if (camera_ && !quick_) DrawGlows();
    for (auto it = overlaysFrom; it != items_.end(); ++it) DrawItem(*it);
    batch_.Flush();
    ApplyClip({});
    rendering_ = false;

    lastDrawCalls_ = batch_.drawCalls();
    textures_->Sweep();
    text_->Sweep();
}

namespace {

// The picture a component draws (nullptr if it draws none).
const engine::SpritePtr* PictureOf(const engine::Component& c) {
    if (auto* image = dynamic_cast<const engine::Image*>(&c)) return &image->sprite;
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&c)) return &sprite->sprite;
    if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(&c)) return &particles->sprite;
    return nullptr;
}

// The pictures under `object` as they are drawn, those shown in a quick frame in `first`.
void GatherPictures(const engine::GameObject& object, bool shown, std::vector<engine::SpritePtr>& first,
                    std::vector<engine::SpritePtr>& rest) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    shown = shown || Enabled(object.GetComponent<engine::ShownFirst>());
    std::vector<engine::SpritePtr>& into = shown ? first : rest;
    for (const auto& c : object.components())
        if (const engine::SpritePtr* picture = c->IsEnabled() ? PictureOf(*c) : nullptr) into.push_back(*picture);
    for (engine::Transform* child : object.transform.children()) GatherPictures(child->gameObject(), shown, first, rest);
}

// Every picture and text under `object`, shown or not (a panel opened later shows them again).
void Held(const engine::GameObject& object, std::vector<engine::SpritePtr>& pictures, std::vector<std::string>& texts) {
    if (object.destroyPending()) return;
    for (const auto& c : object.components()) {
        if (const engine::SpritePtr* picture = PictureOf(*c))
            pictures.push_back(*picture);
        else if (auto* text = dynamic_cast<const engine::Text*>(c.get()))
            texts.push_back(text->text);
    }
    for (engine::Transform* child : object.transform.children()) Held(child->gameObject(), pictures, texts);
}

}  // namespace

// Without this the scene left behind keeps its pictures and labels for the caches' few seconds,
// while the new one's are made: both scenes' at once, the game's highest memory.
void SdlRenderer::LetGoOfTexturesLeftBehind(engine::World& world) {
    std::vector<engine::SpritePtr> pictures;
    std::vector<std::string> texts;
    for (engine::Transform* root : world.roots()) Held(root->gameObject(), pictures, texts);
    textures_->KeepOnly(pictures);
    text_->KeepOnly(texts);
    batch_.LetGoOfScratch();
}

void SdlRenderer::ShowsSoon(const engine::SpritePtr& sprite) { textures_->Prefetch({sprite}); }

void SdlRenderer::PrefetchPictures(engine::World& world) {
    std::vector<engine::SpritePtr> first, rest;
    for (engine::Transform* root : world.roots()) GatherPictures(root->gameObject(), false, first, rest);
    first.insert(first.end(), rest.begin(), rest.end());
    textures_->Prefetch(first);
}

// Goes over the components twice. A body's offset has to be known before the sprites and lights on
// the same object are recorded, whatever order the components are in.
void SdlRenderer::Collect(engine::GameObject& object, Vec2 offset) {
    // An object destroyed this frame is gone from the frame already, as it will be from the next.
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    for (const auto& c : object.components()) {
        engine::Component* comp = c.get();
        if (!comp->IsEnabled()) continue;
        if (auto* body = dynamic_cast<engine::Rigidbody2D*>(comp)) {
            // Drawn between its last two fixed steps, and its children with it.
            offset = body->InterpolatedPosition(fixedAlpha_) - body->position();
        } else if (auto* canvas = dynamic_cast<engine::Canvas*>(comp)) {
            // The first canvas on a branch is a root one; the UI under it is drawn with it.
            items_.push_back({canvas->sortingOrder, sequence_++, ItemKind::Canvas, canvas, {}});
            // Ends the whole branch: sprites, lights and cameras on or below a canvas are not
            // gathered for the world.
            return;
        }
    }
    for (const auto& c : object.components()) {
        engine::Component* comp = c.get();
        if (!comp->IsEnabled()) continue;
        if (auto* s = dynamic_cast<engine::SpriteRenderer*>(comp)) {
            if (s->sprite) items_.push_back({s->sortingOrder, sequence_++, ItemKind::Sprite, s, offset});
        } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(comp)) {
            // Particles carry no offset, since DrawParticles uses their positions as they are.
            if (p->particleCount() > 0) items_.push_back({p->sortingOrder, sequence_++, ItemKind::Particles, p, {}});
        } else if (auto* light = dynamic_cast<engine::Light2D*>(comp)) {
            if (light->kind == engine::Light2D::Kind::Global)
                lights_.AddGlobal(light->color, light->intensity);
            else
                lights_.AddPoint({object.transform.position().xy() + offset, light->color, light->intensity,
                                  light->range});
        } else if (auto* cam = dynamic_cast<engine::Camera*>(comp)) {
            // The first camera found serves as a fallback; SetupCamera prefers the first one
            // tagged MainCamera.
            if (!camera_) camera_ = cam;
            if (!taggedCamera_ && object.tag == "MainCamera") taggedCamera_ = cam;
        }
    }
    // Children take later sequence numbers than their parent, so at equal sorting order they are
    // drawn on top of it.
    for (engine::Transform* child : object.transform.children()) Collect(child->gameObject(), offset);
}

void SdlRenderer::SetupCamera() {
    if (taggedCamera_) camera_ = taggedCamera_;
    if (!camera_) return;
    // Keeps the division below from meeting a zero or negative size.
    const float size = camera_->orthographicSize > 1e-6f ? camera_->orthographicSize : 1e-6f;
    pixelsPerUnit_ = screenHeight_ / (2 * size);
    const Vec2 c = camera_->transform().position().xy() + camera_->drawOffset;
    // The camera's centre lands in the middle of the screen. With size 5 on a 1080 by 1920 screen
    // a unit is 192 pixels, so for a camera at the origin the world point (1, 2) maps to (732,
    // 576).
    worldToPixels_ = {pixelsPerUnit_, 0, 0, -pixelsPerUnit_, screenWidth_ / 2 - c.x * pixelsPerUnit_,
                      screenHeight_ / 2 + c.y * pixelsPerUnit_};
}

void SdlRenderer::DrawItem(const Item& item) {
    switch (item.kind) {
        case ItemKind::Sprite:
            DrawSprite(*static_cast<const engine::SpriteRenderer*>(item.what), item.offset);
            break;
        case ItemKind::Particles:
            DrawParticles(*static_cast<const engine::ParticleSystem*>(item.what), worldToPixels_, 1);
            break;
        case ItemKind::Canvas:
            DrawCanvas(*static_cast<const engine::Canvas*>(item.what));
            break;
    }
}

// ---------------------------------------------------------------- the backdrop

namespace {

// The first thing a canvas draws (its UI is drawn depth first, each object's components before
// its children), if it is an image; `alpha` is what the canvas groups above it leave of it.
const engine::Image* FirstDrawn(const engine::GameObject& object, float& alpha) {
    if (!object.activeInHierarchy() || object.destroyPending()) return nullptr;
    if (auto* group = object.GetComponent<engine::CanvasGroup>(); Enabled(group)) alpha *= group->alpha;
    for (const auto& c : object.components()) {
        if (!c->IsEnabled()) continue;
        if (auto* image = dynamic_cast<const engine::Image*>(c.get())) return image;
        if (dynamic_cast<const engine::Text*>(c.get()) || dynamic_cast<const engine::ParticleSystem*>(c.get()))
            return nullptr;
    }
    for (engine::Transform* child : object.transform.children()) {
        float branch = alpha;
        if (const engine::Image* image = FirstDrawn(child->gameObject(), branch)) {
            alpha = branch;
            return image;
        }
        // A branch that draws nothing at all would let the search go on; one that draws something
        // else first ends it, which FirstDrawn cannot tell apart cheaply: stop at the first branch.
        if (child->gameObject().activeInHierarchy()) return nullptr;
    }
    return nullptr;
}

}  // namespace

// Whether the item is a canvas whose first picture is an opaque image, neither faded nor tinted
// nor turned, covering the whole screen: nothing drawn before it would show.
bool SdlRenderer::IsBackdrop(const Item& item) {
    if (item.kind != ItemKind::Canvas) return false;
    float alpha = 1;
    const engine::Image* image = FirstDrawn(static_cast<const engine::Canvas*>(item.what)->gameObject(), alpha);
    if (!image || !image->sprite || image->additive || image->type != engine::Image::Type::Simple) return false;
    if (alpha < 1 || image->color.a < 1 || image->GetComponent<engine::Button>()) return false;
    const auto* rt = image->GetComponent<engine::RectTransform>();
    if (!rt || !OpaqueTexture(textures_->Get(*image->sprite))) return false;
    // A backdrop replaced by another (the player picked another design) is not shown again soon,
    // and is the largest picture there is: it goes at the end of the frame (unless drawn in it).
    if (backdropSprite_ != image->sprite->id && backdropSprite_ != 0) textures_->LetGo(backdropSprite_);
    backdropSprite_ = image->sprite->id;
    const Affine2D m = Affine2D::FromTransform(image->transform(), screenHeight_);
    if (!m.AxisAligned()) return false;
    Rect rect = rt->rect;
    if (image->preserveAspect && image->sprite->height > 0)
        rect = ImageMesh::FitAspect(rect, static_cast<float>(image->sprite->width) / image->sprite->height);
    // A pixel is drawn when its centre is covered: an edge a hair inside the screen's (a canvas
    // scaled by a fraction, as a phone's 1170 pixels across make it) still covers every pixel.
    const Vec2 a = m.Apply(rect.min()), c = m.Apply({rect.xMax(), rect.yMax()});
    constexpr float HALF_PIXEL = 0.5f;
    return std::min(a.x, c.x) < HALF_PIXEL && std::min(a.y, c.y) < HALF_PIXEL &&
           std::max(a.x, c.x) > screenWidth_ - HALF_PIXEL && std::max(a.y, c.y) > screenHeight_ - HALF_PIXEL;
}

// A texture of the screen's size to keep the backdrop's picture in, in the window's own format so
// that showing it is a plain copy of rows.
bool SdlRenderer::BackdropTexture() {
    const int w = static_cast<int>(screenWidth_), h = static_cast<int>(screenHeight_);
    int tw = 0, th = 0;
    if (backdrop_ && SDL_QueryTexture(backdrop_, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) return true;
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdropDigest_ = 0;
    Uint32 format = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer_));
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ARGB8888;
    backdrop_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!backdrop_) return false;
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    // Copied texel to pixel, the nearest texel is the same picture as a filtered one, and a
    // rasteriser on the CPU (a browser without a GPU) samples it at a quarter of the work.
    SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeNearest);
    return true;
}

// What the window shows now (the backdrop, just drawn into it) copied into the backdrop's cache.
bool SdlRenderer::KeepFromWindow() {
    SDL_Surface* surface = WindowSurface(renderer_);
    if (!surface || !BackdropTexture()) return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(backdrop_, &format, nullptr, &w, &h) != 0 || format != surface->format->format ||
        w != surface->w || h != surface->h)
        return false;
    SDL_RenderFlush(renderer_);
    return SDL_UpdateTexture(backdrop_, nullptr, surface->pixels, surface->pitch) == 0;
}

// The backdrop drawn as it would be, recorded first: when it shows what it showed the frame before,
// its picture is kept at screen size and shown with one opaque copy from then on, until it
// changes. A backdrop that changes every frame (a breathing glow) is drawn as it is. False when it
// cannot be drawn that way (a mask inside it): the caller draws it as any other canvas.
bool SdlRenderer::DrawBackdrop(const Item& item) {
    batch_.BeginRecording();
    recording_ = true;
    clippedWhileRecording_ = false;
    DrawItem(item);
    const uint64_t digest = batch_.EndRecording();
    recording_ = false;
    if (clippedWhileRecording_) {
        ApplyClip({});
        return false;
    }
    const bool steady = digest == lastDigest_ || lastDigest_ == 0;
    sameFrames_ = digest == lastDigest_ ? sameFrames_ + 1 : 1;
    lastDigest_ = digest;
    if (digest != backdropDigest_) {
        // Where the game stretches the backdrop's picture itself, straight into the window, that
        // costs less than making its cache (a screen-sized texture's fresh memory): a screen's first
        // two frames (a quick one, then the whole screen) draw it there, and the third, still the
        // same, keeps what it drew.
        if (steady && batch_.RecordingStretchesOwn()) {
            batch_.Replay();
            if (sameFrames_ >= CACHE_FROM_FRAME && KeepFromWindow()) backdropDigest_ = digest;
            return true;
        }
        // Otherwise the first backdrop is kept at once: a menu's backdrop stays as it is, and its
        // second frame (the whole menu after a quick first one) is then spared drawing it again.
        if (!steady || !BackdropTexture() || SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
            batch_.Replay();
            return true;
        }
        SDL_RenderClear(renderer_);
        batch_.Replay();
        SDL_SetRenderTarget(renderer_, nullptr);
        backdropDigest_ = digest;
    }
    SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
    return true;
}

// ---------------------------------------------------------------- the world

void SdlRenderer::DrawSprite(const engine::SpriteRenderer& s, Vec2 offset) {
    const engine::Sprite& sprite = *s.sprite;
    const engine::Transform& t = s.transform();
    const Vec2 size = sprite.WorldSize();
    const Rect local{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y, size.x, size.y};
    const engine::Vec3 scale = t.lossyScale();
    const Vec2 at = t.position().xy() + offset;
    Affine2D toWorld = Affine2D::TRS(at, t.rotation(), {scale.x, scale.y});
    if (s.drawStretch.x != 1 || s.drawStretch.y != 1) toWorld = toWorld.Then(Affine2D::StretchAbout(at, s.drawStretchAngle, s.drawStretch));
    const Affine2D toPixels = toWorld.Then(worldToPixels_);

    // Off screen: nothing to do.
    const Vec2 corners[4] = {toPixels.Apply({local.x, local.y}), toPixels.Apply({local.xMax(), local.y}),
                             toPixels.Apply({local.xMax(), local.yMax()}), toPixels.Apply({local.x, local.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (x1 < 0 || y1 < 0 || x0 > screenWidth_ || y0 > screenHeight_) return;

    SDL_Texture* texture = textures_->Get(sprite);
    if (!texture) return;
    Vec2 uv[4] = {FULL_UV[0], FULL_UV[1], FULL_UV[2], FULL_UV[3]};
    if (s.flipX)
        for (Vec2& p : uv) p.x = 1 - p.x;
    if (s.flipY)
        for (Vec2& p : uv) p.y = 1 - p.y;
    batch_.Use(texture, s.additive ? Blend::Add : Blend::Alpha);
    const Color color = s.FinalColor();
    if (!s.Lit() || lights_.FullyLit()) {
        batch_.AddQuad(corners, uv, Rgba::From(color));
        return;
    }
    DrawLitQuad(toWorld, local, uv, color);
}

// A lit sprite: its colour times the light at each point. Where a point light reaches it, the quad
// is cut into a grid fine enough for the pool of light to look round.
void SdlRenderer::DrawLitQuad(const Affine2D& toWorld, const Rect& local, const Vec2 uv[4], const Color& color) {
    const Vec2 w0 = toWorld.Apply(local.min()), w1 = toWorld.Apply({local.xMax(), local.yMax()});
    const Rect bounds{std::min(w0.x, w1.x), std::min(w0.y, w1.y), std::fabs(w1.x - w0.x), std::fabs(w1.y - w0.y)};
    int nx = 1, ny = 1;
    if (lights_.PointLightReaches(bounds)) {
        float cell = 1e9f;
        for (const PointLight& l : lights_.points()) cell = std::min(cell, l.range / 4);
        const float wx = local.width * toWorld.ScaleX();
        const float wy = local.height * std::sqrt(toWorld.c * toWorld.c + toWorld.d * toWorld.d);
        nx = std::clamp(static_cast<int>(std::ceil(wx / cell)), 1, MAX_LIGHT_CELLS);
        ny = std::clamp(static_cast<int>(std::ceil(wy / cell)), 1, MAX_LIGHT_CELLS);
    }
    const Affine2D toPixels = toWorld.Then(worldToPixels_);
    const int first = static_cast<int>(batch_.vertices().size());
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const float fx = static_cast<float>(i) / nx, fy = static_cast<float>(j) / ny;
            const Vec2 p{local.x + local.width * fx, local.y + local.height * fy};
            // Texture coordinates between the (possibly flipped) corners.
            const Vec2 bottom = Vec2::Lerp(uv[0], uv[1], fx), top = Vec2::Lerp(uv[3], uv[2], fx);
            batch_.AddVertex(toPixels.Apply(p), Rgba::From(color * lights_.At(toWorld.Apply(p))),
                             Vec2::Lerp(bottom, top, fy));
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = first + j * (nx + 1) + i, b = a + 1, c = a + nx + 2, d = a + nx + 1;
            batch_.AddRectangle(a, b, c, d);
        }
}

void SdlRenderer::DrawParticles(const engine::ParticleSystem& ps, const Affine2D& toPixels, float sizeScale,
                                float alpha) {
    SDL_Texture* texture = ps.sprite ? textures_->Get(*ps.sprite) : textures_->Glow();
    if (!texture) return;
    batch_.Use(texture, ps.additive ? Blend::Add : Blend::Alpha);
    for (const engine::Particle& p : ps.particles()) {
        // Size and alpha ease from their start values to the end ones over the particle's life.
        const float age = p.startLife > 0 ? engine::mathf::Clamp01(1 - p.life / p.startLife) : 1;
        const float size = ps.CurrentSize(p) * sizeScale;
        Color c = p.color;
        c.a *= engine::mathf::LerpUnclamped(1, ps.endAlpha, age) * alpha;
        if (size <= 0 || c.a <= 0) continue;
        const Affine2D m = Affine2D::TRS(p.position, p.rotation, {size, size}).Then(toPixels);
        const Vec2 corners[4] = {m.Apply({-0.5f, -0.5f}), m.Apply({0.5f, -0.5f}), m.Apply({0.5f, 0.5f}),
                                 m.Apply({-0.5f, 0.5f})};
        batch_.AddQuad(corners, FULL_UV, Rgba::From(c));
    }
}

// Each point light glows in the dark: the darker the scene, the more its halo shows.
void SdlRenderer::DrawGlows() {
    const float darkness = lights_.Darkness();
    if (darkness <= 0 || lights_.points().empty()) return;
    batch_.Use(textures_->Glow(), Blend::Add);
    for (const PointLight& l : lights_.points()) {
        const float alpha = engine::mathf::Clamp01(l.intensity * GLOW_STRENGTH * darkness);
        const Affine2D m = Affine2D::TRS(l.position, 0, {l.range * 2, l.range * 2}).Then(worldToPixels_);
        const Vec2 corners[4] = {m.Apply({-0.5f, -0.5f}), m.Apply({0.5f, -0.5f}), m.Apply({0.5f, 0.5f}),
                                 m.Apply({-0.5f, 0.5f})};
        batch_.AddQuad(corners, FULL_UV, Rgba::From(l.color.WithAlpha(alpha)));
    }
}

// ---------------------------------------------------------------- the UI

void SdlRenderer::DrawCanvas(const engine::Canvas& canvas) {
    DrawUi(canvas.gameObject(), 1, Clip{}, CanvasScale(canvas), !quick_);
    ApplyClip({});
}

void SdlRenderer::DrawUi(const engine::GameObject& object, float alpha, Clip clip, float canvasScale, bool shown) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    shown = shown || Enabled(object.GetComponent<engine::ShownFirst>());
    if (auto* group = object.GetComponent<engine::CanvasGroup>(); Enabled(group)) alpha *= group->alpha;
    if (alpha <= 0) return;
    if (clip.on && (clip.rect.width <= 0 || clip.rect.height <= 0)) return;  // masked away entirely
    ApplyClip(clip);
    for (const auto& c : object.components()) {
        if (!shown) break;
        if (!c->IsEnabled()) continue;
        if (auto* image = dynamic_cast<const engine::Image*>(c.get()))
            DrawImage(*image, alpha);
        else if (auto* text = dynamic_cast<const engine::Text*>(c.get()))
            DrawText(*text, alpha, canvasScale);
        else if (auto* ps = dynamic_cast<const engine::ParticleSystem*>(c.get()); ps && ps->particleCount() > 0)
            DrawParticles(*ps, Affine2D::FlipY(screenHeight_), canvasScale, alpha);
    }
    if (object.transform.childCount() == 0) return;
    if (Enabled(object.GetComponent<engine::RectMask2D>()))
        if (auto* rt = object.GetComponent<engine::RectTransform>()) {
            clip.rect = clip.on ? Intersect(clip.rect, rt->screenRect) : rt->screenRect;
            clip.on = true;
        }
    for (engine::Transform* child : object.transform.children())
        DrawUi(child->gameObject(), alpha, clip, canvasScale, shown);
}

void SdlRenderer::DrawImage(const engine::Image& image, float alpha) {
    auto* rt = image.GetComponent<engine::RectTransform>();
    if (!rt) return;
    Color color = image.color;
    color.a *= alpha;
    if (auto* button = image.GetComponent<engine::Button>(); button && !button->IsInteractable())
        color = color * button->disabledTint;
    const Rgba rgba = Rgba::From(color);
    if (rgba.Invisible()) return;

    const engine::Sprite* sprite = image.sprite.get();
    // An image without a sprite is drawn with no texture, as a plain coloured rectangle. One whose
    // sprite yields no texture is left out instead of showing as a solid block.
    SDL_Texture* texture = sprite ? textures_->Get(*sprite) : nullptr;
    if (sprite && !texture) return;
    batch_.Use(texture, image.additive ? Blend::Add : Blend::Alpha);
    const Affine2D m = Affine2D::FromTransform(image.transform(), screenHeight_);
    Rect rect = rt->rect;
    // Sliced images are exempt, since they are meant to fill their rectangle whatever its shape.
    if (image.preserveAspect && sprite && sprite->height > 0 && image.type != engine::Image::Type::Sliced)
        rect = ImageMesh::FitAspect(rect, static_cast<float>(sprite->width) / sprite->height);

    using Type = engine::Image::Type;
    using Fill = engine::Image::FillMethod;
    // A sliced image whose sprite does not report itself as sliced falls through and is stretched
    // whole.
    if (image.type == Type::Sliced && sprite && sprite->Sliced()) {
        // Borders are sprite pixels; a sprite of 100 pixels per unit shows one pixel per canvas unit.
        const float k = sprite->pixelsPerUnit > 0 ? 100 / sprite->pixelsPerUnit : 1;
        // Borders are passed twice, in canvas units for the positions and as fractions of the
        // sprite for the texture. A 20 pixel border on a sprite 100 pixels wide at 200 pixels per
        // unit becomes 10 units and 0.2.
        const float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
        ImageMesh::Sliced(batch_, m, rect,
                          {sprite->borderLeft * k, sprite->borderBottom * k, sprite->borderRight * k, sprite->borderTop * k},
                          {sprite->borderLeft / w, sprite->borderBottom / h, sprite->borderRight / w, sprite->borderTop / h},
                          rgba);
        return;
    }
    if (image.type != Type::Filled) {
        if (image.coverAspect && sprite && sprite->height > 0) {
            // Only the rectangle is drawn, with the texture coordinates it has in the larger cover.
            const float aspect = static_cast<float>(sprite->width) / sprite->height;
            ImageMesh::Part(batch_, m, ImageMesh::CoverAspect(rect, aspect), rect, rgba);
            return;
        }
        ImageMesh::Simple(batch_, m, rect, rgba);
        return;
    }
    if (image.fillMethod == Fill::Radial360)
        ImageMesh::Radial(batch_, m, rect, image.fillAmount, image.fillOrigin, image.fillClockwise, rgba);
    else
        ImageMesh::Linear(batch_, m, rect, image.fillAmount, image.fillMethod == Fill::Vertical, image.fillOrigin == 1,
                          rgba);
}

// Rendered at the size it shows at on this window; element scale animations stretch it.
const TextTexture* SdlRenderer::LabelTexture(const engine::Text& label, float canvasScale) {
    if (label.text.empty()) return nullptr;
    auto* rt = label.GetComponent<engine::RectTransform>();
    if (!rt) return nullptr;
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * canvasScale));
    if (pixelSize < 1) return nullptr;
    const int wrap = label.wrap ? std::max(1, static_cast<int>(rt->rect.width * canvasScale)) : 0;
    const TextTexture& tex =
        text_->Get(label.text, pixelSize, label.bold, wrap, static_cast<TextAlign>(Column(label.alignment)));
    return tex.texture ? &tex : nullptr;
}

bool SdlRenderer::RasteriseLabelAhead() {
    if (!rendering_) return false;
    if (!labelsGathered_) {
        labelsGathered_ = true;
        for (const Item& item : items_)
            if (item.kind == ItemKind::Canvas) {
                const auto& canvas = *static_cast<const engine::Canvas*>(item.what);
                GatherLabels(canvas.gameObject(), 1, CanvasScale(canvas), !quick_);
            }
        std::stable_partition(labelsAhead_.begin(), labelsAhead_.end(), [](const LabelAhead& l) { return l.shown; });
    }
    if (nextLabelAhead_ >= labelsAhead_.size()) return false;
    const LabelAhead& next = labelsAhead_[nextLabelAhead_++];
    LabelTexture(*next.label, next.canvasScale);
    return nextLabelAhead_ < labelsAhead_.size();
}

// The labels DrawUi would draw under `object`, whether this frame (`shown`) or only the next.
void SdlRenderer::GatherLabels(const engine::GameObject& object, float alpha, float canvasScale, bool shown) {
    if (!object.activeInHierarchy() || object.destroyPending()) return;
    shown = shown || Enabled(object.GetComponent<engine::ShownFirst>());
    if (auto* group = object.GetComponent<engine::CanvasGroup>(); Enabled(group)) alpha *= group->alpha;
    if (alpha <= 0) return;
    for (const auto& c : object.components())
        if (auto* label = dynamic_cast<const engine::Text*>(c.get()); label && label->IsEnabled() && label->color.a * alpha > 0)
            labelsAhead_.push_back({label, canvasScale, shown});
    for (engine::Transform* child : object.transform.children())
        GatherLabels(child->gameObject(), alpha, canvasScale, shown);
}

void SdlRenderer::DrawText(const engine::Text& label, float alpha, float canvasScale) {
    auto* rt = label.GetComponent<engine::RectTransform>();
    if (!rt) return;
    Color color = label.color;
    color.a *= alpha;
    if (color.a <= 0) return;
    const TextTexture* found = LabelTexture(label, canvasScale);
    if (!found) return;
    const TextTexture& tex = *found;
    const Rect& r = rt->rect;
    const int column = Column(label.alignment), row = Row(label.alignment);

    const float w = tex.width / canvasScale, h = tex.height / canvasScale;
    const float x = column == 0 ? r.x : column == 1 ? r.center().x - w / 2
                                                    : r.xMax() - w;
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - h / 2
                                                       : r.y;
    Affine2D m = Affine2D::FromTransform(label.transform(), screenHeight_);
    // Drawn one texel to one pixel, the label stays sharp when it starts on a whole pixel.
    const bool oneToOne = m.AxisAligned() && std::fabs(m.a - canvasScale) < 1e-3f && std::fabs(m.d + canvasScale) < 1e-3f;
    if (oneToOne) {
        const Vec2 topLeft = m.Apply({x, y + h});
        m.tx += std::round(topLeft.x) - topLeft.x;
        m.ty += std::round(topLeft.y) - topLeft.y;
    }
    batch_.Use(tex.texture, Blend::Alpha);
    const Rect quad{x, y, w, h};
    if (label.shadow) {
        // A soft drop shadow a little below and right, in canvas units so it scales with the label.
        const float off = std::max(1.0f, label.fontSize * 0.05f);
        ImageMesh::Simple(batch_, m, {x + off, y - off, w, h}, Rgba::From({0, 0, 0, color.a * 0.5f}));
    }
    if (label.outline) {
        // The label's own glyphs in near-black, nudged round a small circle under it: a rim that
        // keeps a red or a pale message readable over light cards and bright buttons alike.
        const float rim = std::max(1.0f, label.fontSize * 0.1f);
        const Rgba dark = Rgba::From({0.02f, 0.02f, 0.06f, color.a});
        for (int i = 0; i < 12; ++i) {
            const Vec2 d = Vec2::FromAngle(30.0f * i) * rim;
            ImageMesh::Simple(batch_, m, {x + d.x, y + d.y, w, h}, dark);
        }
        ImageMesh::Simple(batch_, m, {x, y, w, h}, dark);
    }
    ImageMesh::Simple(batch_, m, quad, Rgba::From(color));
}

void SdlRenderer::ApplyClip(const Clip& clip) {
    const bool same = clip.on == clip_.on && (!clip.on || clip.rect == clip_.rect);
    if (same) return;
    batch_.Flush();
    if (recording_ && clip.on) clippedWhileRecording_ = true;
    clip_ = clip;
    if (!clip.on) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip.rect.x)), x1 = static_cast<int>(std::ceil(clip.rect.xMax()));
    const int top = static_cast<int>(std::floor(screenHeight_ - clip.rect.yMax()));
    const int bottom = static_cast<int>(std::ceil(screenHeight_ - clip.rect.y));
    const SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace frontend
