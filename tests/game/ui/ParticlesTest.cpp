// Named particle effects, the repeating emitter, the mask that hides a shop item's particles as
// the list scrolls, and the collider that follows a particle's size.
#include <gtest/gtest.h>

#include "tests/game/ui/UiWorld.h"
#include "engine/d2/CircleCollider2D.h"
#include "engine/d2/ParticleSystem.h"
#include "game/ui/ParticleCircleColliderRadius.h"
#include "game/ui/ParticleEmitter.h"
#include "game/ui/ParticleManager.h"
#include "game/ui/ParticleMask.h"

namespace {

// These tests start effects by name through the manager or let a component drive them, then count
// particles or read the state of the objects. The manager remembers the last effect it played,
// which is what StopLastParticle acts on. A system with an emitter beside it is run by that
// emitter instead of by its own emission. The mask tests use a second fixture that builds one list
// item and moves it up and down the screen.
class ParticlesTest : public ::testing::Test {
protected:
    ParticlesTest() { manager = &ui.world.CreateObject("GameManager").AddComponent<game::ParticleManager>(); }

    // The system's own rate is set to zero and particles live 10 s, so in the counting tests none
    // appears unasked and none dies before it is counted.
    engine::ParticleSystem& System(const std::string& name, bool withEmitter) {
        engine::GameObject& o = ui.world.CreateObject(name);
        auto& ps = o.AddComponent<engine::ParticleSystem>();
        ps.Stop(true, true);  // it woke up playing: a scene sets playOnAwake before it wakes
        ps.rateOverTime = 0;
        ps.startLifetimeMin = ps.startLifetimeMax = 10;
        if (withEmitter) o.AddComponent<game::ParticleEmitter>();
        return ps;
    }

    UiWorld ui;
    game::ParticleManager* manager = nullptr;
};

TEST_F(ParticlesTest, PlayAndStopByNameAndTheLastOnePlayed) {
    engine::ParticleSystem& confetti = System("ParticleConfetti", false);
    manager->PlayParticle("ParticleConfetti");
    EXPECT_TRUE(confetti.isEmitting());
    EXPECT_EQ(manager->current.get(), &confetti);
    manager->StopParticle("ParticleConfetti");
    EXPECT_FALSE(confetti.isEmitting());

    manager->PlayParticle("ParticleConfetti");
    manager->StopLastParticle();
    EXPECT_FALSE(confetti.isEmitting());
    // Stopping the last effect also forgets it, so a further StopLastParticle has nothing to act
    // on.
    EXPECT_FALSE(manager->current);

    manager->PlayParticle("NoSuchEffect");  // nothing to play, nothing breaks
    manager->StopParticle("NoSuchEffect");
    manager->StopLastParticle();
}

TEST_F(ParticlesTest, AnEmitterRainsRowsOfEightUntilStopped) {
    engine::ParticleSystem& rain = System("Rain", true);
    rain.transform().localPosition = {1, 4, 0};
    manager->PlayParticle("Rain");
    EXPECT_FALSE(rain.isEmitting()) << "the emitter runs it, not the system's own emission";
    EXPECT_EQ(rain.transform().localPosition.z, game::ParticleEmitter::DEPTH);
    ASSERT_EQ(rain.particleCount(), 8) << "a row at once";
    for (int i = 0; i < 8; ++i) {
        const engine::Particle& p = rain.particles()[i];
        // The row is not centred on the emitter: with the system at x = 1, the first particle is
        // at 1 - 3.75 = -2.75, the fourth at 1 and the last at 1 + 5 = 6.
        EXPECT_FLOAT_EQ(p.position.x, 1 + (i - 3) * 1.25f);
        EXPECT_FLOAT_EQ(p.position.y, 4);
        EXPECT_FLOAT_EQ(p.velocity.x, 0);
        EXPECT_FLOAT_EQ(p.velocity.y, -0.5f);
    }
    ui.Seconds(1.01);
    // One row at the start and four more at 0.25, 0.5, 0.75 and 1 s. The extra hundredth makes
    // sure that the fourth interval is complete.
    EXPECT_EQ(rain.particleCount(), 8 * 5) << "then a row every quarter of a second";
    manager->StopLastParticle();
    ui.Seconds(1);
    EXPECT_EQ(rain.particleCount(), 8 * 5);

    manager->PlayParticle("Rain");
    manager->PlayParticle("Rain");  // a second start: its own row, then the one rhythm, not two
    ui.Seconds(0.51);
    // The 40 old particles, a row for each of the two starts, and rows at 0.25 and 0.5 s make 72.
    // Two rhythms side by side would give 88.
    EXPECT_EQ(rain.particleCount(), 8 * 5 + 8 * 2 + 8 * 2);
}

TEST_F(ParticlesTest, TheColliderFollowsTheFirstParticlesSize) {
    engine::ParticleSystem& ps = System("Orb", false);
    ps.startSizeMin = ps.startSizeMax = 2;
    ps.endSizeFactor = 0.5f;  // shrinks to 1 over its 10 seconds
    engine::GameObject& body = ui.world.CreateObject("Body");
    auto& circle = body.AddComponent<engine::CircleCollider2D>();
    // An odd starting radius, so that an untouched collider can be told from one that was set.
    circle.radius = 7;
    body.AddComponent<game::ParticleCircleColliderRadius>().ps = &ps;
    ui.Frames(1);
    EXPECT_EQ(circle.radius, 7) << "no particle yet: left as it is";
    ps.Emit(1);
    ui.Frames(1);
    // The radius is half the particle's size: 2 at birth gives 1, and halfway through its life the
    // size is 1.5, which gives 0.75.
    EXPECT_NEAR(circle.radius, 1, 0.01f);
    ui.Seconds(5);
    EXPECT_NEAR(circle.radius, 0.75f, 0.01f);
}

// A shop item in a list: its particles and its picture, which the test moves up the screen.
class ParticleMaskTest : public ::testing::Test {
protected:
    // Builds the item with its particles and its picture under separate canvases. The mask is
    // added last, when the objects it controls are already there, and one frame lets it take its
    // first decision.
    ParticleMaskTest() {
        item = &ui.Rect("Item", {0.5f, 0.5f}, {}, {800, 300});
        engine::GameObject& particleCanvas =
            ui.Rect("ParticleCanvas", {0.5f, 0.5f}, {}, {800, 300}, &item->gameObject()).gameObject();
        engine::GameObject& particleObject = ui.world.CreateObject("Particle", &particleCanvas);
        particles = &particleObject.AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;
        engine::GameObject& imageCanvas =
            ui.Rect("Canvas", {0.5f, 0.5f}, {}, {800, 300}, &item->gameObject()).gameObject();
        image = &ui.Rect("ShopImage", {0.5f, 0.5f}, {}, {200, 200}, &imageCanvas).gameObject();
        image->AddComponent<engine::Image>();
        mask = &item->gameObject().AddComponent<game::ParticleMask>();
        ui.Frames(1);
    }
    // The picture's centre at this screen height.
    void MoveTo(float y) {
        // The item is anchored to the middle of a screen 1920 high, so 960 is taken off: a centre
        // at 1621 becomes an offset of 661.
        item->anchoredPosition.y = y - 960;
        ui.Frames(2);
    }

