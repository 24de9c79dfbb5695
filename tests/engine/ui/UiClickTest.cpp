// Clicks reach only the topmost interactable button under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace enginetest {
namespace {

constexpr double FRAME = 1.0 / 60.0;

enum class Pointer { Mouse,
                     Touch };

// Two 300x300 buttons overlapping at the screen's centre; "Top" is drawn over "Bottom".
class UiClickTest : public ::testing::Test {
protected:
    // Bottom hangs directly on the canvas, while Top sits inside Group, so a CanvasGroup added to
    // Group by a case affects Top and leaves Bottom alone. Group is created after Bottom, which
    // puts Top above it, and is stretched so that Top's offset still counts from the screen's
    // centre.
    void SetUp() override {
        world.screen.width = 1080;
        world.screen.height = 1920;
        engine::GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        bottom = &MakeButton(canvas, "Bottom", {0, 0});
        group = &world.CreateObject("Group", &canvas);
        group->AddComponent<engine::RectTransform>().Stretch();
        top = &MakeButton(*group, "Top", {100, 0});
        world.Tick(FRAME);  // lay out
    }

    engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 at) {
        engine::GameObject& o = world.CreateObject(name, &parent);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = {300, 300};
        o.AddComponent<engine::Image>();
        auto& b = o.AddComponent<engine::Button>();
        // The name is captured by value because the parameter is only a reference and the listener
        // runs long after this call returns.
        b.AddListener([this, name] { clicks += name + ";"; });
        return b;
    }

    // Press and release each get their own Tick, so the UI sees them in two successive frames.
    // Different `down` and `up` points make a drag.
    void Click(engine::Vec2 down, engine::Vec2 up, Pointer pointer) {
        if (pointer == Pointer::Mouse) {
            world.input.mousePosition = down;
            world.input.mouseDown = true;
            world.Tick(FRAME);
            world.input.mousePosition = up;
            world.input.mouseUp = true;
            world.Tick(FRAME);
            return;
        }
        world.input.touchCount = 1;
        world.input.firstTouch.position = down;
        world.input.firstTouch.phase = engine::TouchPhase::Began;
        world.Tick(FRAME);
        world.input.firstTouch.position = up;
        world.input.firstTouch.phase = engine::TouchPhase::Ended;
        world.Tick(FRAME);
    }

public:  // the cases below arrange the scene through these
    engine::World world;
    engine::Button* bottom = nullptr;
    engine::Button* top = nullptr;
    engine::GameObject* group = nullptr;
    // Each listener appends its button's name and a semicolon, so the string records which buttons
    // fired, in what order and how often.
    std::string clicks;
};

// Bottom spans x 390 to 690 and Top, shifted by 100, spans 490 to 790; both span y 810 to 1110. So
// x 590 lies in both and x 420 in Bottom alone.
const engine::Vec2 OVERLAP{590, 960};      // under both buttons
const engine::Vec2 BOTTOM_ONLY{420, 960};  // left part of "Bottom"
const engine::Vec2 NOWHERE{100, 100};

