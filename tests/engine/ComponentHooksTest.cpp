// The per-step hooks run for every component class that overrides them, however the override
// reaches the base class's version: straight, or through a class in between that has none.
#include <gtest/gtest.h>

#include "engine/World.h"

namespace {

// Counts its own hooks; the class in between overrides none of them.
struct Counted : engine::Component {
    int fixed = 0, updates = 0, late = 0;
};

// Calls the base version from each override, through the class in between: Component's own
// hooks then run too, and must not drop this component from the loop.
struct CallsBase : Counted {
    void FixedUpdate() override {
        Counted::FixedUpdate();
        ++fixed;
    }
    void Update() override {
        Counted::Update();
        ++updates;
    }
    void LateUpdate() override {
        Counted::LateUpdate();
        ++late;
    }
};

// Overrides only Update, two classes below Component: the other hooks stay idle.
struct UpdateOnly : Counted {
    void Update() override { ++updates; }
};
struct UpdateOnlyLeaf : UpdateOnly {};

// Overrides LateUpdate and calls Component's version by name.
struct CallsComponent : engine::Component {
    int late = 0;
    void LateUpdate() override {
        engine::Component::LateUpdate();
        ++late;
    }
};

constexpr int FRAMES = 10;

// Frames of exactly one fixed step each.
void RunFrames(engine::World& world) {
    for (int i = 0; i < FRAMES; ++i) world.Tick(world.time.fixedDeltaTime);
}

TEST(ComponentHooks, AnOverrideThatCallsTheBaseVersionRunsEveryFrame) {
    engine::World world;
    CallsBase& c = world.CreateObject("CallsBase").AddComponent<CallsBase>();
    RunFrames(world);
    EXPECT_EQ(c.fixed, FRAMES);
    EXPECT_EQ(c.updates, FRAMES);
    EXPECT_EQ(c.late, FRAMES);
}

TEST(ComponentHooks, AHookDeclaredAboveTheAddedClassRunsAndTheOthersStayIdle) {
    engine::World world;
    UpdateOnlyLeaf& c = world.CreateObject("Leaf").AddComponent<UpdateOnlyLeaf>();
    CallsComponent& d = world.CreateObject("Direct").AddComponent<CallsComponent>();
    RunFrames(world);
    EXPECT_EQ(c.updates, FRAMES);
    EXPECT_EQ(c.fixed, 0);
    EXPECT_EQ(c.late, 0);
    EXPECT_EQ(d.late, FRAMES);
}

TEST(ComponentHooks, AComponentDisabledAndEnabledAgainIsBackInTheLoop) {
    engine::World world;
    CallsBase& c = world.CreateObject("CallsBase").AddComponent<CallsBase>();
    RunFrames(world);
    c.SetEnabled(false);
    RunFrames(world);
    c.SetEnabled(true);
    RunFrames(world);
    EXPECT_EQ(c.updates, 2 * FRAMES);
    EXPECT_EQ(c.fixed, 2 * FRAMES);
}

}  // namespace
