// The layout keeps its canvases as they are enabled and disabled instead of searching for them:
// a canvas is laid out (and found in drawing order) exactly while it is enabled on an active object,
// whatever happened to it earlier in the frame, and a destroyed one is never touched again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace enginetest {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr float UNSET = -1;

class CanvasRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.screen.width = 1080;
        world.screen.height = 1920;
    }
    engine::Canvas& MakeCanvas(const std::string& name, int order = 0, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.CreateObject(name, parent);
        o.AddComponent<engine::RectTransform>();
        auto& c = o.AddComponent<engine::Canvas>();
        c.sortingOrder = order;
        return c;
    }
    // Whether the next frame's layout reaches `canvas` (it sets the scale factor from the screen).
    bool LaidOutNextFrame(engine::Canvas& canvas) {
        canvas.scaleFactor = UNSET;
        world.Tick(FRAME);
        return canvas.scaleFactor != UNSET;
    }
    std::vector<std::string> InOrder() {
        std::vector<std::string> names;
        for (engine::Canvas* c : world.ui().CanvasesInOrder(world)) names.push_back(c->gameObject().name);
        return names;
    }

    engine::World world;
};

TEST_F(CanvasRegistryTest, ACanvasIsLaidOutExactlyWhileEnabledOnAnActiveObject) {
    struct Case {
        const char* what;
        std::function<void(engine::Canvas&)> sameFrame;
        bool laidOut;
    };
    const Case cases[] = {
        {"created", [](engine::Canvas&) {}, true},
        {"created and disabled", [](engine::Canvas& c) { c.SetEnabled(false); }, false},
        {"disabled and enabled again",
         [](engine::Canvas& c) {
             c.SetEnabled(false);
             c.SetEnabled(true);
         },
         true},
        {"enabled twice", [](engine::Canvas& c) { c.SetEnabled(true); }, true},
        {"object deactivated", [](engine::Canvas& c) { c.gameObject().SetActive(false); }, false},
        {"object deactivated and activated again",
         [](engine::Canvas& c) {
             c.gameObject().SetActive(false);
             c.gameObject().SetActive(true);
         },
         true},
        {"disabled while its object is inactive, then the object activated",
         [](engine::Canvas& c) {
             c.gameObject().SetActive(false);
             c.SetEnabled(false);
             c.gameObject().SetActive(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Canvas& canvas = MakeCanvas(c.what);
        c.sameFrame(canvas);
        EXPECT_EQ(LaidOutNextFrame(canvas), c.laidOut);
        const auto listed = world.ui().canvases();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), &canvas), c.laidOut ? 1 : 0);
        world.Destroy(&canvas.gameObject());
        world.Tick(FRAME);
    }
    EXPECT_TRUE(world.ui().canvases().empty());
}

TEST_F(CanvasRegistryTest, ADestroyedCanvasLeavesTheLayoutAtTheEndOfItsFrame) {
    engine::Canvas& kept = MakeCanvas("Kept");
    engine::Canvas& doomed = MakeCanvas("Doomed");
    doomed.SetEnabled(false);
    doomed.SetEnabled(true);
    world.Destroy(&doomed.gameObject());
    // Destroying takes effect at the end of the frame: until then it is still laid out.
    EXPECT_EQ(InOrder(), (std::vector<std::string>{"Kept", "Doomed"}));
    world.Tick(FRAME);
    EXPECT_EQ(InOrder(), std::vector<std::string>{"Kept"});
    EXPECT_TRUE(LaidOutNextFrame(kept));  // and the layout never reaches the freed one (sanitizers)
}

TEST_F(CanvasRegistryTest, OnlyRootCanvasesAreLaidOutAsScreensAndTheyAreOrderedLikeTheHierarchy) {
    MakeCanvas("Later", 5);
    engine::Canvas& outer = MakeCanvas("Outer", 0);
    engine::Canvas& inner = MakeCanvas("Inner", -10, &outer.gameObject());
    MakeCanvas("Tie", 0);
    auto& world2d = MakeCanvas("Backdrop", 100);
    world2d.renderMode = engine::Canvas::Mode::Camera;
    world.Tick(FRAME);
    EXPECT_EQ(InOrder(), (std::vector<std::string>{"Backdrop", "Outer", "Tie", "Later"}));
    EXPECT_EQ(inner.scaleFactor, 1) << "a nested canvas is laid out as part of its parent, not as a screen";

    // Re-enabling moves a canvas to the end of the list, not out of its place in the order.
    outer.SetEnabled(false);
    outer.SetEnabled(true);
    world.Tick(FRAME);
    EXPECT_EQ(InOrder(), (std::vector<std::string>{"Backdrop", "Outer", "Tie", "Later"}));
}

// Something made during a frame (a design put on screen by another object's Start) has its
// rectangle laid out by its first Update: the frame that first shows it is already complete.
struct FirstWidth : engine::Component {
    float width = UNSET;
    void Update() override {
        if (width == UNSET) width = GetComponent<engine::RectTransform>()->rect.width;
    }
};
struct MakesAChildInStart : engine::Component {
    engine::GameObject* under = nullptr;
    FirstWidth* made = nullptr;
    void Start() override {
        engine::GameObject& o = world().CreateObject("Made", under);
        o.AddComponent<engine::RectTransform>().Stretch();
        made = &o.AddComponent<FirstWidth>();
    }
};

TEST_F(CanvasRegistryTest, WhatStartsInAFrameIsLaidOutBeforeItsFirstUpdate) {
    engine::Canvas& screen = MakeCanvas("Screen");
    auto& maker = world.CreateObject("Maker").AddComponent<MakesAChildInStart>();
    maker.under = &screen.gameObject();
    world.Tick(FRAME);
    ASSERT_NE(maker.made, nullptr);
    const float full = screen.GetComponent<engine::RectTransform>()->rect.width;
    EXPECT_GT(full, 0);
    EXPECT_EQ(maker.made->width, full);
}

}  // namespace
}  // namespace enginetest
