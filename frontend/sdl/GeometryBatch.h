// Collects textured, coloured triangles for one texture and blend mode and hands them to SDL in a
// single call, so a frame of many sprites costs a few draw calls. Storage is kept between frames.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace frontend {

class PictureStretcher;
class PixelBlender;
class TriangleBlender;

// Laid out like SDL_Vertex (position, colour, texture coordinate).
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    static Rgba From(const engine::Color& c);
    bool operator==(const Rgba&) const = default;
    bool Invisible() const { return a == 0; }
};

enum class Blend { Alpha,
                   Add };

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer);
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // Draws what was collected first when the texture or the blend mode changes.
    void Use(SDL_Texture* texture, Blend blend);
    int AddVertex(engine::Vec2 position, Rgba color, engine::Vec2 uv);
    void AddTriangle(int i0, int i1, int i2);
    // The two triangles of the quad of vertices p, q, r, s (in turn round it). An upright
    // rectangle is split along the diagonal that lets SDL's software renderer copy it as a
    // filtered picture instead of filling it triangle by triangle.
    void AddRectangle(int p, int q, int r, int s);
    // Corners and texture coordinates in order lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const engine::Vec2 corners[4], const engine::Vec2 uvs[4], Rgba color);
    // Hands everything collected to the renderer (nothing with a null renderer: tests read it back).
    void Flush();
    // From BeginRecording to EndRecording, Flush keeps what it would draw (made ready for the
    // renderer the same way) instead of drawing it. EndRecording returns a digest of all of it: two
    // recordings with the same digest draw the same picture. Replay draws the last recording on the
    // renderer's current target, as often as asked.
    void BeginRecording();
    uint64_t EndRecording();
    void Replay();
    // Drops what was collected without drawing it.
    void Clear();
    // Forgets the pictures kept stretched from `texture`, which is about to be destroyed: they are
    // found by its address, which a new texture may take.
    void Forget(SDL_Texture* texture);
    // Lets go of the textures pictures are stretched into for a single draw (a scene left behind:
    // the next one's pictures have sizes of their own).
    void LetGoOfScratch();
    // Whether the last recording draws from `texture`.
    bool Recorded(SDL_Texture* texture) const;

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int drawCalls() const { return drawCalls_; }
    // Called once a frame, before it is drawn.
    void ResetDrawCalls();
    // SDL's software renderer stretches a scaled picture afresh on every draw, its dearest work. A
    // picture drawn at the same size two frames running is kept stretched from then on and copied
    // unscaled; off (for a comparison) every picture is stretched as it is drawn.
    void KeepStretched(bool on) { keepStretched_ = on; }
    size_t stretchedPictures() const;
    // Kept pictures blended into the window by the game's own PixelBlender, and turned quads
    // filled by its TriangleBlender, where they give SDL's very pixels (see there); off (for a
    // comparison) SDL draws them all.
    void BlendOwn(bool on) { blendOwn_ = on; }
    // Pictures the game blended itself since the batch was made, and those of them prepared.
    int ownBlends() const;
    int preparedBlends() const;
    // Triangles of turned quads the game filled itself since the batch was made.
    int ownTriangles() const;
    // Opaque pictures the game stretched itself (PictureStretcher) since the batch was made.
    int ownStretches() const;
    // Whether replaying the last recording into the window stretches a picture in it itself.
    bool RecordingStretchesOwn();
    // The pixels of the textures pictures are stretched into for a single draw (kept between
    // frames, let go a few seconds after their last use).
    size_t scratchPixels() const;

