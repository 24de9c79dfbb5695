// The in-game events as the player sees them, drawn off-screen by the real renderer: the box,
// darkness, a lightning strike, the nuke and a picture announcement. Set QV_EVENT_SHOTS to a
// folder to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"
#include "engine/d2/Rigidbody2D.h"
#include "frontend/sdl/SdlApp.h"
#include "game/core/BallScript.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/events/DarknessGameEvent.h"
#include "game/events/DiamondBurstGameEvent.h"
#include "game/events/DoublePointsGameEvent.h"
#include "game/events/FastBallGameEvent.h"
#include "game/events/GameEventManager.h"
#include "game/events/LightningGameEvent.h"
#include "game/events/NukeGameEvent.h"
#include "game/services/Services.h"
#include "platform/MemorySettingsStore.h"
#include "scenes/Boot.h"
#include "tests/frontend/sdl/SdlTestWorld.h"

namespace {

class EventLooks : public ::testing::Test {
protected:
    void SetUp() override {
        store.SetInt("playedBefore", 1);
        store.SetInt("gameCount_skip", 0);
        game::Services::Get() = {};
        game::Services::Get().store = &store;
        world.random.Seed(5);
        std::string error;
        app = frontend::SdlApp::Create(world, {540, 960, false, false}, &error);
        ASSERT_NE(app, nullptr) << error;
        // A screenshot draws the world afresh: the frames in between run at headless speed.
        world.SetDrawer(nullptr);
        scenes::Boot(world);
        Frames(5);
        gm().StartGame();
        Frames(90);  // the fade into the game is over
        // The ball waits at the middle so every picture shows the same arena.
        ball().speed = 0;
        ball().velocity = {};
        const char* keep = std::getenv("QV_EVENT_SHOTS");
        // Without a folder to keep them in, the pictures go to one of this process's own, so that
        // runs side by side never read each other's half-written files.
        keepShots = keep != nullptr;
        folder = keep ? std::filesystem::path(keep)
                      : std::filesystem::temp_directory_path() / ("qv_event_shots_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        app.reset();
        std::error_code ignored;
        if (!keepShots) std::filesystem::remove_all(folder, ignored);
        game::Services::Get() = {};
    }

    game::GameManager& gm() { return *game::Controller(); }
    game::GameEventManager& events() { return *gm().gameEventManager; }
    game::BallScript& ball() { return *gm().ballObject->GetComponent<game::BallScript>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
    }
    void Run(game::GameEvent& kind) {
        events().events = {&kind};
        events().SpawnEventBox();
        events().StartEvent();
    }
    sdltest::Picture Shot(const std::string& name) {
        const std::string path = (folder / (name + ".png")).string();
        EXPECT_TRUE(app->SaveScreenshot(path));
        return sdltest::Picture(path);
    }
    // How many pixels of the announcement band, at the top centre of the arena, pass `test`.
    template <class F>
    static int Count(const sdltest::Picture& p, F test) {
        int n = 0;
        for (int y = 240; y < 420; y += 2)
            for (int x = 150; x < 390; x += 2) n += test(p.At(x, y)) ? 1 : 0;
        return n;
    }
    // The mean brightness (0-765) of a square of the picture around (x, y) from the top left.
    static double Brightness(const sdltest::Picture& p, int x, int y, int half) {
        double sum = 0;
        int n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i, ++n) sum += p.At(i, j).Brightness();
        return n ? sum / n : 0;
    }

