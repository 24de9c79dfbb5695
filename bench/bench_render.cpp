// One frame of the SDL front end drawing a busy scene (200 sprites, 20 UI images, 10 text labels,
// a particle system) against a bare SDL program drawing the same primitives with the same scale
// filter (linear, set on every texture) (the goal: within 1.3 times), and the peak memory of
// both. Each side runs in a fresh process of its own, so neither inherits the other's hints or
// textures; a child draws 60 frames to warm up, times 300 and reports the median frame. Off-screen
// with the software renderer unless SDL_* say otherwise.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "bench/ChildRun.h"
#include "bench/TimesReporter.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/Light2D.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/sdl/SdlApp.h"
#include "frontend/sdl/SdlRenderer.h"
#include "frontend/sdl/TextCache.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Half of the 1080 × 1920 canvas each way, so one canvas unit is half a pixel on the bare side.
// BareScene works out its pixel positions from these two, and both programs open a window of this
// size.
constexpr int WIDTH = 540, HEIGHT = 960;
// PARTICLES serves three times: as the emission rate, as the cap of the front end's particle
// system and as the number of quads in the bare program. Changing it keeps the two sides alike.
constexpr int SPRITES = 200, IMAGES = 20, LABELS = 10, PARTICLES = 200;

// ---------------------------------------------------------------- the busy scene

// The scene as a list, so the front end's world and the bare program draw exactly the same things.
struct SpritePlan {
    const char* art;
    Vec2 at;
    // size is the edge of a square in world units, whatever the picture's own proportions; degrees
    // turn counter-clockwise with y up, which is why BareScene negates them for SDL.
    float size, degrees;
    Color color;
    int order;
};
struct ImagePlan {
    Vec2 at, size;  // canvas units from the centre of a 1080 × 1920 canvas
    bool ring;
    // The part of a ring that is filled; it reaches the front end as Image::fillAmount.
    float fill;
    Color color;
};
struct LabelPlan {
    std::string text;
    Vec2 at;
    float size;
    bool bold;
};
struct BusyScene {
    std::vector<SpritePlan> sprites;
    std::vector<ImagePlan> images;
    std::vector<LabelPlan> labels;
};

// The list is built on the first call and then shared for the life of the process, so later calls
// cost nothing and callers get a reference that stays valid. It uses no random numbers, so every
// child process draws the same scene.
const BusyScene& Scene() {
    static const BusyScene scene = [] {
        BusyScene s;
        const char* names[] = {"ball", "diamond", "star", "heart", "bar", "square", "particle", "glow"};
        // Ten columns by twenty rows, from -4.6 up to 4.52, inside the camera's ±5. Sprite 23 is a
        // "glow" in column 3, row 2, at (-0.85, -3.64); its size is 0.4 + 0.5 * 0.51 = 0.655, as
        // 23 * 37 % 100 is 51, with 161 degrees and order 3.
        for (int i = 0; i < SPRITES; ++i)
            s.sprites.push_back({names[i % 8], {-2.5f + (i % 10) * 0.55f, -4.6f + (i / 10) * 0.48f}, 0.4f + 0.5f * ((i * 37) % 100) / 100.0f, static_cast<float>(i * 7 % 360), Color::Hex(i % 2 ? 0x27E8F5 : 0xFFFFFF), i % 5});
        // Five columns by four rows in the upper half of the canvas. Image 7 is in column 2, row
        // 1, at (0, 540); as 7 % 4 is 3 it is a ring, filled to 0.51.
        for (int i = 0; i < IMAGES; ++i)
            s.images.push_back({{-400.0f + (i % 5) * 200, 700.0f - (i / 5) * 160}, {180, 140}, i % 4 == 3, 0.3f + 0.03f * i, Color::Hex(i % 3 ? 0x151A3A : 0xFF2E88, 0.85f)});
        // One centred column below the middle. The text differs from label to label, so no two can
        // share a picture: label 3 is "Score 1411" at y -410, size 52, in the regular font.
        for (int i = 0; i < LABELS; ++i)
            s.labels.push_back({"Score " + std::to_string(1000 + i * 137), {0, -200.0f - i * 70}, 40.0f + 4 * i, i % 2 == 0});
        return s;
    }();
    return scene;
}

