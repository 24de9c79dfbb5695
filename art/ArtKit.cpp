#include "art/ArtKit.h"

#include <mutex>

#include "art/AssetBacklog.h"
#include "art/AssetCatalogue.h"
#include "art/BackgroundArt.h"
#include "art/BallArt.h"
#include "art/EventArt.h"
#include "art/IconArt.h"
#include "art/SpriteRecipe.h"
#include "art/SpriteShapes.h"
#include "art/StandardDesignArt.h"
#include "art/StarfieldArt.h"
#include "art/UiArt.h"
#include "art/WorldArt.h"
#include "engine/Log.h"

namespace art {

namespace {

// A baked picture's pixels, read when the renderer uploads them; a damaged file is drawn again
// by its recipe (and written back) instead of being shown broken.
class FilePixels : public engine::PixelSource {
public:
    // bytes is the exact size the pixels must have, worked out by Decode from width and height;
    // remake draws the sprite when the file fails that test.
    FilePixels(std::string name, AssetFile::Entry entry, size_t bytes,
               std::function<engine::SpritePtr()> remake)
        : name_(std::move(name)), entry_(std::move(entry)), bytes_(bytes), remake_(std::move(remake)) {}

    // Nothing is kept between calls: each one reads the file again. The result is empty when the
    // recipe yields no sprite either.
    std::vector<uint8_t> ReadPixels() const override {
        std::vector<uint8_t> pixels;
        if (AssetFile::ReadPayload(entry_, pixels) && pixels.size() == bytes_) return pixels;
        engine::Log::Warning("art: the baked picture \"" + name_ + "\" is damaged; drawing it again");
        engine::SpritePtr made = remake_();
        return made ? made->pixels : std::vector<uint8_t>{};
    }

private:
    std::string name_;
    AssetFile::Entry entry_;
    size_t bytes_;
    std::function<engine::SpritePtr()> remake_;
};

// A sprite handed out before it is drawn (its shape from the build's table): drawn by its recipe
// once, in the backlog after the first frames or when the renderer first wants it, whichever
// comes first, and kept, as a sprite made at once keeps its pixels.
class RecipePixels : public engine::PixelSource {
public:
    explicit RecipePixels(std::function<engine::SpritePtr()> make) : make_(std::move(make)) {}

    void Prepare() const {
        std::call_once(made_, [this] {
            engine::SpritePtr made = make_();
            if (made) pixels_ = made->LoadPixels();
            make_ = nullptr;
        });
    }

    std::vector<uint8_t> ReadPixels() const override {
        Prepare();
        return pixels_;
    }

private:
    mutable std::function<engine::SpritePtr()> make_;
    mutable std::once_flag made_;
    mutable std::vector<uint8_t> pixels_;
};

struct SpriteKind {
    static constexpr uint32_t KIND = 0x54525053;  // "SPRT"
    static constexpr const char* FOLDER = "sprites";

    static void Name(engine::Sprite& s, std::string name) { s.name = std::move(name); }

    // The values go into meta in the order Decode takes them out, so a change here needs the same
    // change there. The returned pointer looks into s and holds only while its pixels stay alive
    // and unchanged.
    static std::pair<const void*, uint64_t> Encode(const engine::Sprite& s, std::vector<uint8_t>& meta) {
        PutMeta(meta, int32_t{s.width});
        PutMeta(meta, int32_t{s.height});
        for (float f : {s.pixelsPerUnit, s.pivot.x, s.pivot.y, s.borderLeft, s.borderBottom, s.borderRight,
                        s.borderTop})
            PutMeta(meta, f);
        return {s.pixels.data(), s.pixels.size()};
    }

