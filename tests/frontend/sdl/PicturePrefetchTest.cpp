// The pictures a screen is about to show are read on a thread of their own: what the renderer gets
// must be what it would have read itself, for the sprite as it stands, and nothing else.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/BackgroundTask.h"
#include "frontend/sdl/PicturePrefetch.h"

namespace {

// Pixels made from a seed, as a baked file would hand them out; counts its reads.
class CountedPixels : public engine::PixelSource {
public:
    CountedPixels(int w, int h, uint8_t seed) : pixels_(static_cast<size_t>(w) * h * 4) {
        for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = static_cast<uint8_t>(seed + i * 7);
    }
    std::vector<uint8_t> ReadPixels() const override {
        ++reads;
        return pixels_;
    }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    mutable std::atomic<int> reads{0};

private:
    std::vector<uint8_t> pixels_;
};

engine::SpritePtr Baked(int w, int h, uint8_t seed, std::shared_ptr<CountedPixels>* source = nullptr) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "baked" + std::to_string(seed);
    s->width = w;
    s->height = h;
    auto pixels = std::make_shared<CountedPixels>(w, h, seed);
    if (source) *source = pixels;
    s->source = pixels;
    return s;
}

bool SamePicture(const frontend::PaddedPicture& a, const frontend::PaddedPicture& b) {
    if (a.width != b.width || a.height != b.height || a.opaque != b.opaque || a.uniform != b.uniform) return false;
    return std::memcmp(a.texels.get(), b.texels.get(), static_cast<size_t>(a.pitch()) * (a.height + 2)) == 0;
}

