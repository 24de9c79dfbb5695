// Screenshots are written by our own PNG writer: what it writes reads back pixel for pixel, and a
// file it cannot write is reported, never left half-written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <vector>

#include "tests/common/TempFolder.h"
#include "frontend/sdl/PngFile.h"

namespace {

TEST(PngFileTest, WhatIsWrittenReadsBackPixelForPixel) {
    TempFolder dir;
    // Rows with padding after them, translucent pixels and every channel's extremes.
    constexpr int W = 37, H = 23, PITCH = W * 4 + 12;
    // The 12 bytes after each row's 148 of pixels keep this 0xEE, so a writer that ignored the
    // pitch of 160 would go wrong from the second row on.
    std::vector<uint8_t> rgba(static_cast<size_t>(PITCH) * H, 0xEE);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>(y) * PITCH + x * 4];
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = static_cast<uint8_t>((x * y) & 0xFF);
            // The left column is fully transparent but its green still varies with y, so colour
            // under zero alpha must survive too; the rest of the top row is opaque, and elsewhere
            // alpha runs from 129 to 164.
            p[3] = static_cast<uint8_t>(x == 0 ? 0 : (y == 0 ? 255 : 128 + x));
        }
    const std::string path = (dir / "shot.png").string();
    std::string why;
    ASSERT_TRUE(frontend::WritePng(path, rgba.data(), W, H, PITCH, &why)) << why;

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own pixel format; RGBA32 is bytes in R, G, B, A order on any processor,
    // so they compare directly with what was written.
    SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->w, W);
    ASSERT_EQ(read->h, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto* got = static_cast<const uint8_t*>(read->pixels) + y * read->pitch + x * 4;
            const uint8_t* want = &rgba[static_cast<size_t>(y) * PITCH + x * 4];
            for (int c = 0; c < 4; ++c) ASSERT_EQ(got[c], want[c]) << x << ", " << y << " channel " << c;
        }
    SDL_FreeSurface(read);
}

TEST(PngFileTest, AFileThatCannotBeWrittenIsReportedAndNoneIsLeft) {
    TempFolder dir;
    const std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    std::string why;
    // The parent folder is never made, so the file cannot be opened.
    EXPECT_FALSE(frontend::WritePng((dir / "no such folder" / "shot.png").string(), rgba.data(), 4, 4, 16, &why));
    EXPECT_FALSE(why.empty());
    // Emptied so that the next check sees only the second call's message.
    why.clear();
    // Here the folder exists, and the width of zero is what must be refused.
    EXPECT_FALSE(frontend::WritePng((dir / "empty.png").string(), rgba.data(), 0, 4, 16, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
}

}  // namespace
