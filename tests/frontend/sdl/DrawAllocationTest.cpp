// Drawing a steady frame must not allocate, nor may the menu's logic or the audio thread's
// filling of the sound device: every allocation through operator new in this test program is
// counted, and a frame's drawing, the menu's frames and the device's buffers are watched.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/frontend/sdl/CountingSource.h"
#include "tests/frontend/sdl/SdlTestWorld.h"
#include "bench/FixedStepPlay.h"
#include "engine/BlockPool.h"
#include "frontend/sdl/AudioFeed.h"
#include "tests/demo/sdl/DemoScene.h"
#include "frontend/sdl/SdlAudio.h"
#include "frontend/sdl/SdlRenderer.h"
#include "game/core/ScoreManager.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"

namespace {
std::atomic<long long> gAllocations{0};
}

// Every form of new and delete goes through malloc and free here, so the sanitizers see matching pairs.
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class DrawAllocationTest : public sdltest::OffscreenTest {};

TEST_F(DrawAllocationTest, ASteadyFrameOfTheDemoSceneAllocatesNothing) {
    frontend::BuildDemoScene(world);
    for (int i = 0; i < 30; ++i) {
        app->PumpEvents();
        world.Tick(1.0 / 60);
    }
    const long long before = gAllocations.load();
    for (int i = 0; i < 20; ++i) app->renderer().Draw(world);
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_GT(app->renderer().drawCalls(), 0);
}

// The real main menu: after its first seconds (particle buffers and contact lists made), a frame
// of its logic allocates nothing, whatever its effects and the ball's bounces do.
TEST(MenuAllocationTest, ASteadyFrameOfTheMenusLogicAllocatesNothing) {
    platform::MemorySettingsStore store;
    platform::AppSettings settings;
    store.SetInt("playedBefore", 1);
    game::Services::Get() = game::Services{};
    game::Services::Get().store = &store;
    game::Services::Get().settings = &settings;
    {
        engine::World world;
        world.random.Seed(7);
        scenes::Boot(world);
        for (int i = 0; i < 600; ++i) world.Tick(1.0 / 60);
        const long long before = gAllocations.load();
        for (int i = 0; i < 3600; ++i) world.Tick(1.0 / 60);  // a minute: the ball meets its triggers
        EXPECT_EQ(gAllocations.load() - before, 0);
    }
    game::Services::Get() = game::Services{};
}

// Play once warm, its sounds on the sound device as in the window: the ball striking the walls
// (each hit scores, shortens a wall, starts its effects, plays its sound and may show the "+n"
// text), the finger put down, dragged and lifted again and again (each touch is hit-tested against
// the UI). Events are off and levels never end here: those build new objects by design.
TEST(PlayAllocationTest, HitsAndTouchesOfPlayAllocateNothingOnceWarm) {
    std::string why;
    const std::unique_ptr<frontend::SdlAudio> audio = frontend::SdlAudio::Open(&why);
    ASSERT_TRUE(audio) << why;
    benchplay::FixedStepPlay play(1);
    engine::World& world = play.world;
    world.SetAudioBackend(audio.get());
    int frame = 0, touches = 0;
    auto playFrame = [&] {
        for (game::GameBar* bar : play.gm->gameBarManager->bars) bar->hits = 1;  // no level ends
        const int t = frame++ % 40;
        const float x = 200 + static_cast<float>(t) * 4;
        world.input.touchCount = t < 36 ? 1 : 0;
        const engine::TouchPhase phase = t == 0    ? engine::TouchPhase::Began
                                         : t == 35 ? engine::TouchPhase::Ended
                                                   : engine::TouchPhase::Moved;
        world.input.firstTouch = {{x, 480}, {}, phase, 0};
        touches += t == 0 ? 1 : 0;
        world.Tick(1.0 / 60);
    };
    for (int i = 0; i < 1200; ++i) playFrame();
    const int scoreBefore = play.gm->scoreManager->scoreInt, touchesBefore = touches;
    const long long before = gAllocations.load();
    for (int i = 0; i < 3000; ++i) playFrame();
    // Under AddressSanitizer the routines' block pool gives every block to the heap, by design.
    if (engine::blockpool::Pooled()) {
        EXPECT_EQ(gAllocations.load() - before, 0);
    }
    EXPECT_TRUE(play.InPlay());
    EXPECT_GT(play.gm->scoreManager->scoreInt, scoreBefore + 20) << "the ball kept striking the walls";
    EXPECT_GT(touches - touchesBefore, 50);
}

// Streamed music read from its file, looping, under every voice busy, voices ending and the
// oldest giving way: what the audio thread does, buffer after buffer.
TEST(AudioFillAllocationTest, FillingTheSoundDevicesBuffersAllocatesNothing) {
    auto source = std::make_shared<sdltest::CountingSource>(5000);
    frontend::AudioFeed feed;
    frontend::AudioFeed::Music music;
    music.source = source.get();
    music.frames = source->Frames();
    music.keep = source;
    feed.PlayMusic(std::move(music), 0, true, 0.5f);
    std::vector<int16_t> effect(2 * 3000, 2000), buffer(2 * 512);
    const long long before = gAllocations.load();
    for (int i = 0; i < 40; ++i) {
        for (int v = 0; v < 4; ++v) feed.PlayEffect(effect.data(), 1000 + 500 * v, 0.5f);
        feed.Fill(buffer.data(), 512);
    }
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_GT(source->reads, 8) << "the music was read from its source all along";
    EXPECT_NE(buffer[0], 0);
}

}  // namespace