TEST(PicturePrefetchTest, HandsOverWhatTheRendererWouldHaveReadOnceEach) {
    if (!engine::BackgroundTask::THREADS) GTEST_SKIP() << "a build without threads reads nothing ahead";
    std::shared_ptr<CountedPixels> firstSource, secondSource;
    const engine::SpritePtr first = Baked(37, 11, 3, &firstSource), second = Baked(5, 90, 40, &secondSource);
    frontend::PicturePrefetch prefetch;
    prefetch.Start({first, second, first});  // the same one twice is read once
    prefetch.Start({second});                // and again while the thread runs
    // Once the thread has read the last one, it holds both.
    for (int i = 0; i < 2000 && secondSource->reads.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (const auto& [sprite, source] : {std::pair{first, firstSource}, std::pair{second, secondSource}}) {
        std::optional<frontend::PaddedPicture> got = prefetch.Take(*sprite);
        ASSERT_TRUE(got) << sprite->name;
        EXPECT_TRUE(SamePicture(*got, frontend::PaddedPicture::From(source->pixels().data(), sprite->width, sprite->height)))
            << sprite->name;
        EXPECT_FALSE(prefetch.Take(*sprite)) << sprite->name << " handed over twice";
    }
    prefetch.Finish();
    EXPECT_EQ(firstSource->reads.load(), 1);
    EXPECT_EQ(secondSource->reads.load(), 1);
}

// The thread starts with the window and nothing to read; what is asked for later, once or again
// after it has read everything, it reads; Finish ends it wherever it waits, and a new start after
// that reads again.
TEST(PicturePrefetchTest, AThreadStartedWithNothingReadsWhatIsAskedLaterAndEndsWhenFinished) {
    if (!engine::BackgroundTask::THREADS) GTEST_SKIP() << "a build without threads reads nothing ahead";
    frontend::PicturePrefetch prefetch;
    prefetch.Start({});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the thread is waiting by now
    for (uint8_t seed : {10, 20}) {
        SCOPED_TRACE(seed);
        std::shared_ptr<CountedPixels> source;
        const engine::SpritePtr sprite = Baked(8, 8, seed, &source);
        prefetch.Start({sprite});
        for (int i = 0; i < 2000 && source->reads.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(source->reads.load(), 1) << "the waiting thread never took it up";
        std::optional<frontend::PaddedPicture> got = prefetch.Take(*sprite);
        ASSERT_TRUE(got);
        EXPECT_TRUE(SamePicture(*got, frontend::PaddedPicture::From(source->pixels().data(), 8, 8)));
    }
    const int before = prefetch.taken();
    prefetch.Finish();  // returns although the thread was waiting for more
    std::shared_ptr<CountedPixels> source;
    const engine::SpritePtr again = Baked(8, 8, 30, &source);
    prefetch.Start({again});
    for (int i = 0; i < 2000 && source->reads.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(prefetch.Take(*again)) << "a start after Finish reads again";
    EXPECT_EQ(prefetch.taken(), before + 1);
}

TEST(PicturePrefetchTest, GivesNothingForWhatItWasNotAskedOrWhatChanged) {
    if (!engine::BackgroundTask::THREADS) GTEST_SKIP() << "a build without threads reads nothing ahead";
    const engine::SpritePtr asked = Baked(8, 8, 1), other = Baked(8, 8, 2), edited = Baked(8, 8, 3);
    auto held = std::make_shared<engine::Sprite>();  // holds its pixels: the game may change them
    held->width = held->height = 4;
    held->pixels.assign(64, 9);
    frontend::PicturePrefetch prefetch;
    prefetch.Start({asked, edited, held});
    ++edited->version;  // changed after it was queued
    prefetch.Finish();  // lets go of all of it
    EXPECT_FALSE(prefetch.Take(*asked)) << "kept after Finish";
    prefetch.Start({asked, edited, held});
    ++edited->version;
    EXPECT_FALSE(prefetch.Take(*other)) << "never asked for";
    EXPECT_FALSE(prefetch.Take(*held)) << "a sprite holding its pixels";
    EXPECT_FALSE(prefetch.Take(*edited)) << "a picture of the sprite as it was";
    const int before = prefetch.taken();
    const bool got = prefetch.Take(*asked).has_value();
    EXPECT_EQ(prefetch.taken(), before + (got ? 1 : 0));
}

// A picture whose reading holds on until it is let go, so a test knows the thread is on it.
class HeldPixels : public engine::PixelSource {
public:
    explicit HeldPixels(int w, int h) : pixels_(static_cast<size_t>(w) * h * 4, 77) {}
    std::vector<uint8_t> ReadPixels() const override {
        started = true;
        for (int i = 0; i < 5000 && !released.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        read = true;
        return pixels_;
    }
    // Lets the reading end and waits until the thread has had ample time to hand the picture over.
    void ReleaseAndSettle() {
        released = true;
        for (int i = 0; i < 5000 && !read.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    mutable std::atomic<bool> started{false}, read{false};
    std::atomic<bool> released{false};

private:
    std::vector<uint8_t> pixels_;
};

TEST(PicturePrefetchTest, TheWaitForAPictureBeingReadGoesToTheCallersOwnWork) {
    if (!engine::BackgroundTask::THREADS) GTEST_SKIP() << "a build without threads reads nothing ahead";
    // The caller has `pieces` of work; the one numbered `releaseAt` lets the reading end (past the
    // last piece: a helper lets it end a little later, while Take just waits).
    struct Case {
        int pieces, releaseAt, expectedCalls;
    };
    for (const Case& c : {Case{6, 3, 3}, Case{2, 3, 2}, Case{1, 2, 1}}) {
        SCOPED_TRACE("pieces " + std::to_string(c.pieces) + ", released at " + std::to_string(c.releaseAt));
        auto source = std::make_shared<HeldPixels>(9, 4);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = 9;
        sprite->height = 4;
        sprite->source = source;
        const engine::SpritePtr queued = Baked(3, 3, 5);
        frontend::PicturePrefetch prefetch;
        prefetch.Start({sprite, queued});
        for (int i = 0; i < 5000 && !source->started.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(source->started.load());
        int calls = 0;
        // One not started on yet is the caller's to make: nothing to wait for, no work asked for.
        EXPECT_FALSE(prefetch.Take(*queued, [&] { return ++calls, true; }));
        EXPECT_EQ(calls, 0);
        std::thread later;
        std::optional<frontend::PaddedPicture> got = prefetch.Take(*sprite, [&] {
            ++calls;
            if (calls == c.releaseAt) source->ReleaseAndSettle();
            if (calls == c.pieces && c.releaseAt > c.pieces)
                later = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    source->released = true;
                });
            return calls < c.pieces;
        });
        if (later.joinable()) later.join();
        ASSERT_TRUE(got) << "the picture is handed over however the wait was spent";
        EXPECT_EQ(got->width, 9);
        EXPECT_EQ(got->height, 4);
        // No piece after the picture was ready, none after the caller ran out of work.
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

}  // namespace