    static engine::SpritePtr Decode(const std::string& name, const AssetFile::Entry& entry,
                                    std::function<engine::SpritePtr()> remake) {
        auto s = std::make_shared<engine::Sprite>();
        int32_t w = 0, h = 0;
        size_t at = 0;
        // Each read starts where the last one ended, so after a failure the && skips the rest and
        // the entry is refused below.
        bool ok = TakeMeta(entry.meta, at, w) && TakeMeta(entry.meta, at, h);
        for (float* f : {&s->pixelsPerUnit, &s->pivot.x, &s->pivot.y, &s->borderLeft, &s->borderBottom,
                         &s->borderRight, &s->borderTop})
            ok = ok && TakeMeta(entry.meta, at, *f);
        // A 64 by 32 sprite needs 64 * 32 * 4 = 8192 bytes. The product is formed before the range
        // check but compared only once w and h have passed it; a payload of another size gives
        // null.
        const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        if (!ok || w <= 0 || h <= 0 || w > 16384 || h > 16384 || entry.payloadSize != bytes) return nullptr;
        s->name = name;
        s->width = w;
        s->height = h;
        s->source = std::make_shared<FilePixels>(name, entry, bytes, std::move(remake));
        return s;
    }

    // A sprite's size is only known once drawn, and the frame that wants it lays out by it: it is
    // drawn now, unless the build's table of shapes (SpriteShapes) says its shape already.
    static engine::SpritePtr Later(const std::string& name, std::function<engine::SpritePtr()> make) {
        const std::optional<SpriteShapes::Shape> shape = SpriteShapes::Find(name);
        if (!shape) return nullptr;
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        SpriteShapes::Apply(*shape, *sprite);
        auto source = std::make_shared<RecipePixels>(std::move(make));
        AssetBacklog::Add([weak = std::weak_ptr<const RecipePixels>(source)] {
            if (auto pixels = weak.lock()) pixels->Prepare();
        });
        sprite->source = std::move(source);
        return sprite;
    }

    // A small magenta checkerboard, so a typo shows on screen instead of crashing.
    static engine::SpritePtr Placeholder(const std::string& name) {
        engine::Log::Warning("art: no sprite named \"" + name + "\"; drawing a placeholder");
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprite->width = sprite->height = 16;
        sprite->pixelsPerUnit = 16;
        sprite->pixels.resize(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Squares of 4 by 4 pixels: at x 5, y 0 the sum is 1, so dark; at x 5, y 4 it is
                // 2, so magenta.
                bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                uint8_t* px = &sprite->pixels[(static_cast<size_t>(y) * 16 + x) * 4];
                px[0] = magenta ? 255 : 20;
                px[1] = magenta ? 0 : 20;
                px[2] = magenta ? 255 : 20;
                px[3] = 255;
            }
        return sprite;
    }
};

using Catalogue = AssetCatalogue<engine::Sprite, SpriteKind>;

// Built on the first call, whichever ArtKit function makes it, and then kept. A new art module has
// to add its recipes to this list for its sprites to be found by name.
Catalogue& TheCatalogue() {
    static Catalogue catalogue = [] {
        SpriteRecipes list;
        WorldArt::AddRecipes(list);
        BallArt::AddRecipes(list);
        UiArt::AddRecipes(list);
        IconArt::AddRecipes(list);
        BackgroundArt::AddRecipes(list);
        EventArt::AddRecipes(list);
        StandardDesignArt::AddRecipes(list);
        StarfieldArt::AddRecipes(list);
        Catalogue::Recipes recipes;
        for (SpriteRecipe& recipe : list) recipes.emplace(std::move(recipe.name), std::move(recipe.make));
        return Catalogue(std::move(recipes));
    }();
    return catalogue;
}

}  // namespace

engine::SpritePtr ArtKit::Make(std::string_view name) { return TheCatalogue().Make(name); }
engine::SpritePtr ArtKit::Get(std::string_view name) { return TheCatalogue().Get(name); }
bool ArtKit::Bake(std::string_view name) { return TheCatalogue().Bake(name); }
void ArtKit::Forget() { TheCatalogue().Forget(); }
bool ArtKit::Has(std::string_view name) { return TheCatalogue().Has(name); }
std::vector<std::string> ArtKit::Names() { return TheCatalogue().Names(); }

engine::Color ArtKit::WallColor(int designIndex, bool exclusive) {
    return BackgroundArt::WallColor(designIndex, exclusive);
}

}  // namespace art