// `arrange` may be null for the unchanged scene. `expected` is compared with the whole click log,
// so an empty string means that no button fired, not even the lower one. GoogleTest finds PrintTo
// by argument lookup and prints the case's name.
struct ClickCase {
    std::string name;
    std::function<void(UiClickTest&)> arrange;
    engine::Vec2 at;
    std::string expected;
    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class UiClickCaseTest : public UiClickTest, public ::testing::WithParamInterface<std::tuple<ClickCase, Pointer>> {};

TEST_P(UiClickCaseTest, ReachesOnlyTheTopmostInteractableButton) {
    const auto& [c, pointer] = GetParam();
    if (c.arrange) c.arrange(*this);
    // Runs after `arrange`, so that anything it added or switched is laid out before the press.
    world.Tick(FRAME);
    Click(c.at, c.at, pointer);
    EXPECT_EQ(clicks, c.expected);
}

// Combine runs each of the nine cases with both pointers, 18 tests in all. At OVERLAP, an empty
// result means Top swallowed the click, and "Bottom;" means it let the click through.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, UiClickCaseTest,
    ::testing::Combine(
        ::testing::Values(
            ClickCase{"TopOfTwo", nullptr, OVERLAP, "Top;"},
            ClickCase{"OnlyOneUnderThePointer", nullptr, BOTTOM_ONLY, "Bottom;"},
            ClickCase{"Nothing", nullptr, NOWHERE, ""},
            ClickCase{"NonInteractableTopBlocks", [](UiClickTest& t) { t.top->interactable = false; }, OVERLAP, ""},
            ClickCase{"GroupNotInteractableBlocks",
                      [](UiClickTest& t) { t.group->AddComponent<engine::CanvasGroup>().interactable = false; }, OVERLAP, ""},
            ClickCase{"GroupNotBlockingLetsThrough",
                      [](UiClickTest& t) { t.group->AddComponent<engine::CanvasGroup>().blocksRaycasts = false; }, OVERLAP, "Bottom;"},
            ClickCase{"DisabledGroupHasNoSay",
                      [](UiClickTest& t) {
                          auto& g = t.group->AddComponent<engine::CanvasGroup>();
                          g.interactable = false;
                          g.SetEnabled(false);
                      },
                      OVERLAP, "Top;"},
            ClickCase{"HiddenTopLetsThrough", [](UiClickTest& t) { t.top->gameObject().SetActive(false); }, OVERLAP, "Bottom;"},
            ClickCase{"PlainImageOnTopBlocks",
                      [](UiClickTest& t) {
                          // Created after Top under the same parent, the cover lies above it. It
                          // has no Button, so the image alone must stop the click.
                          engine::GameObject& cover = t.world.CreateObject("Cover", t.group);
                          cover.AddComponent<engine::RectTransform>().Stretch();
                          cover.AddComponent<engine::Image>();
                      },
                      OVERLAP, ""}),
        ::testing::Values(Pointer::Mouse, Pointer::Touch)),
    [](const auto& info) {
        // Test names must be unique and without spaces or punctuation, hence "TopOfTwoMouse" and
        // "TopOfTwoTouch".
        return std::get<0>(info.param).name + (std::get<1>(info.param) == Pointer::Mouse ? "Mouse" : "Touch");
    });

TEST_F(UiClickTest, ReleasingOffTheButtonIsNoClick) {
    Click(BOTTOM_ONLY, NOWHERE, Pointer::Touch);
    // OVERLAP is still inside Bottom, where the press began, but Top is uppermost there, so
    // neither button may fire.
    Click(BOTTOM_ONLY, OVERLAP, Pointer::Mouse);  // let go over another button
    EXPECT_EQ(clicks, "");
}

TEST_F(UiClickTest, PressFeedbackGoesDownAndUp) {
    std::string feedback;
    top->onPress = [&](engine::Button&, bool pressed) { feedback += pressed ? "down;" : "up;"; };
    Click(OVERLAP, OVERLAP, Pointer::Touch);
    EXPECT_EQ(feedback, "down;up;");
    EXPECT_EQ(clicks, "Top;");
}

TEST(UiFirstFrameTest, AClickInTheFirstFrameAfterALoadHitsTheNewScene) {
    engine::World world;
    std::string clicks;
    world.RegisterScene("Menu", [&](engine::World& w) {
        engine::GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& play = w.CreateObject("Play", &canvas);
        play.AddComponent<engine::RectTransform>().sizeDelta = {400, 200};
        play.AddComponent<engine::Image>();
        play.AddComponent<engine::Button>().AddListener([&] { clicks += "Play;"; });
    });
    world.LoadSceneNow("Menu");
    world.input.mousePosition = {540, 960};
    // Press and release arrive in the same frame, with no earlier Tick to lay the scene out, so
    // this one Tick must do both layout and click. The screen size is left at its default, which
    // the pointer position relies on.
    world.input.mouseDown = world.input.mouseUp = true;
    world.Tick(FRAME);
    EXPECT_EQ(clicks, "Play;");
}

}  // namespace
}  // namespace enginetest
