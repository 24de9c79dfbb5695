// The build's table of sprite shapes: it reads back exactly what was written, a table of another
// build of the art (or a damaged one) is refused whole, and with a table and no baked files the
// kit hands a sprite out as a shell of its shape whose pixels are the recipe's, made after the
// first frames or when first read. A sprite missing from the table is drawn at once, as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "art/AssetBacklog.h"
#include "art/AssetStore.h"
#include "art/SpriteShapes.h"

namespace {

using art::ArtKit;
using art::SpriteShapes;

// Sprites of each kind of shape: a plain one, a nine-slice one, one pivoted off its centre.
const std::vector<std::string> NAMES = {"ball", "panel", "finger"};

class SpriteShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        baked_ = art::AssetStore::Directory();
        art::AssetStore::SetDirectory("");
        art::AssetBacklog::Finish();
        ArtKit::Forget();
    }
    void TearDown() override {
        SpriteShapes::Clear();
        art::AssetBacklog::Finish();
        ArtKit::Forget();
        art::AssetStore::SetDirectory(baked_);
    }
    static std::string TableOf(const std::vector<std::string>& names) {
        std::vector<engine::SpritePtr> sprites;
        for (const std::string& n : names) sprites.push_back(ArtKit::Make(n));
        return SpriteShapes::Describe(sprites);
    }
    std::string baked_;
};

void ExpectSameShape(const engine::Sprite& a, const engine::Sprite& b) {
    EXPECT_EQ(a.width, b.width) << a.name;
    EXPECT_EQ(a.height, b.height) << a.name;
    EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit) << a.name;
    EXPECT_EQ(a.pivot.x, b.pivot.x) << a.name;
    EXPECT_EQ(a.pivot.y, b.pivot.y) << a.name;
    EXPECT_EQ(a.borderLeft, b.borderLeft) << a.name;
    EXPECT_EQ(a.borderBottom, b.borderBottom) << a.name;
    EXPECT_EQ(a.borderRight, b.borderRight) << a.name;
    EXPECT_EQ(a.borderTop, b.borderTop) << a.name;
}

TEST_F(SpriteShapesTest, TheTableReadsBackEveryShapeExactly) {
    ASSERT_TRUE(SpriteShapes::Use(TableOf(NAMES)));
    for (const std::string& name : NAMES) {
        const auto shape = SpriteShapes::Find(name);
        ASSERT_TRUE(shape) << name;
        engine::Sprite read;
        read.name = name;
        SpriteShapes::Apply(*shape, read);
        ExpectSameShape(read, *ArtKit::Make(name));
    }
    EXPECT_FALSE(SpriteShapes::Find("bar")) << "a sprite not written is not in the table";
}

TEST_F(SpriteShapesTest, ATableOfAnotherBuildOrDamagedIsRefusedWhole) {
    const std::string good = TableOf(NAMES);
    const std::string body = good.substr(good.find('\n'));
    const struct {
        const char* why;
        std::string table;
    } cases[] = {
        {"another build of the art", "quorvane-sprite-shapes 1234abcd" + body},
        {"not a table", "hello" + body},
        {"empty", ""},
        {"a line cut short", good + "bar 64 64\n"},
        {"a line too long", good + "bar 64 64 100 0.5 0.5 0 0 0 0 7\n"},
        {"no size", good + "bar 0 64 100 0.5 0.5 0 0 0 0\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SpriteShapes::Use(good));
        EXPECT_FALSE(SpriteShapes::Use(c.table)) << c.why;
        EXPECT_FALSE(SpriteShapes::Find("ball")) << c.why << ": a refused table left shapes in use";
    }
}

TEST_F(SpriteShapesTest, WithATableTheKitHandsOutShellsDrawnLater) {
    ASSERT_TRUE(SpriteShapes::Use(TableOf(NAMES)));
    ArtKit::Forget();
    art::AssetBacklog::Finish();
    std::vector<engine::SpritePtr> shells;
    for (const std::string& name : NAMES) {
        engine::SpritePtr s = ArtKit::Get(name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->pixels.empty()) << name << " was drawn before it was wanted";
        ASSERT_NE(s->source, nullptr) << name;
        ExpectSameShape(*s, *ArtKit::Make(name));
        shells.push_back(s);
    }
    EXPECT_GE(art::AssetBacklog::Pending(), NAMES.size()) << "the shells wait in the backlog";
    // Read before its turn (the renderer wants it now), and after the backlog ran: the recipe's pixels.
    EXPECT_EQ(shells[0]->LoadPixels(), ArtKit::Make(NAMES[0])->pixels);
    art::AssetBacklog::Finish();
    for (size_t i = 0; i < NAMES.size(); ++i) EXPECT_EQ(shells[i]->LoadPixels(), ArtKit::Make(NAMES[i])->pixels) << NAMES[i];
    // Not in the table: drawn at once.
    engine::SpritePtr bar = ArtKit::Get("bar");
    EXPECT_FALSE(bar->pixels.empty());
}

}  // namespace
