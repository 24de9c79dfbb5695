// The sprite kit: every asset draws, each kind has the shape the game relies on, the designs
// really differ, unknown names fall back quietly, and the same name always gives the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/ArtKit.h"
#include "engine/Log.h"

namespace {

using art::ArtKit;

// Draws sprites by name and checks their raw pixels, sizes, borders and pivots, then the wall
// colours, the fallback for unknown names and the cache. Many tests gather names by prefix, so a
// new asset in a known family is checked with no edit here. Make draws a new sprite, or gives null
// for an unknown name; Get hands out a shared one, with a placeholder for an unknown name. Pixels
// are four bytes each, red, green, blue and alpha, in rows from the top, and are unpacked into
// ints so that sums do not wrap at 255.
struct Rgba {
    int r, g, b, a;
};

// Reads the pixel at (x, y) with no bounds check, so callers keep both inside the sprite. In a
// sprite 10 wide, (3, 2) is pixel 23 and starts at byte 92. The pixels must be in memory: a sprite
// from Get may be backed by a file and hold none until LoadPixels, which is why the shape tests
// use Make.
Rgba At(const engine::Sprite& s, int x, int y) {
    const uint8_t* p = &s.pixels[(static_cast<size_t>(y) * s.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Matches loosely: "ball" finds "ball" as well as "ball_1". A prefix that matches nothing gives an
// empty list, over which a loop of checks would pass without testing anything, hence the
// assertions on emptiness in some callers.
std::vector<std::string> NamesWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& name : ArtKit::Names())
        if (StartsWith(name, prefix)) out.push_back(name);
    return out;
}

// Boils a pixel buffer down to one number, so a mismatch prints two hashes and not two whole
// buffers. Each byte is mixed in before the multiply, which wraps modulo 2^64, so the order of the
// bytes counts as well as their values.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

// Captures log lines for the lifetime of the object.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink holds a pointer to this object, so a capture must stay where it was built and
        // not be copied.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // Detaches the sink before lines is destroyed. It clears the sink and does not restore an
    // earlier one, so captures cannot be nested.
    ~LogCapture() { engine::Log::SetSink({}); }
};

// The check against this list runs one way: a name missing from the kit fails, while extra names
// in the kit are fine.
const std::vector<std::string> REQUIRED = {
    "ball", "bar", "glow", "particle", "spark", "sky_star", "square", "event_box", "diamond", "star", "heart", "skull",
    "lightning_bolt", "nuke", "arrow", "finger", "panel", "button_pill", "button_round", "ring",
    "button_pill_outline", "button_pill_glow", "button_round_outline",
    "outline_gap", "white", "icon_play", "icon_pause", "icon_check", "icon_lock", "icon_heart", "icon_eye",
    "icon_sound_on", "icon_sound_off", "icon_notifications_on", "icon_notifications_off", "icon_shop",
    "icon_designs", "icon_challenge", "icon_plus", "icon_exclamation", "icon_wheel", "icon_gift",
    "icon_arrow_left", "icon_arrow_right", "icon_back", "icon_replay", "icon_share", "icon_home",
    "icon_close", "icon_clock", "icon_loading", "icon_video", "icon_diamond", "icon_star", "icon_skull",
    "icon_lightning", "icon_snail", "icon_swap", "icon_two_balls", "icon_moon", "icon_fast", "icon_shrink",
    "icon_x2", "bg_standard_1", "bg_standard_2", "bg_exclusive_1", "bg_exclusive_2", "bg_exclusive_3",
    "bg_exclusive_4", "bg_exclusive_5", "bg_exclusive_6", "bg_exclusive_7", "bg_exclusive_8", "ball_1",
    "ball_2", "ball_3", "ball_4", "ball_5", "ball_6", "ball_7", "ball_8",
    // Looked up by the outline and challenge code under these exact names.
    "outline", "outline_gap_top", "outline_gap_bottom", "outline_gap_both", "event_fastball",
    "event_barslowdown", "event_barsinverted", "hit_bars_all", "hit_bars_top", "hit_bars_bottom",
    "hit_bars_left", "hit_bars_right", "highscore", "eye"};

TEST(ArtKitCatalogue, HoldsEveryAssetTheGameAsksFor) {
    for (const std::string& name : REQUIRED) EXPECT_TRUE(ArtKit::Has(name)) << name;
}

TEST(ArtKitCatalogue, EveryNameDrawsAWellFormedVisibleSprite) {
    for (const std::string& name : ArtKit::Names()) {
        SCOPED_TRACE(name);
        engine::SpritePtr s = ArtKit::Make(name);
        // Assertions, not expectations, guard what later lines rely on: a null sprite or a wrong
        // buffer size ends the test before the pixels are read.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, name);
        ASSERT_GT(s->width, 0);
        ASSERT_GT(s->height, 0);
        ASSERT_EQ(s->pixels.size(), static_cast<size_t>(s->width) * s->height * 4);
        EXPECT_GT(s->pixelsPerUnit, 0);
        int visible = 0;
        // Starts at byte 3 and steps by four, so it visits the alpha bytes alone.
        for (size_t i = 3; i < s->pixels.size(); i += 4) visible += s->pixels[i] > 0;
        EXPECT_GT(visible, 0);
    }
}

// Balls: an opaque core exactly one world unit across, its glow fading out before the corners.
TEST(ArtKitShapes, BallsHaveAnOpaqueOneUnitCoreAndClearCorners) {
    std::vector<std::string> balls = NamesWith("ball");
    ASSERT_FALSE(balls.empty());
    for (const std::string& name : balls) {
        SCOPED_TRACE(name);
        const engine::SpritePtr sMade = ArtKit::Make(name);
        const engine::Sprite& s = *sMade;
        int cx = s.width / 2, cy = s.height / 2;
        EXPECT_EQ(At(s, cx, cy).a, 255);
        for (auto [x, y] :
             {std::pair{0, 0}, {s.width - 1, 0}, {0, s.height - 1}, {s.width - 1, s.height - 1}})
            EXPECT_EQ(At(s, x, y).a, 0);
        int opaque = 0;
        for (int x = 0; x < s.width; ++x) opaque += At(s, x, cy).a >= 250;
        // Opaque pixels along the middle row, divided by pixels per unit, give the core's diameter
        // in world units. At 100 pixels per unit, 100 opaque pixels give 1.0 and 90 give 0.9,
        // which fails.
        EXPECT_NEAR(opaque / s.pixelsPerUnit, 1.0, 0.05);
    }
}

// Icons are white on a transparent border, so the interface can tint them any colour.
TEST(ArtKitShapes, IconsAreWhiteShapesInsideATransparentBorder) {
    std::vector<std::string> icons = NamesWith("icon_");
    // "event_bars" takes in event_barslowdown and event_barsinverted but leaves out event_box,
    // which is not held to the white-on-clear rule here.
    for (const char* prefix : {"event_bars", "event_fastball", "hit_bars_"})
        for (const std::string& name : NamesWith(prefix)) icons.push_back(name);
    icons.push_back("highscore");
    for (const std::string& name : icons) {
        SCOPED_TRACE(name);
        const engine::SpritePtr sMade = ArtKit::Make(name);
        const engine::Sprite& s = *sMade;
        int solid = 0;
        double coverage = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                Rgba p = At(s, x, y);
                // A frame two pixels wide on all four sides.
                bool border = x < 2 || y < 2 || x >= s.width - 2 || y >= s.height - 2;
                if (border) {
                    EXPECT_EQ(p.a, 0) << x << "," << y;
                }
                // The colour stored under fully transparent pixels is not checked, as it does not
                // show.
                if (p.a > 0) {
                    EXPECT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << x << "," << y;
                }
                solid += p.a == 255;
                coverage += p.a / 255.0;
            }
        EXPECT_GT(solid, 0);
        // Partly transparent pixels count by their alpha, so soft edges add a fraction each. The
        // total must exceed a fiftieth of the area: about 328 pixels in a 128 x 128 icon.
        EXPECT_GT(coverage, s.width * s.height / 50.0);
    }
}

