// A particle system's buffer is made whole by its first particle: bursts after that, however they
// come, never move it (no frame of play allocates for particles), and it stops at maxParticles.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/d2/ParticleSystem.h"

namespace {

TEST(ParticleSystemTest, TheFirstParticleMakesTheWholeBufferAndItNeverGrows) {
    engine::World world;
    auto& sparks = world.CreateObject("Sparks").AddComponent<engine::ParticleSystem>();
    sparks.Stop(true, true);
    sparks.rateOverTime = 0;
    sparks.startLifetimeMin = sparks.startLifetimeMax = 10;
    sparks.maxParticles = 300;
    sparks.Emit(1);
    ASSERT_EQ(sparks.particleCount(), 1);
    const engine::Particle* buffer = sparks.particles().data();
    for (int burst : {2, 5, 40, 100, 400}) sparks.Emit(burst);
    EXPECT_EQ(sparks.particleCount(), 300);
    EXPECT_EQ(sparks.particles().data(), buffer);

    sparks.EmitAt({1, 2}, {0, 0});  // full: nothing more
    EXPECT_EQ(sparks.particleCount(), 300);
}

}  // namespace
