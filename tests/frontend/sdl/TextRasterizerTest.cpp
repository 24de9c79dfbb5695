// The two ways the game draws text: SDL_ttf on the desktop and stb_truetype where there is no
// SDL_ttf (the browser). The same label measures and covers about the same pixels with both; the
// lines break and align alike; the cut-down fonts hold every character the game writes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Text.h"
#include "frontend/sdl/StbTextRasterizer.h"
#include "frontend/sdl/TextCache.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"
#if defined(QV_HAVE_SDL_TTF)
#include "frontend/sdl/TtfTextRasterizer.h"
#endif

namespace {

using frontend::StbTextRasterizer;
using frontend::TextAlign;
using frontend::TextCache;
using frontend::TextRasterizer;

// A rendered label's alpha, with where its ink is.
struct Ink {
    int width = 0, height = 0;
    std::vector<int> alpha;                          // row by row
    long long total = 0;                             // the sum of every pixel's alpha
    int left = 0, right = -1, top = 0, bottom = -1;  // the ink's bounds, inclusive

    explicit Ink(SDL_Surface* s) {
        if (!s) return;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) return;
        width = argb->w, height = argb->h;
        left = width, top = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                                     y * argb->pitch)[x];
                const int a = static_cast<int>(p >> 24);
                alpha.push_back(a);
                total += a;
                if (a > 64) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                            bottom = std::max(bottom, y);
            }
        SDL_FreeSurface(argb);
    }
    bool ok() const { return width > 0 && height > 0; }
    // The ink's horizontal middle in rows [from, to).
    double MiddleOfRows(int from, int to) const {
        double sum = 0, weight = 0;
        for (int y = from; y < to && y < height; ++y)
            for (int x = 0; x < width; ++x) sum += x * alpha[y * width + x], weight += alpha[y * width + x];
        return weight > 0 ? sum / weight : -1;
    }
};

struct Label {
    const char* text;
    int size;
    bool bold;
    int wrap;
    TextAlign align;
};

const Label LABELS[] = {
    {"PLAY", 96, true, 0, TextAlign::Center},
    {"Level 12", 40, false, 0, TextAlign::Left},
    {"0123456789", 28, true, 0, TextAlign::Left},
    {"Best: 13359", 17, false, 0, TextAlign::Right},
    {"Watch a video to get 40 diamonds!", 30, false, 0, TextAlign::Center},
    {"Fly the ball through a box and something happens for a few hits", 26, false, 300, TextAlign::Center},
    {"Tap to continue\nor wait", 32, true, 0, TextAlign::Left},
    {"Ready!", 12, true, 0, TextAlign::Center},
    {"AVAWAY To Ty", 48, false, 0, TextAlign::Left},  // pairs that kerning would pull together: neither does
};

std::string Describe(const Label& l) { return std::string("\"") + l.text + "\" at " + std::to_string(l.size); }

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0); }
    void TearDown() override { SDL_Quit(); }
    StbTextRasterizer stb{TextCache::REGULAR_FONT, TextCache::BOLD_FONT};
};

#if defined(QV_HAVE_SDL_TTF)
TEST_F(TextRasterizerTest, StbMeasuresAndInksEveryLabelAsSdlTtfDoes) {
    frontend::TtfTextRasterizer ttf(TextCache::REGULAR_FONT, TextCache::BOLD_FONT);
    ASSERT_TRUE(ttf.HasFonts());
    ASSERT_TRUE(stb.HasFonts());
    for (const Label& l : LABELS) {
        SCOPED_TRACE(Describe(l));
        const Ink theirs(ttf.Render(l.text, l.size, l.bold, l.wrap, l.align));
        const Ink ours(stb.Render(l.text, l.size, l.bold, l.wrap, l.align));
        ASSERT_TRUE(theirs.ok());
        ASSERT_TRUE(ours.ok());
        // Unhinted glyphs at their exact places run a little apart from hinted, whole-pixel ones.
        EXPECT_NEAR(ours.width, theirs.width, std::max(3.0, theirs.width * 0.04));
        EXPECT_NEAR(ours.height, theirs.height, 2) << "the same number of lines, of the same height";
        EXPECT_NEAR(static_cast<double>(ours.total), static_cast<double>(theirs.total), theirs.total * 0.12)
            << "about as much ink";
        EXPECT_NEAR(ours.top, theirs.top, 2) << "on the same baseline";
        EXPECT_NEAR(ours.bottom, theirs.bottom, 2);
        EXPECT_NEAR(ours.left, theirs.left, 2);
        EXPECT_NEAR(ours.right, theirs.right, std::max(3.0, theirs.width * 0.04));
    }
}
#endif