TEST(ArtKitShapes, BackdropsArePortraitAndFullyOpaque) {
    std::vector<std::string> backdrops = NamesWith("bg_");
    ASSERT_FALSE(backdrops.empty());
    for (const std::string& name : backdrops) {
        SCOPED_TRACE(name);
        const engine::SpritePtr sMade = ArtKit::Make(name);
        const engine::Sprite& s = *sMade;
        EXPECT_GT(s.height, s.width);
        // Counted rather than expected pixel by pixel, so a see-through backdrop gives one failure
        // and not thousands.
        int holes = 0;
        for (size_t i = 3; i < s.pixels.size(); i += 4) holes += s.pixels[i] != 255;
        EXPECT_EQ(holes, 0);
    }
}

// Nine-sliced sprites stretch only if their borders leave a middle to stretch.
// The night and aurora backdrops are small pictures stretched over the whole window (nearly five
// times at 1280 x 720): any dot, grid, streak or hard edge in them would be scaled up into blocks
// and bands, so they hold only smooth colour (the stars are drawn apart).
TEST(ArtKitShapes, TheNightAndAuroraBackdropsAreSmoothColourWithNoDotsOrBands) {
    struct Case {
        const char* name;
        int shades;  // the most two neighbouring pixels may differ by, per channel
    };
    for (const Case& c : {Case{"bg_standard_1", 2}, Case{"bg_standard_3", 4}}) {
        SCOPED_TRACE(c.name);
        const engine::SpritePtr made = ArtKit::Make(c.name);
        const engine::Sprite& s = *made;
        int worst = 0;
        // Both loops stop one short of the edge so that the right and lower neighbours stay inside
        // the buffer.
        for (int y = 0; y + 1 < s.height; ++y)
            for (int x = 0; x + 1 < s.width; ++x) {
                const uint8_t* p = &s.pixels[(static_cast<size_t>(y) * s.width + x) * 4];
                const uint8_t* right = p + 4;
                const uint8_t* below = p + static_cast<size_t>(s.width) * 4;
                // Compares red, green and blue and leaves alpha out. The bytes widen to int before
                // subtracting, so 10 against 12 gives -2, a step of 2 and not a wrapped 254.
                for (int k = 0; k < 3; ++k)
                    worst = std::max({worst, std::abs(p[k] - right[k]), std::abs(p[k] - below[k])});
            }
        EXPECT_LE(worst, c.shades) << "neighbouring pixels differ by at most a shade or so";
    }
}