private:
    engine::Vec2 At(int vertex) const { return {vertices_[vertex].x, vertices_[vertex].y}; }
    // Whether the triangles from index t on are one quad as AddRectangle makes it; its corners in turn.
    bool QuadAt(size_t t, int corner[4]) const;
    void SnapRectanglesToPixels();

    void FitCoordinates();
    void SplitQuarterTurnedQuads();
    void Submit(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, int vertexCount, const int* indices,
                int indexCount);
    void Draw(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, int vertexCount, const int* indices,
              int indexCount);
    struct StretchEntry;
    StretchEntry* Stretched(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, const int corner[4]);
    // Stretches the quad's picture with SDL into `into`'s top-left corner; false if it cannot.
    bool Stretch(SDL_Texture* into, SDL_Texture* texture, const DrawVertex* vertices, const int corner[4]);
    // The same, read back into `entry`'s pixels.
    SDL_Texture* ScratchFor(uint32_t format, int width, int height);
    bool StretchToPixels(StretchEntry& entry, SDL_Texture* texture, uint32_t format, const DrawVertex* vertices,
                         const int corner[4], int width, int height);
    // Draws a kept picture over the quad of `corner`.
    void DrawStretched(StretchEntry& entry, Blend blend, const DrawVertex* vertices, const int corner[4]);
    void EvictStretched();
    void LetGoOfStretch(const StretchEntry& e);  // its texture, and its pixels off the kept count
    bool OpaqueBox(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, const int corner[4], SDL_Rect& box) const;
    // Whether the quad is one the PictureStretcher draws; StretchOpaque then draws it.
    bool StretchesOpaque(SDL_Texture* texture, Blend blend, const DrawVertex* vertices, const int corner[4]);
    void StretchOpaque(SDL_Texture* texture, const DrawVertex* vertices, const int corner[4]);
    void EvictScratch();
    // Frames a kept picture or a scratch texture outlives its last draw: five seconds at 60 a second.
    static constexpr long long UNUSED_FRAMES = 300;

    // A picture stretched to a size: the source texture, its texture coordinates and the size.
    struct StretchKey {
        SDL_Texture* source;
        float u0, v0, u1, v1;
        int width, height;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const;
    };
    // The picture is kept as a texture for SDL to copy, or as pixels (of the source texture's
    // format) for the PixelBlender; pixels drawn the same way for half a second are prepared for
    // it (PixelBlender::Prepare), and are made again if it is drawn another way after all.
    struct StretchEntry {
        SDL_Texture* picture = nullptr;
        std::vector<uint8_t> pixels;
        uint32_t format = 0;
        int width = 0, height = 0;
        Rgba tint;  // the way it was last drawn, and how many draws running
        Blend blend = Blend::Alpha;
        int sameDraws = 0;
        bool prepared = false;
        long long seen = -10;  // the last frame it was drawn in
        bool Kept() const { return picture || !pixels.empty(); }
    };
    void Keep();

    // One flush kept by a recording: its texture and blend, and where its triangles are kept.
    struct Kept {
        SDL_Texture* texture;
        Blend blend;
        size_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software renderer, which copies rectangles at whole pixels
    SDL_Texture* texture_ = nullptr;
    Blend blend_ = Blend::Alpha;
    std::vector<DrawVertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> split_;  // kept between frames, like the rest
    bool recording_ = false;
    uint64_t digest_ = 0;
    std::vector<Kept> kept_;
    std::vector<DrawVertex> keptVertices_;
    std::vector<int> keptIndices_;
    bool keepStretched_ = true;
    bool blendOwn_ = true;
    std::unique_ptr<PixelBlender> blender_;
    std::unique_ptr<TriangleBlender> triangles_;
    std::unique_ptr<PictureStretcher> stretcher_;
    // A picture stretched for this draw only (its size new this frame), and the textures SDL
    // stretches such pictures into, a few of each source format (see ScratchFor).
    StretchEntry fresh_;
    struct Scratch {
        uint32_t format;
        SDL_Texture* texture;
        int width, height;
        long long used;     // the last frame a picture was stretched into it
        long long largest;  // the area of the largest picture stretched into it
    };
    std::vector<Scratch> scratch_;
    long long frame_ = 0;
    long long stretchedPixels_ = 0;
    std::unordered_map<StretchKey, StretchEntry, StretchHash> stretched_;
    int drawCalls_ = 0;
};

}  // namespace frontend