#if defined(QV_HAVE_SDL_TTF)
// SDL_ttf's size is set again only when a label's differs from the last one's in that weight (its
// kept glyphs then serve the next label): labels one after another at the same and at other
// sizes, in both weights, ink exactly as each does drawn first by a rasterizer of its own.
TEST_F(TextRasterizerTest, SdlTtfInksEachLabelTheSameWhateverCameBeforeIt) {
    frontend::TtfTextRasterizer running(TextCache::REGULAR_FONT, TextCache::BOLD_FONT);
    const Label order[] = {LABELS[1], LABELS[1], LABELS[4], LABELS[0], LABELS[2], LABELS[2], LABELS[1], LABELS[7],
                           LABELS[0], LABELS[5], LABELS[5], LABELS[3]};
    for (const Label& l : order) {
        frontend::TtfTextRasterizer alone(TextCache::REGULAR_FONT, TextCache::BOLD_FONT);
        const Ink mine(running.Render(l.text, l.size, l.bold, l.wrap, l.align));
        const Ink fresh(alone.Render(l.text, l.size, l.bold, l.wrap, l.align));
        ASSERT_TRUE(mine.ok() && fresh.ok()) << Describe(l);
        EXPECT_EQ(mine.width, fresh.width) << Describe(l);
        EXPECT_EQ(mine.height, fresh.height) << Describe(l);
        EXPECT_EQ(mine.alpha, fresh.alpha) << Describe(l);
    }
}
#endif

TEST_F(TextRasterizerTest, LinesBreakAtSpacesWithinTheWidthAndAlignAmongThemselves) {
    const char* text = "one two three four five six seven";
    const int size = 30;
    const Ink single(stb.Render(text, size, false, 0, TextAlign::Left));
    ASSERT_TRUE(single.ok());
    for (const int wrap : {120, 200, 400}) {
        SCOPED_TRACE("wrap " + std::to_string(wrap));
        const Ink wrapped(stb.Render(text, size, false, wrap, TextAlign::Left));
        ASSERT_TRUE(wrapped.ok());
        EXPECT_EQ(wrapped.width, wrap) << "a label that wraps is as wide as its width, as with SDL_ttf";
        EXPECT_LT(wrapped.right, wrap);
        const int lines = static_cast<int>(std::lround(static_cast<double>(wrapped.height) / single.height));
        EXPECT_GE(lines, (single.width + wrap - 1) / wrap) << "as many lines as the width needs, at least";
        EXPECT_LE(lines, 2 * single.width / wrap + 1);
    }
    // A word wider than the whole width is broken inside it rather than spilling out.
    const Ink word(stb.Render("Supercalifragilistic", 40, true, 100, TextAlign::Left));
    EXPECT_EQ(word.width, 100);
    EXPECT_GE(word.height, 3 * Ink(stb.Render("S", 40, true, 0, TextAlign::Left)).height);

    // A short line over a long one: left, centred or right of it.
    const char* lines = "ab\nabcdefghijkl";
    const auto middleOfShortLine = [&](TextAlign align) {
        const Ink ink(stb.Render(lines, 40, false, 0, align));
        return ink.MiddleOfRows(0, ink.height / 2) / ink.width;
    };
    EXPECT_LT(middleOfShortLine(TextAlign::Left), 0.2);
    EXPECT_NEAR(middleOfShortLine(TextAlign::Center), 0.5, 0.05);
    EXPECT_GT(middleOfShortLine(TextAlign::Right), 0.8);
}