// A star is drawn a few pixels across: its picture is larger, with a bright centre that survives
// shrinking and a transparent edge.
TEST(ArtKitShapes, TheSkyStarIsARoundDotLargerThanItIsEverDrawn) {
    const engine::SpritePtr made = ArtKit::Make("sky_star");
    const engine::Sprite& s = *made;
    EXPECT_GE(s.width, 32);
    EXPECT_EQ(s.width, s.height);
    auto alpha = [&](int x, int y) { return s.pixels[(static_cast<size_t>(y) * s.width + x) * 4 + 3]; };
    EXPECT_EQ(alpha(s.width / 2, s.height / 2), 255);
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(s.width / 2, 0), 0);
    // Compares the same distance to the right of and below the centre: for a picture 64 wide, (44,
    // 32) and (32, 44). A dot stretched along one axis would differ.
    EXPECT_EQ(alpha(s.width / 2 + s.width / 5, s.height / 2), alpha(s.width / 2, s.height / 2 + s.width / 5)) << "round";
}

TEST(ArtKitShapes, SlicedSpritesHaveBordersThatFitInside) {
    struct Case {
        const char* name;
        float minCorner;  // the borders must cover at least this much of each rounded corner
    };
    const Case cases[] = {{"panel", 24}, {"button_pill", 60}, {"button_pill_outline", 60}, {"button_pill_glow", 92}, {"outline", 12}, {"outline_gap_top", 12}, {"outline_gap_bottom", 12}, {"outline_gap_both", 12}, {"outline_gap", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SpritePtr sMade = ArtKit::Make(c.name);
        const engine::Sprite& s = *sMade;
        EXPECT_TRUE(s.Sliced());
        // Strictly less, because borders that add up to the full size would leave no middle. Two
        // borders of 60, for instance, need a sprite larger than 120.
        EXPECT_LT(s.borderLeft + s.borderRight, s.width);
        EXPECT_LT(s.borderBottom + s.borderTop, s.height);
        // The smaller of the two is tested, so neither the top nor the bottom border may cut into
        // its corners. The 0 for outline_gap asks for no corner at all.
        EXPECT_GE(std::min(s.borderBottom, s.borderTop), c.minCorner);
    }
    const engine::SpritePtr panelMade = ArtKit::Make("panel");
    const engine::Sprite& panel = *panelMade;
    EXPECT_EQ(At(panel, panel.width / 2, panel.height / 2).a, 255);
    EXPECT_EQ(At(panel, 0, 0).a, 0);  // rounded corner
}

TEST(ArtKitShapes, PlainWhiteSpritesAreSolidAndWallIsOneUnitSquare) {
    for (const char* name : {"bar", "square", "white"}) {
        SCOPED_TRACE(name);
        const engine::SpritePtr sMade = ArtKit::Make(name);
        const engine::Sprite& s = *sMade;
        // Covers alpha along with colour, so these are opaque as well as white. The assertion
        // stops at the first wrong byte.
        for (uint8_t byte : s.pixels) ASSERT_EQ(byte, 255);
    }
    engine::Vec2 wall = ArtKit::Make("bar")->WorldSize();
    EXPECT_FLOAT_EQ(wall.x, 1);
    EXPECT_FLOAT_EQ(wall.y, 1);
}

TEST(ArtKitShapes, RoundButtonIsADiscAndRingIsHollow) {
    const engine::SpritePtr discMade = ArtKit::Make("button_round");
    const engine::Sprite& disc = *discMade;
    EXPECT_EQ(At(disc, disc.width / 2, disc.height / 2).a, 255);
    EXPECT_EQ(At(disc, 0, 0).a, 0);
    const engine::SpritePtr ringMade = ArtKit::Make("ring");
    const engine::Sprite& ring = *ringMade;
    EXPECT_EQ(At(ring, ring.width / 2, ring.height / 2).a, 0);
    int onRing = 0;
    // Walks from the left edge to the centre and counts fully opaque pixels, so the ring's left
    // side must be at least nine pixels thick in the middle row.
    for (int x = 0; x < ring.width / 2; ++x) onRing += At(ring, x, ring.height / 2).a == 255;
    EXPECT_GT(onRing, 8);
}

// The tutorial places the finger by its pivot, so the pivot must sit on the fingertip.
TEST(ArtKitShapes, FingerPivotsOnItsFingertip) {
    const engine::SpritePtr sMade = ArtKit::Make("finger");
    const engine::Sprite& s = *sMade;
    int px = static_cast<int>(s.pivot.x * s.width);
    // The pivot is a fraction of the size and its y runs upwards, so it is flipped: a pivot y of
    // 0.75 in a sprite 128 high is row 32.
    int py = static_cast<int>((1.0f - s.pivot.y) * s.height);  // pixel rows run from the top
    // Keeps the row read four pixels above the tip inside the picture.
    ASSERT_GT(py, 8);
    // Just below the tip must be nearly solid finger and just above it nearly clear, which pins
    // the tip to within a few pixels of the pivot.
    EXPECT_GE(At(s, px, py + 4).a, 200);
    EXPECT_LT(At(s, px, py - 4).a, 60);
}

// A swipe in the design shop must show a clear change: no two designs share a look.
TEST(ArtKitDesigns, BackdropsDifferClearlyFromEachOther) {
    // Average colour of one backdrop, over all its pixels. Two backdrops with different patterns
    // but the same average count as alike.
    struct Mean {
        std::string name;
        double r, g, b;
    };
    std::vector<Mean> means;
    for (const std::string& name : NamesWith("bg_")) {
        const engine::SpritePtr sMade = ArtKit::Make(name);
        const engine::Sprite& s = *sMade;
        double sum[3] = {0, 0, 0};
        for (size_t i = 0; i < s.pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c) sum[c] += s.pixels[i + c];
        double n = static_cast<double>(s.width) * s.height;
        means.push_back({name, sum[0] / n, sum[1] / n, sum[2] / n});
    }
    // Ensures the pairwise loop has designs to compare; REQUIRED alone names ten backdrops.
    ASSERT_GE(means.size(), 10u);
    for (size_t i = 0; i < means.size(); ++i)
        for (size_t j = i + 1; j < means.size(); ++j) {
            // Two standard backdrops may look alike; a standard one is still compared with the
            // exclusive ones.
            if (StartsWith(means[i].name, "bg_standard") && StartsWith(means[j].name, "bg_standard"))
                continue;
            // Straight-line distance between the averages. Differences of 6, 0 and 8 give 10 and
            // pass; 3, 0 and 4 give 5 and fail.
            double d = std::hypot(means[i].r - means[j].r, means[i].g - means[j].g, means[i].b - means[j].b);
            EXPECT_GT(d, 8.0) << means[i].name << " vs " << means[j].name;
        }
}

TEST(ArtKitDesigns, StandardBackdropGradesFromNightBlueToViolet) {
    const engine::SpritePtr sMade = ArtKit::Make("bg_standard_1");
    const engine::Sprite& s = *sMade;
    // Average red and blue over rows y0 up to but not including y1, in the middle half of the
    // width, so the side edges have no say.
    auto band = [&](int y0, int y1) {
        double r = 0, b = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = s.width / 4; x < s.width * 3 / 4; ++x) {
                r += At(s, x, y).r;
                b += At(s, x, y).b;
            }
        double n = (y1 - y0) * (s.width / 2.0);
        return std::pair{r / n, b / n};
    };
    // The second tenth from the top against the second tenth from the bottom, which leaves out the
    // outermost rows. At a height of 480 these are rows 48 to 95 and 384 to 431.
    auto [topRed, topBlue] = band(s.height / 10, s.height / 5);
    auto [bottomRed, bottomBlue] = band(s.height * 4 / 5, s.height * 9 / 10);
    EXPECT_GT(topBlue, topRed);
    EXPECT_GT(bottomBlue, bottomRed);
    EXPECT_GT(bottomRed, topRed + 10);  // violet at the bottom
}