// Returns the rect, not the object, so the caller reaches the new object through gameObject() to
// add its Image or Text. The world keeps the object; the reference is only borrowed.
engine::RectTransform& Ui(engine::World& world, GameObject& parent, Vec2 at, Vec2 size) {
    auto& rt = world.CreateObject("Ui", &parent).AddComponent<engine::RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

void BuildBusyScene(engine::World& world, bool dark) {
    // Paired with EndBuild at the end. There is no early return between the two, and one added
    // later would have to close the build first.
    world.BeginBuild();
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>().orthographicSize = 5;
    // Only the dark scene gets lights: a weak global one at 0.3 and a point light with a range of
    // 2.5 units. All else is the same, so the two front end timings differ by the lighting alone.
    if (dark) {
        auto& global = world.CreateObject("Global").AddComponent<engine::Light2D>();
        global.kind = engine::Light2D::Kind::Global;
        global.intensity = 0.3f;
        auto& point = world.CreateObject("Point").AddComponent<engine::Light2D>();
        point.range = 2.5f;
    }
    for (const SpritePlan& item : Scene().sprites) {
        GameObject& o = world.CreateObject("Sprite");
        auto& s = o.AddComponent<engine::SpriteRenderer>();
        s.sprite = art::ArtKit::Get(item.art);
        // The scale is the wanted size over the picture's own, on each axis separately: a picture
        // 0.5 units wide with size 0.4 gets 0.8. A picture that is not square is stretched to a
        // square, as in BareScene, where width and height are both size. WorldSize must not be
        // zero on either axis.
        const Vec2 native = s.sprite->WorldSize();
        o.transform.localPosition = {item.at.x, item.at.y};
        o.transform.localScale = {item.size / native.x, item.size / native.y, 1};
        o.transform.localRotation = item.degrees;
        s.color = item.color;
        s.sortingOrder = item.order;
    }
    GameObject& sparks = world.CreateObject("Sparks");
    auto& ps = sparks.AddComponent<engine::ParticleSystem>();
    ps.sprite = art::ArtKit::Get("particle");
    // 200 a second living 1.5 s would come to 300 alive, so the cap sets the number and it settles
    // at the 200 quads the bare program draws.
    ps.rateOverTime = PARTICLES;
    ps.maxParticles = PARTICLES;
    ps.startLifetimeMin = ps.startLifetimeMax = 1.5f;
    ps.startSpeedMin = 0.5f;
    ps.startSpeedMax = 2;
    ps.startSizeMin = 0.3f;
    ps.startSizeMax = 0.6f;
    ps.startColor = Color::Hex(0x27E8F5);
    ps.startColorAlt = Color::Hex(0xFF2E88);

    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    for (const ImagePlan& item : Scene().images) {
        auto& image = Ui(world, canvasObject, item.at, item.size).gameObject().AddComponent<engine::Image>();
        image.color = item.color;
        image.sprite = art::ArtKit::Get(item.ring ? "ring" : "panel");
        image.type = item.ring ? engine::Image::Type::Filled : engine::Image::Type::Sliced;
        image.fillAmount = item.fill;
    }
    for (const LabelPlan& item : Scene().labels) {
        auto& text = Ui(world, canvasObject, item.at, {900, 70}).gameObject().AddComponent<engine::Text>();
        text.text = item.text;
        text.fontSize = item.size;
        text.bold = item.bold;
    }
    world.EndBuild();
}

// ---------------------------------------------------------------- the same primitives in bare SDL

// What a hand-written SDL program keeps: a texture per picture and where each one goes.
class BareScene {
public:
    // Does all the work that need not be repeated: textures, rendered labels, pixel rectangles and
    // particle vertices are made here, and Draw only submits them. The renderer is borrowed and
    // must outlive this object, whose destructor frees textures made with it.
    explicit BareScene(SDL_Renderer* renderer) : renderer_(renderer) {
        TTF_Init();
        regular_ = TTF_OpenFont(frontend::TextCache::REGULAR_FONT, 32);
        bold_ = TTF_OpenFont(frontend::TextCache::BOLD_FONT, 32);
        // The camera shows 10 world units from top to bottom (orthographicSize 5 is half the
        // height), so a unit is 960 / 10 = 96 pixels.
        const float ppu = HEIGHT / 10.0f, ui = 0.5f;  // world units and canvas units to pixels
        for (const SpritePlan& s : Scene().sprites) {
            const float size = s.size * ppu;
            const SDL_Color tint{static_cast<Uint8>(s.color.r * 255), static_cast<Uint8>(s.color.g * 255),
                                 static_cast<Uint8>(s.color.b * 255), 255};
            // World y grows upwards and SDL's downwards, so y is subtracted from the middle; half
            // the size is taken off because dst starts at the top left corner. Sprite 0 at (-2.5,
            // -4.6) with size 0.4 is 38.4 pixels wide and lands at (10.8, 902.4). The angle is
            // negated because SDL turns clockwise for positive degrees.
            sprites_.push_back({Texture(*art::ArtKit::Get(s.art)),
                                {WIDTH / 2 + s.at.x * ppu - size / 2, HEIGHT / 2 - s.at.y * ppu - size / 2, size, size},
                                -s.degrees,
                                tint});
        }
        for (const ImagePlan& i : Scene().images) {
            const float w = i.size.x * ui, h = i.size.y * ui;
            // The same mapping in canvas units: image 0 at (-400, 700), sized 180 × 140, becomes
            // 90 × 70 pixels at (25, 95). Its alpha of 0.85 is cut down to 216.
            images_.push_back({Texture(*art::ArtKit::Get(i.ring ? "ring" : "panel")),
                               {WIDTH / 2 + i.at.x * ui - w / 2, HEIGHT / 2 - i.at.y * ui - h / 2, w, h},
                               0,
                               {static_cast<Uint8>(i.color.r * 255), static_cast<Uint8>(i.color.g * 255),
                                static_cast<Uint8>(i.color.b * 255), static_cast<Uint8>(i.color.a * 255)}});
        }
        for (const LabelPlan& l : Scene().labels) {
            TTF_Font* font = l.bold ? bold_ : regular_;
            // The labels share two fonts, so the size has to be set before each one is rendered.
            // Size 44 becomes 22 pixels on this half-size window.
            TTF_SetFontSize(font, static_cast<int>(std::lround(l.size * ui)));
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, l.text.c_str(), SDL_Color{255, 255, 255, 255});
            SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            // Label textures do not come from Texture(), which registers its own, so they are
            // handed to owned_ here or the destructor would miss them.
            owned_.push_back(tex);
            const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
            // The rectangle takes the surface's own size, so the text is copied without scaling; w
            // and h are read before the surface is freed. The empty tint is harmless, as Draw does
            // not read it for labels.
            labels_.push_back({tex, {WIDTH / 2 + l.at.x * ui - w / 2, HEIGHT / 2 - l.at.y * ui - h / 2, w, h}, 0, {}});
            SDL_FreeSurface(surface);
        }
        particleTexture_ = Texture(*art::ArtKit::Get("particle"));
        for (int i = 0; i < PARTICLES; ++i) {
            // Fixed places within 200 pixels of the middle. r runs from 15 to 29, so the quads are
            // 30 to 58 pixels wide, close to the front end's start sizes of 0.3 to 0.6 units (28.8
            // to 57.6 pixels).
            const float x = 270 + 200 * std::sin(i * 0.7f), y = 480 + 200 * std::cos(i * 1.3f);
            const float r = 15.0f + static_cast<float>(i % 15);
            // Index of this quad's first vertex. Particle 2 starts at 8 and adds 8, 9, 10 and 8,
            // 10, 11: two triangles sharing a diagonal. It must be taken before the four vertices
            // are pushed.
            const int base = static_cast<int>(particles_.size());
            const SDL_Color c{39, 232, 245, 200};
            particles_.push_back({{x - r, y + r}, c, {0, 1}});
            particles_.push_back({{x + r, y + r}, c, {1, 1}});
            particles_.push_back({{x + r, y - r}, c, {1, 0}});
            particles_.push_back({{x - r, y - r}, c, {0, 0}});
            for (int k : {0, 1, 2, 0, 2, 3}) particleIndices_.push_back(base + k);
        }
        SDL_SetTextureBlendMode(particleTexture_, SDL_BLENDMODE_ADD);
    }
    ~BareScene() {
        // Textures go while the renderer still exists, and fonts are closed before TTF_Quit. A
        // font that failed to open is null and is passed over.
        for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
        if (regular_) TTF_CloseFont(regular_);
        if (bold_) TTF_CloseFont(bold_);
        TTF_Quit();
    }

    // Sprites by SDL_RenderCopyEx (or as one quad each through SDL_RenderGeometry), UI and text
    // by SDL_RenderCopy, the particles as one geometry call.
    void Draw(bool spritesAsGeometry) {
        SDL_SetRenderDrawColor(renderer_, 11, 16, 38, 255);
        SDL_RenderClear(renderer_);
        for (const Item& s : sprites_) {
            if (!spritesAsGeometry) {
                // The colour mod belongs to the texture, and sprites with the same picture share
                // one, so each sprite sets it anew or it would show the tint of the one before.
                SDL_SetTextureColorMod(s.texture, s.tint.r, s.tint.g, s.tint.b);
                SDL_RenderCopyExF(renderer_, s.texture, nullptr, &s.dst, s.angle, nullptr, SDL_FLIP_NONE);
                continue;
            }
            // Turns the corners by the same angle RenderCopyEx is given. With y pointing down this
            // formula turns clockwise: at 90 degrees the corner offset (hw, 0) goes to (0, hw),
            // straight below the centre.
            const float c = std::cos(s.angle * engine::DEG_TO_RAD), n = std::sin(s.angle * engine::DEG_TO_RAD);
            const float cx = s.dst.x + s.dst.w / 2, cy = s.dst.y + s.dst.h / 2, hw = s.dst.w / 2, hh = s.dst.h / 2;
            SDL_Vertex v[4];
            // Offsets from the centre, then texture coordinates: bottom left, bottom right, top
            // right, top left. The index list relies on this order to cut the quad along one
            // diagonal.
            const float corners[4][4] = {{-hw, hh, 0, 1}, {hw, hh, 1, 1}, {hw, -hh, 1, 0}, {-hw, -hh, 0, 0}};
            for (int k = 0; k < 4; ++k)
                v[k] = {{cx + corners[k][0] * c - corners[k][1] * n, cy + corners[k][0] * n + corners[k][1] * c},
                        s.tint,
                        {corners[k][2], corners[k][3]}};
            static const int quad[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetTextureColorMod(s.texture, 255, 255, 255);
            SDL_RenderGeometry(renderer_, s.texture, v, 4, quad, 6);
        }
        // All the particles go in one call of 800 vertices and 1200 indices, after the sprites and
        // before the UI, so the images and labels cover them.
        SDL_RenderGeometry(renderer_, particleTexture_, particles_.data(), static_cast<int>(particles_.size()),
                           particleIndices_.data(), static_cast<int>(particleIndices_.size()));
        for (const Item& i : images_) {
            SDL_SetTextureColorMod(i.texture, i.tint.r, i.tint.g, i.tint.b);
            SDL_SetTextureAlphaMod(i.texture, i.tint.a);
            SDL_RenderCopyF(renderer_, i.texture, nullptr, &i.dst);
        }
        for (const Item& l : labels_) SDL_RenderCopyF(renderer_, l.texture, nullptr, &l.dst);
        SDL_RenderPresent(renderer_);
    }
    // Counts pictures, not SDL calls: 200 sprites, 20 images, 10 labels and 200 particles make
    // 430, though the particles take a single call.
    int primitives() const {
        return static_cast<int>(sprites_.size() + images_.size() + labels_.size()) + PARTICLES;
    }

private:
    // Ready for SDL: dst in pixels from the top left, angle in degrees clockwise. Draw reads the
    // angle for sprites only.
    struct Item {
        SDL_Texture* texture;
        SDL_FRect dst;
        double angle;
        SDL_Color tint{255, 255, 255, 255};
    };
    // Makes one texture per sprite object and returns the same one afterwards, so 200 sprites need
    // just a handful. The key is the sprite's address: it must stay alive and unchanged for as
    // long as the entry is used.
    SDL_Texture* Texture(const engine::Sprite& s) {
        auto found = textures_.find(&s);
        if (found != textures_.end()) return found->second;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
        const std::vector<uint8_t> pixels = s.LoadPixels();
        // The pitch is width * 4, four bytes to a pixel with no padding between rows, so
        // LoadPixels has to yield width * height * 4 bytes.
        SDL_UpdateTexture(t, nullptr, pixels.data(), s.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // the front end's filter, set here, not inherited
        owned_.push_back(t);
        textures_[&s] = t;
        return t;
    }

    SDL_Renderer* renderer_;
    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    std::map<const engine::Sprite*, SDL_Texture*> textures_;
    // Holds each texture once and is the list the destructor frees; textures_ and the items merely
    // point to the same ones.
    std::vector<SDL_Texture*> owned_;
    std::vector<Item> sprites_, images_, labels_;
    SDL_Texture* particleTexture_ = nullptr;
    std::vector<SDL_Vertex> particles_;
    std::vector<int> particleIndices_;
};

// ---------------------------------------------------------------- the front end's window

struct Bench {
    // Declared before app, so it is destroyed after it: the app was created on this world and must
    // go first.
    engine::World world;
    std::unique_ptr<frontend::SdlApp> app;

    explicit Bench(bool dark) {
        std::string error;
        app = frontend::SdlApp::Create(world, {WIDTH, HEIGHT, false, false}, &error);
        // On failure app stays null and no scene is built, so users of Bench check app before
        // anything else.
        if (!app) {
            std::fprintf(stderr, "bench_render: %s\n", error.c_str());
            return;
        }
        BuildBusyScene(world, dark);
        // 120 ticks are 2 s of world time; at 200 particles a second the cap is reached after
        // about 1 s, leaving a second for old ones to be replaced.
        for (int i = 0; i < 120; ++i) {  // the particle system fills up; textures and labels are made
            app->PumpEvents();
            world.Tick(1.0 / 60);
        }
    }
};

// The median of `frames` timed calls of `draw`, in microseconds, after `warmUp` untimed ones.
template <class Draw>
double MedianFrameMicros(Draw&& draw, int warmUp = 60, int frames = 300) {
    for (int i = 0; i < warmUp; ++i) draw();
    std::vector<double> times;
    times.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Puts the value that belongs at index 150 of 300 in its place without sorting the rest. The
    // median shrugs off a stray slow frame: one of 50 ms would raise a mean by some 167
    // microseconds. frames must be at least 1.
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    return times[frames / 2];
}

// A bare SDL program: its own window and renderer made the plain way, no front end in the process.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    BareWindow() {
        // A failure here or in either call below leaves renderer null, which is the one thing
        // RunChild has to test.
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    }
    ~BareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Child jobs. "front", "front-dark": the front end draws the busy scene (lit, or in the dark with a
// point light); "bare-copy", "bare-geometry": a bare SDL program draws the same primitives, its
// sprites by SDL_RenderCopyEx or as quads through SDL_RenderGeometry. Each reports its median frame
// in microseconds. "front-memory", "bare-memory": 300 frames each, for their peak memory.
int RunChild(const std::string& job) {
    // A prefix test, true for "front", "front-dark" and "front-memory". Any other name goes to the
    // bare program, which copies its sprites unless the job is "bare-geometry".
    if (job.rfind("front", 0) == 0) {
        Bench b(job == "front-dark");
        if (!b.app) return 1;
        if (job == "front-memory") {
            for (int i = 0; i < 300; ++i) {
                b.app->PumpEvents();
                b.world.Tick(1.0 / 60);
            }
            benchchild::Signal();
            return 0;
        }
        // Times the drawing alone. The world does not tick between draws, so the same still frame
        // is drawn each time, just as the bare program repeats its fixed lists.
        const double micros = MedianFrameMicros([&] { b.app->renderer().Draw(b.world); });
        benchchild::Signal();
        // Two numbers with a space between, the form ChildFrames reads back; a change here must be
        // made there too.
        benchchild::Report(std::to_string(micros) + " " + std::to_string(b.app->renderer().drawCalls()));
        return 0;
    }
    BareWindow w;
    if (!w.renderer) return 1;
    {
        // Lives in its own block and is gone before w destroys the renderer it borrows.
        BareScene bare(w.renderer);
        const bool geometry = job == "bare-geometry";
        // Emptying the event queue is part of the bare program's timed frame.
        auto frame = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            bare.Draw(geometry);
        };
        if (job == "bare-memory") {
            for (int i = 0; i < 300; ++i) frame();
            benchchild::Signal();
            return 0;
        }
        const double micros = MedianFrameMicros(frame);
        benchchild::Signal();
        benchchild::Report(std::to_string(micros) + " " + std::to_string(bare.primitives()));
    }
    return 0;
}

// Each iteration is one fresh child process; its median frame is the iteration's time.
void ChildFrames(benchmark::State& state, const char* job, const char* counter) {
    double last = 0;
    for (auto _ : state) {
        const benchchild::Outcome o = benchchild::Run(job);
        double micros = 0;
        // Both numbers must be read. A child that failed or reported something else ends the
        // benchmark with an error instead of adding a time of zero.
        if (!o.ok || std::sscanf(o.report.c_str(), "%lf %lf", &micros, &last) != 2)
            return state.SkipWithError("the child run failed");
        // SetIterationTime wants seconds: a median of 2500 microseconds is passed as 0.0025.
        state.SetIterationTime(micros / 1e6);
    }
    // The count from the last child, not an average.
    state.counters[counter] = last;
}
void BM_FrontEndFrame(benchmark::State& state) { ChildFrames(state, "front", "draw_calls"); }
void BM_BareSdlCopyFrame(benchmark::State& state) { ChildFrames(state, "bare-copy", "primitives"); }
void BM_BareSdlGeometryFrame(benchmark::State& state) { ChildFrames(state, "bare-geometry", "primitives"); }
void BM_FrontEndFrameDark(benchmark::State& state) { ChildFrames(state, "front-dark", "draw_calls"); }

// The whole frame the game runs: updates, particles, layout and drawing (in this process).
void BM_FrontEndTick(benchmark::State& state) {
    // The library may call this function several times while it looks for an iteration count;
    // being static, the window and its warmed-up scene are made once and kept.
    static Bench b(false);
    if (!b.app) return state.SkipWithError("no window");
    for (auto _ : state) b.world.Tick(1.0 / 60);
}

void PeakMemory(benchmark::State& state, const char* job) {
    benchchild::Outcome o;
    for (auto _ : state) o = benchchild::Run(job);
    if (!o.ok) return state.SkipWithError("the child run failed");
    state.counters["peak_MiB"] = o.peakMiB;
}
void BM_FrontEndPeakMemory(benchmark::State& state) { PeakMemory(state, "front-memory"); }
void BM_BareSdlPeakMemory(benchmark::State& state) { PeakMemory(state, "bare-memory"); }

// Each iteration starts a process that draws 360 frames, so the count is fixed and small. With
// manual time the result is the median the child reported, not the time taken to run it.
BENCHMARK(BM_FrontEndFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlCopyFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlGeometryFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontEndFrameDark)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontEndTick)->Unit(benchmark::kMicrosecond)->MinTime(1);
// One child is enough for a peak. The time shown is that of the whole child run; the figure to
// read is the peak_MiB counter.
BENCHMARK(BM_FrontEndPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Comes before the child branch, so parent and child both have the defaults in place before
    // SDL starts.
    benchchild::UseOffscreenDefaults();
    // A child does its one job and leaves with RunChild's code, before the benchmark library sees
    // the arguments.
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return RunChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchchild::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    const double front = t["BM_FrontEndFrame"], copy = t["BM_BareSdlCopyFrame"], geometry = t["BM_BareSdlGeometryFrame"];
    // All three times are needed. One that is missing, as when a filter left its benchmark out, is
    // not above zero, and the comparison is skipped rather than divided by it.
    if (front > 0 && copy > 0 && geometry > 0) {
        std::printf("front end frame / bare SDL (RenderCopyEx sprites): %.2f\n", front / copy);
        std::printf("front end frame / bare SDL (RenderGeometry sprites): %.2f\n", front / geometry);
        // Measured against the quicker of the two: a front end at 3000 with bare times of 2500 and
        // 2000 gives 1.50. It is only printed; the exit code does not depend on it.
        std::printf("goal: within 1.3 of the faster bare program: %.2f\n", front / std::min(copy, geometry));
    }
    benchmark::Shutdown();
    return 0;
}