TEST_F(TextRasterizerTest, NothingToDrawDrawsNothingAndBadTextDrawsWhatItCan) {
    EXPECT_EQ(stb.Render("", 30, false, 0, TextAlign::Left), nullptr);
    EXPECT_EQ(stb.Render(std::string_view("\0abc", 4), 30, false, 0, TextAlign::Left), nullptr)
        << "text stops at a NUL";
    const Ink cut(stb.Render(std::string_view("ab\0cdefgh", 9), 30, false, 0, TextAlign::Left));
    const Ink ab(stb.Render("ab", 30, false, 0, TextAlign::Left));
    EXPECT_EQ(cut.width, ab.width);
    // Bytes that are no UTF-8 show as the replacement character, one each, and never crash.
    const Ink bad(stb.Render(
        "a\xC3\x28\xFF"
        "b",
        30, false, 0, TextAlign::Left));
    EXPECT_GT(bad.width, ab.width);
    EXPECT_TRUE(stb.Covers("Caf\xC3\xA9 \xE2\x80\xA6"));
    EXPECT_FALSE(stb.Covers("\xE6\xBC\xA2")) << "no Chinese in these fonts";

    StbTextRasterizer missing("/nonexistent/Regular.ttf", TextCache::BOLD_FONT);
    EXPECT_FALSE(missing.HasFonts());
    EXPECT_EQ(missing.Render("abc", 30, false, 0, TextAlign::Left), nullptr);
    EXPECT_TRUE(Ink(missing.Render("abc", 30, true, 0, TextAlign::Left)).ok()) << "the other weight still draws";
}

// The text cache draws through whichever rasterizer it is given, measured as that one measures.
TEST_F(TextRasterizerTest, TheTextCacheDrawsThroughTheStbRasterizer) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        TextCache cache(renderer, std::make_unique<StbTextRasterizer>(TextCache::REGULAR_FONT, TextCache::BOLD_FONT));
        EXPECT_TRUE(cache.HasFonts());
        const frontend::TextTexture& label = cache.Get("Diamonds", 36, true, 0, TextAlign::Center);
        EXPECT_NE(label.texture, nullptr);
        const Ink ink(stb.Render("Diamonds", 36, true, 0, TextAlign::Center));
        EXPECT_EQ(label.width, ink.width);
        EXPECT_EQ(label.height, ink.height);
        EXPECT_EQ(cache.renders(), 1);
        cache.Get("Diamonds", 36, true, 0, TextAlign::Center);
        EXPECT_EQ(cache.renders(), 1) << "kept, not drawn again";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

#if defined(QV_CUT_FONT_DIR)
// Every text on every scene of the game, as its labels hold it after the scene is built.
std::set<std::string> TextsOfEveryScene() {
    platform::MemorySettingsStore store;
    platform::AppSettings settings;
    game::Services::Get() = game::Services{};
    game::Services::Get().store = &store;
    game::Services::Get().settings = &settings;
    std::set<std::string> texts;
    {
        engine::World world;
        world.random.Seed(3);
        scenes::Boot(world);
        for (const char* scene : {"GameScene", "ShopScene", "ChallengeScene", "GameScene"}) {
            world.LoadSceneNow(scene);
            for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);
            for (engine::Text* label : world.FindObjectsOfType<engine::Text>(true)) texts.insert(label->text);
        }
    }
    game::Services::Get() = game::Services{};
    return texts;
}

TEST_F(TextRasterizerTest, TheCutDownFontsHoldEveryCharacterTheGameWritesAndDrawItTheSame) {
    StbTextRasterizer cut(QV_CUT_FONT_DIR "/DejaVuSans.ttf", QV_CUT_FONT_DIR "/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(cut.HasFonts());
    const std::set<std::string> texts = TextsOfEveryScene();
    ASSERT_GT(texts.size(), 50u) << "the scenes' labels were found";
    for (const std::string& text : texts) EXPECT_TRUE(cut.Covers(text)) << "\"" << text << "\"";
    std::string printable;
    for (char c = ' '; c <= '~'; ++c) printable += c;
    EXPECT_TRUE(cut.Covers(printable)) << "every printable ASCII character, for numbers and names to come";
    EXPECT_FALSE(cut.Covers("\xE2\x98\x83")) << "cut down: the whole fonts have a snowman, these not";
    // Cut down, the glyphs are the same outlines: the same pixels as from the whole fonts.
    for (const Label& l : LABELS) {
        SCOPED_TRACE(Describe(l));
        const Ink whole(stb.Render(l.text, l.size, l.bold, l.wrap, l.align));
        const Ink small(cut.Render(l.text, l.size, l.bold, l.wrap, l.align));
        EXPECT_EQ(small.width, whole.width);
        EXPECT_EQ(small.height, whole.height);
        EXPECT_EQ(small.alpha, whole.alpha);
    }
}
#endif

}  // namespace