TEST(ArtKitDesigns, WallColoursMatchTheirDesigns) {
    const engine::Color cyan = engine::Color::Hex(0x27E8F5);
    for (int index : {0, 1, 2, 7}) EXPECT_EQ(ArtKit::WallColor(index, false), cyan) << "standard " << index;
    // Exclusive designs run from 1 to 8; an index on either side of that falls back to the
    // standard colour.
    for (int index : {0, -1, 9}) EXPECT_EQ(ArtKit::WallColor(index, true), cyan) << "out of range " << index;
    // Starting j after i compares each of the 28 pairs once.
    for (int i = 1; i <= 8; ++i)
        for (int j = i + 1; j <= 8; ++j)
            EXPECT_NE(ArtKit::WallColor(i, true), ArtKit::WallColor(j, true)) << i << " vs " << j;
}

TEST(ArtKitFallback, UnknownNameGetsAPlaceholderAndOneWarning) {
    // Must be in place before the first Get, or the warning would go uncaptured and the count
    // below would be 0.
    LogCapture log;
    engine::SpritePtr first = ArtKit::Get("no_such_sprite");
    engine::SpritePtr second = ArtKit::Get("no_such_sprite");
    ASSERT_NE(first, nullptr);
    // The same pointer twice: the placeholder is kept and shared like a real sprite.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name, "no_such_sprite");
    EXPECT_EQ(first->pixels.size(), static_cast<size_t>(first->width) * first->height * 4);
    EXPECT_EQ(At(*first, 0, 0).a, 255);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no_such_sprite"), std::string::npos);
    // Asked after the Get calls on purpose: a cached placeholder must not make the name count as
    // known.
    EXPECT_FALSE(ArtKit::Has("no_such_sprite"));
    EXPECT_EQ(ArtKit::Make("no_such_sprite"), nullptr);
}

TEST(ArtKitDeterminism, RedrawingGivesTheSamePixelsAndGetIsCached) {
    for (const std::string& name : ArtKit::Names()) {
        SCOPED_TRACE(name);
        engine::SpritePtr cached = ArtKit::Get(name);
        EXPECT_EQ(ArtKit::Get(name), cached);
        engine::SpritePtr fresh = ArtKit::Make(name);
        ASSERT_NE(fresh, nullptr);
        // Shows that Make drew a new sprite; otherwise the comparisons below would set an object
        // against itself.
        EXPECT_NE(fresh, cached);
        // LoadPixels is used for the cached sprite because one read from the baked store keeps its
        // own pixel buffer empty.
        EXPECT_EQ(Fnv1a(fresh->pixels), Fnv1a(cached->LoadPixels()));
        EXPECT_EQ(fresh->pivot, cached->pivot);
        EXPECT_EQ(fresh->borderLeft, cached->borderLeft);
    }
}

}  // namespace
