// Draws a world with SDL_Renderer: the world under the main camera (sprites and particle systems
// by sorting order, camera canvases among them, lit sprites through the darkness pass, a glow
// around each point light), then the overlay canvases by sort order. A backdrop that covers the
// screen opaquely is drawn from a cached picture of it while it stays the same, with one opaque copy. The engine calls it as the
// world's drawer; it keeps its buffers and textures between frames, so a steady frame allocates nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/World.h"
#include "frontend/sdl/Affine2D.h"
#include "frontend/sdl/GeometryBatch.h"
#include "frontend/sdl/LightField.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace frontend {

class TextCache;
class TextRasterizer;
struct TextTexture;
class TextureCache;

class SdlRenderer : public engine::FrameDrawer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    // With the text drawn by `text`, made beforehand (the game's two fonts, opened while the
    // window was).
    SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<TextRasterizer> text);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // An RGBA copy of a drawn frame, rows `width * 4` bytes apart.
    struct Pixels {
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
    };

    // Renders the frame and shows it.
    void Draw(engine::World& world) override;
    // Renders the frame into the back buffer without showing it (for screenshots).
    void Render(engine::World& world);
    // Reads what the back buffer holds now into `into`; false (with a log line) when the renderer
    // cannot read it back.
    bool ReadBack(Pixels& into) const;
    // The next Draw keeps a copy of its frame, read before the frame is shown: a screenshot of
    // exactly what was presented, without drawing the world a second time.
    void KeepNextFrame() { keepNext_ = true; }
    // Hands over the frame kept by the last Draw, if it was asked for and no frame was rendered
    // since; false otherwise.
    bool TakeKeptFrame(Pixels& into);
    // The next Draw shows only what is marked ShownFirst (the backdrop and the title) over the
    // camera's colour: the first frame of a window is on screen sooner, and the frame after it
    // shows everything. A frame kept for a screenshot is always drawn whole.
    void QuickNextFrame() { quickNext_ = true; }
    // Whether the last frame rendered was such a quick one.
    bool lastFrameQuick() const { return quick_; }
    // Calls `shown` once, right after the next frame is presented (after those asked for before it).
    void OnNextPresent(std::function<void()> shown) { onPresent_.push_back(std::move(shown)); }

    // Starts reading the pictures the world shows on a thread of its own (TextureCache::Prefetch):
    // those of a quick frame first, then the rest, in the order they are drawn.
    void PrefetchPictures(engine::World& world);
    void ShowsSoon(const engine::SpritePtr& sprite) override;
    // A scene has been loaded: the next Draw first lets go of the textures of sprites the world
    // no longer holds (TextureCache::KeepOnly).
    void SceneLoaded() { sceneLoaded_ = true; }

    TextCache& text() { return *text_; }
    TextureCache& textures() { return *textures_; }
    // Whether pictures drawn at one size frame after frame are kept stretched (see GeometryBatch).
    void KeepStretched(bool on) { batch_.KeepStretched(on); }
    size_t stretchedPictures() const { return batch_.stretchedPictures(); }
    // Whether stretched pictures are blended, and turned quads filled, by the game itself where
    // that gives SDL's pixels (see PixelBlender and TriangleBlender); off, SDL draws them.
    void BlendOwn(bool on) { batch_.BlendOwn(on); }
    int ownBlends() const { return batch_.ownBlends(); }
    int preparedBlends() const { return batch_.preparedBlends(); }
    int ownTriangles() const { return batch_.ownTriangles(); }
    int ownStretches() const { return batch_.ownStretches(); }
    // SDL draw calls of the last frame.
    int drawCalls() const { return lastDrawCalls_; }

private:
    SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<TextCache> text);
    enum class ItemKind { Sprite,
                          Particles,
                          Canvas };
    struct Item {
        int order;
        int sequence;  // hierarchy order, so equal sorting orders keep a stable stacking
        ItemKind kind;
        const void* what;
        engine::Vec2 offset;  // how far smoothing moves it from its transform (world units)
    };
    struct Clip {
        bool on = false;
        engine::Rect rect;  // screen pixels, y up
    };

    void Collect(engine::GameObject& object, engine::Vec2 offset);
    void SetupCamera();
    void DrawItem(const Item& item);
    // The backdrop: a canvas drawn first whose first picture is opaque and covers the screen.
    bool IsBackdrop(const Item& item);
    void LetGoOfTexturesLeftBehind(engine::World& world);
    bool DrawBackdrop(const Item& item);
    bool BackdropTexture();
    bool KeepFromWindow();
    void DrawSprite(const engine::SpriteRenderer& sprite, engine::Vec2 offset);
    void DrawLitQuad(const Affine2D& toWorld, const engine::Rect& local, const engine::Vec2 uv[4],
                     const engine::Color& color);
    // Particles at positions mapped to window pixels by `toPixels`, each `sizeScale` pixels per
    // unit of its size: world particles, or particles inside a canvas (positions in screen pixels,
    // sizes in canvas units, faded with the canvas groups above them by `alpha`).
    void DrawParticles(const engine::ParticleSystem& system, const Affine2D& toPixels, float sizeScale,
                       float alpha = 1);
    void DrawGlows();
    void DrawCanvas(const engine::Canvas& canvas);
    // `shown`: drawn in a quick frame (an object marked ShownFirst, or one under it).
    void DrawUi(const engine::GameObject& object, float alpha, Clip clip, float canvasScale, bool shown);
    void DrawImage(const engine::Image& image, float alpha);
    void DrawText(const engine::Text& text, float alpha, float canvasScale);
    // A label's texture at the size it shows at on this window (nullptr when it draws nothing).
    const TextTexture* LabelTexture(const engine::Text& label, float canvasScale);
    // While the main thread would wait for a picture still being read ahead, it rasterises the
    // labels this frame and the next draw (a quick frame's own first), one per call: false once
    // every one is made.
    bool RasteriseLabelAhead();
    void GatherLabels(const engine::GameObject& object, float alpha, float canvasScale, bool shown);
    void ApplyClip(const Clip& clip);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> text_;
    GeometryBatch batch_;
    LightField lights_;
    std::vector<Item> items_;
    const engine::Camera* camera_ = nullptr;
    const engine::Camera* taggedCamera_ = nullptr;
    Affine2D worldToPixels_;
    float pixelsPerUnit_ = 1;
    float screenWidth_ = 0, screenHeight_ = 0;
    float fixedAlpha_ = 0;
    int sequence_ = 0;
    Clip clip_;
    int lastDrawCalls_ = 0;
    // The backdrop's picture at screen size, and the digests of what it shows and of what the last
    // frame's backdrop showed (a backdrop that stays the same two frames running is cached).
    SDL_Texture* backdrop_ = nullptr;
    uint64_t backdropDigest_ = 0, lastDigest_ = 0;
    int sameFrames_ = 0;           // frames running whose backdrop had lastDigest_
    uint64_t backdropSprite_ = 0;  // the sprite of the backdrop drawn last (0: none yet)
    bool sceneLoaded_ = false;
    bool clippedWhileRecording_ = false;
    bool recording_ = false;
    struct LabelAhead {
        const engine::Text* label;
        float canvasScale;
        bool shown;  // drawn by this frame (false: only from the next, after a quick frame)
    };
    std::vector<LabelAhead> labelsAhead_;
    size_t nextLabelAhead_ = 0;
    bool labelsGathered_ = false, rendering_ = false;
    std::vector<std::function<void()>> onPresent_, presented_;
    bool keepNext_ = false;
    bool quickNext_ = false, quick_ = false;
    bool haveKept_ = false;
    Pixels kept_;
};

}  // namespace frontend