    platform::MemorySettingsStore store;
    engine::World world;
    std::unique_ptr<frontend::SdlApp> app;
    std::filesystem::path folder;
    bool keepShots = false;
};

TEST_F(EventLooks, TheBoxGlowsGoldWhereItStands) {
    const sdltest::Picture before = Shot("play");
    events().SpawnEventBox();
    Frames(40);
    const sdltest::Picture shot = Shot("event_box");
    ASSERT_TRUE(shot.ok());
    const engine::Vec3 at = events().lastBoxPosition;
    const engine::Vec3 px = world.MainCamera()->WorldToScreenPoint(at);
    const int x = static_cast<int>(px.x), y = shot.height - static_cast<int>(px.y);
    // The box turns as it glows, so its frame is looked for all around the middle, not at a point.
    const auto goldShare = [&](const sdltest::Picture& picture) {
        int gold = 0, all = 0;
        for (int j = y - 30; j <= y + 30; ++j)
            for (int i = x - 30; i <= x + 30; ++i, ++all) {
                const sdltest::Pixel p = picture.At(i, j);
                gold += p.r > p.b + 40 && p.g > p.b ? 1 : 0;
            }
        return static_cast<double>(gold) / all;
    };
    EXPECT_GT(goldShare(shot), 0.5) << "not gold at the box";
    EXPECT_LT(goldShare(before), 0.1) << "gold there before the box";
    EXPECT_GT(Brightness(shot, x, y, 20), Brightness(before, x, y, 20) + 60);
}

TEST_F(EventLooks, DarknessLeavesTheWallsAndTheBallGlowing) {
    const sdltest::Picture lit = Shot("before_darkness");
    Run(*gm().GetComponent<game::DarknessGameEvent>());
    Frames(90);
    const sdltest::Picture dark = Shot("darkness");
    // A corner of the arena away from the ball goes black, darker than the backdrop was.
    EXPECT_LT(Brightness(dark, 90, 860, 30), 15);
    EXPECT_LT(Brightness(dark, 90, 860, 30), Brightness(lit, 90, 860, 30));
    // The walls glow on.
    EXPECT_GT(Brightness(dark, dark.width / 2, 10, 4), 400);
    // The ball at the middle still shines.
    const engine::Vec3 ballAt = world.MainCamera()->WorldToScreenPoint(ball().transform().position());
    EXPECT_GT(Brightness(dark, static_cast<int>(ballAt.x), dark.height - static_cast<int>(ballAt.y), 4), 600);
}

TEST_F(EventLooks, LightningRainsAndStrikesAWall) {
    Run(*gm().GetComponent<game::LightningGameEvent>());
    Frames(30);  // the rain has come down; strike again for the picture
    auto& lightning = *gm().GetComponent<game::LightningGameEvent>();
    lightning.routine.Stop();
    lightning.routine = lightning.StartCoroutine(lightning.StrikeLightnings());
    Frames(3);
    const sdltest::Picture shot = Shot("lightning");
    ASSERT_TRUE(shot.ok());
    const engine::Vec3 at = gm().GetComponent<game::LightningGameEvent>()->lightning->transform().position();
    const engine::Vec3 px = world.MainCamera()->WorldToScreenPoint(at);
    EXPECT_GT(Brightness(shot, static_cast<int>(px.x), shot.height - static_cast<int>(px.y), 10), 450)
        << "no white flash at the strike";
}

TEST_F(EventLooks, TheNukeFlashesAndLeavesAGreenSkull) {
    Run(*gm().GetComponent<game::NukeGameEvent>());
    Frames(6);
    const sdltest::Picture blast = Shot("nuke");
    Frames(80);
    const sdltest::Picture skull = Shot("nuke_skull");
    ASSERT_TRUE(blast.ok() && skull.ok());
    EXPECT_GT(Brightness(blast, blast.width / 2, blast.height / 2, 60), 450);
    // The skull glows green over the arena's middle.
    int green = 0;
    for (int y = skull.height / 2 - 120; y < skull.height / 2 + 60; y += 2)
        for (int x = skull.width / 2 - 90; x < skull.width / 2 + 90; x += 2) {
            const sdltest::Pixel p = skull.At(x, y);
            green += p.g > 150 && p.g > p.r + 30 && p.g > p.b + 30;
        }
    EXPECT_GT(green, 50);
}

TEST_F(EventLooks, TheNukesSkullRisesBehindTheBall) {
    // The ball waits where the skull is born, so the skull's face passes over it as it rises.
    auto& nuke = *gm().GetComponent<game::NukeGameEvent>();
    engine::ParticleSystem& skull = *nuke.poisonSkull;
    ball().GetComponent<engine::Rigidbody2D>()->Teleport(skull.transform().position().xy());
    Frames(2);
    const auto ballPixel = [&](const sdltest::Picture& p) {
        const engine::Vec3 at = world.MainCamera()->WorldToScreenPoint(ball().transform().position());
        return p.At(static_cast<int>(at.x), p.height - static_cast<int>(at.y));
    };
    const sdltest::Pixel bare = ballPixel(Shot("nuke_ball_before"));
    ASSERT_GT(bare.b, 245) << "the ball's core is white";
    Run(nuke);
    int covered = 0;
    for (int shot = 0; shot < 8; ++shot) {
        Frames(6);
        SCOPED_TRACE(shot);
        // Some skull overlaps the ball now; otherwise this frame proves nothing.
        const engine::Vec2 b = ball().transform().position().xy();
        bool over = false;
        for (const engine::Particle& p : skull.particles())
            over |= std::abs(p.position.x - b.x) < p.size * 0.3f && std::abs(p.position.y - b.y) < p.size * 0.3f;
        if (!over) continue;
        ++covered;
        const sdltest::Pixel p = ballPixel(Shot("nuke_ball_" + std::to_string(shot)));
        // The pale green skull over the ball would tint its white core.
        EXPECT_GT(p.r, 245) << "rgb " << p.r << "," << p.g << "," << p.b;
        EXPECT_GT(p.b, 245) << "rgb " << p.r << "," << p.g << "," << p.b;
    }
    EXPECT_GT(covered, 2) << "the skull never passed the ball";
}

TEST_F(EventLooks, TheFastBallIsAnnouncedByItsPicture) {
    Run(*gm().GetComponent<game::FastBallGameEvent>());
    Frames(120);
    const sdltest::Picture shot = Shot("announcement_fastball");
    ASSERT_TRUE(shot.ok());
    // The flipped-in picture stands upright in magenta.
    EXPECT_GT(Count(shot, [](sdltest::Pixel p) { return p.r > 200 && p.g < 110 && p.b > 90; }), 200);
}

TEST_F(EventLooks, PointsAreAnnouncedInGoldAndDiamondsShowerFromTheBox) {
    Run(*gm().GetComponent<game::DoublePointsGameEvent>());
    Frames(20);
    const sdltest::Picture text = Shot("announcement_points");
    ASSERT_TRUE(text.ok());
    // Gold in the band the text stands in, near the top of the arena.
    EXPECT_GT(Count(text, [](sdltest::Pixel p) { return p.r > 150 && p.g > 120 && p.b < 90; }), 100);
    events().EndEvent();

    Run(*gm().GetComponent<game::DiamondBurstGameEvent>());
    Frames(15);
    const sdltest::Picture shower = Shot("diamond_burst");
    ASSERT_TRUE(shower.ok());
    EXPECT_GT(gm().GetComponent<game::DiamondBurstGameEvent>()->diamondBurst->particleCount(), 0);
}

}  // namespace