    UiWorld ui;
    engine::RectTransform* item = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::GameObject* image = nullptr;
    game::ParticleMask* mask = nullptr;
};

TEST_F(ParticleMaskTest, AnItemInTheTopBandOrBelowTheScreenHidesItsParticlesAndPicture) {
    EXPECT_TRUE(particles->isEmitting()) << "an item that starts in the band plays at once";
    EXPECT_TRUE(mask->playing);
    MoveTo(960);
    EXPECT_TRUE(image->activeSelf());

    // The picture's top reaches into the top 200 units: 1920 - 200 = 1720, half its height 100.
    MoveTo(1621);
    // The top edge is at 1621 + 100 = 1721, one unit over the limit of 1720; at 1619 it is one
    // unit under.
    EXPECT_FALSE(image->activeSelf());
    EXPECT_FALSE(mask->playing);
    MoveTo(1619);
    EXPECT_TRUE(image->activeSelf());
    EXPECT_TRUE(particles->isPlaying());

    MoveTo(99);  // its bottom below the screen
    // The bottom edge is at 99 - 100 = -1; at 101 it is back on the screen at 1.
    EXPECT_FALSE(image->activeSelf());
    EXPECT_FALSE(particles->isEmitting());
    MoveTo(101);
    EXPECT_TRUE(image->activeSelf());
}

TEST(ParticleMaskStartTest, AnItemThatStartsBelowTheScreenStartsHidden) {
    UiWorld ui;
    // Anchored to the bottom edge and 400 below it, the picture reaches from -500 to -300, wholly
    // off the screen.
    engine::RectTransform& item = ui.Rect("Item", {0.5f, 0}, {0, -400}, {800, 300});
    engine::GameObject& particleCanvas =
        ui.Rect("ParticleCanvas", {0.5f, 0.5f}, {}, {800, 300}, &item.gameObject()).gameObject();
    auto& particles =
        ui.world.CreateObject("Particle", &particleCanvas).AddComponent<engine::ParticleSystem>();
    engine::GameObject& imageCanvas =
        ui.Rect("Canvas", {0.5f, 0.5f}, {}, {800, 300}, &item.gameObject()).gameObject();
    engine::GameObject& image = ui.Rect("ShopImage", {0.5f, 0.5f}, {}, {200, 200}, &imageCanvas).gameObject();
    image.AddComponent<engine::Image>();
    item.gameObject().AddComponent<game::ParticleMask>();
    ui.Frames(1);
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_FALSE(image.activeSelf());
    // The picture now spans 400 to 600, clear of both limits, so the particles must start although
    // they never played before.
    item.anchoredPosition.y = 500;
    ui.Frames(2);
    EXPECT_TRUE(particles.isEmitting());
    EXPECT_TRUE(image.activeSelf());
}

TEST_F(ParticleMaskTest, TheBandFollowsTheSafeAreaAndTheCanvasScale) {
    ui.world.screen.safeAreaOverride = {0, 100, 1080, 1700};  // notches at both ends: 100 to 1800
    MoveTo(1501);                                             // 1800 - 200 = 1600, less half the picture
    EXPECT_FALSE(image->activeSelf());
    MoveTo(1499);
    EXPECT_TRUE(image->activeSelf());
    // The lower limit moves too: the picture's bottom is at 99, just under the safe area's edge at
    // 100.
    MoveTo(199);
    EXPECT_FALSE(image->activeSelf());

    // Half the screen: the canvas scale is 0.5, the band 100 pixels, the picture 100 pixels high.
    ui.world.screen = engine::Screen{};
    ui.world.screen.width = 540;
    ui.world.screen.height = 960;
    auto pictureAt = [this](float y) {
        // Turns a height in pixels into canvas units: 809 is 329 pixels above the middle at 480,
        // and 329 / 0.5 = 658 units.
        item->anchoredPosition.y = (y - 480) / 0.5f;
        ui.Frames(2);
        return image->activeSelf();
    };
    // The band begins at 960 - 100 = 860. With half a picture of 50, a centre at 809 reaches 859
    // and stays visible, while 811 reaches 861 and is hidden.
    EXPECT_TRUE(pictureAt(809));
    EXPECT_FALSE(pictureAt(811));
}

}  // namespace
