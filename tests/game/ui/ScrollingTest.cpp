// Scrolling a list to an element, the two snapping pagers and the two fitters, on a plain canvas
// of one canvas unit a pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/game/ui/UiWorld.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/CustomScrollRect.h"
#include "game/ui/EntireScreen.h"
#include "game/ui/PagerGlide.h"
#include "game/ui/ScrollSnap.h"
#include "game/ui/Scroller.h"
#include "game/ui/SizeFitter.h"

namespace {

using engine::Vec2;
using game::PagerGlide;

// ---------------------------------------------------------------- Scroller

// A view of 600 units at the screen's centre over a list of 3000, items every 200 units.
class ScrollerTest : public ::testing::Test {
protected:
    // The list is anchored and pivoted at its top edge, so anchoredPosition.y is 0 at the top of
    // the list and grows as it scrolls down. Fifteen items at 200 units apiece fill its 3000
    // units.
    ScrollerTest() {
        engine::RectTransform& viewRect = ui.Rect("Scroll View", {0.5f, 0.5f}, {}, {800, 600});
        view = &viewRect.gameObject();
        content = &ui.Rect("Content", {0.5f, 1}, {}, {800, 3000}, view, {0.5f, 1});
        for (int i = 0; i < 15; ++i)
            ui.Rect("Item" + std::to_string(i), {0.5f, 1}, {0, -100.0f - 200.0f * i}, {700, 180},
                    &content->gameObject());
        scroll = &view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroller = &view->AddComponent<game::Scroller>();
        // One frame lays the elements out, so that screenRect holds real values before a test
        // reads it.
        ui.Frames(1);
    }
    // The upper edge in screen space, like ViewTop, so the two compare directly however far the
    // list has moved.
    float Top(const char* name) const {
        return ui.world.Find(name)->GetComponent<engine::RectTransform>()->screenRect.yMax();
    }
    float ViewTop() const { return view->GetComponent<engine::RectTransform>()->screenRect.yMax(); }

    UiWorld ui;
    // Plain pointers into the world that `ui` owns; they are valid as long as the fixture lives.
    engine::GameObject* view = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    game::Scroller* scroller = nullptr;
};

TEST_F(ScrollerTest, TheTargetsTopEdgeMeetsTheTopOfTheViewOneFrameLater) {
    scroller->ScrollTo(ui.world.Find("Item6"));
    EXPECT_EQ(content->anchoredPosition.y, 0) << "the list waits one frame for its layout";
    // One frame for the wait and one for the move.
    ui.Frames(2);
    EXPECT_NEAR(Top("Item6"), ViewTop(), 0.01f);
    EXPECT_EQ(scroller->target.get(), ui.world.Find("Item6"));

    scroller->ScrollTo(ui.world.Find("Item2"));  // back up the list, from wherever it is
    ui.Frames(2);
    EXPECT_NEAR(Top("Item2"), ViewTop(), 0.01f);
}

TEST_F(ScrollerTest, ATargetNearTheEndShowsTheEndOfTheListAndNothingPastIt) {
    scroller->ScrollTo(ui.world.Find("Item14"));
    ui.Frames(2);
    // Item14 hangs about 2900 units down, but the furthest the list can go is 3000 - 600 = 2400,
    // where its lower end meets the bottom of the view.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 3000 - 600);
}

TEST_F(ScrollerTest, ATargetGoneBeforeTheFrameLeavesTheListAlone) {
    scroller->ScrollTo(ui.world.Find("Item6"));
    // Destroyed between the request and the frame that would act on it. The scroller must notice
    // that its target has gone instead of using it, and a null target must be just as harmless.
    ui.world.Destroy(ui.world.Find("Item6"));
    ui.Frames(2);
    EXPECT_EQ(content->anchoredPosition.y, 0);
    scroller->ScrollTo(nullptr);
    ui.Frames(2);
    EXPECT_EQ(content->anchoredPosition.y, 0);
}

// ---------------------------------------------------------------- the pagers' steps

TEST(PagerGlideTest, FivePagesSitAtQuarterStepsAndAHalfGoesToTheEvenPage) {
    // Five pages have four steps between them, so page i sits at i / 4.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(PagerGlide::GetPosition(i, 5), 0.25f * i);
    struct Case {
        float position;
        int index;
    };
    // The index is the position times four, rounded, with exact halves going to the even page:
    // 0.125 gives 0.5 and page 0, 0.375 gives 1.5 and page 2, 0.625 gives 2.5 and page 2, 0.875
    // gives 3.5 and page 4. These ties are exact in binary floating point, so they do test the
    // halves.
    for (const Case& c : {Case{0, 0},
                          {0.1f, 0},
                          {0.125f, 0},
                          {0.13f, 1},
                          {0.375f, 2},
                          {0.6f, 2},
                          {0.625f, 2},
                          {0.63f, 3},
                          {0.875f, 4},
                          {1, 4}})
        EXPECT_EQ(PagerGlide::GetIndex(c.position, 5), c.index) << c.position;
}

TEST(PagerGlideTest, FewerThanTwoPagesHaveNoSteps) {
    // With one page the step would be 1 / 0. Instead each position counts as on a step, and even a
    // page number out of range gives position 0.
    for (int pages : {0, 1}) {
        EXPECT_EQ(PagerGlide::GetPosition(3, pages), 0);
        EXPECT_EQ(PagerGlide::GetIndex(0.7f, pages), 0);
        EXPECT_TRUE(PagerGlide::OnStep(0.7f, pages));
    }
}

TEST(PagerGlideTest, GlidesDownwardAndOfNoDistanceEnd) {
    PagerGlide down;
    down.Start(0.75f, 0.25f, 10);
    // The glide covers 0.5 at a speed of 1 a second, so after 0.25 s it is half done. The distance
    // has to be taken without its sign, or progress would run negative and the glide would never
    // end.
    EXPECT_FLOAT_EQ(down.Progress(10.25, 1), 0.5f) << "a glide to a lower page moves forward";
    EXPECT_FLOAT_EQ(down.PositionAt(down.Progress(10.25, 1)), 0.5f);
    // 0.4975 s of 0.5 s is 0.995, which is past 0.99 and so becomes exactly 1.
    EXPECT_EQ(down.Progress(10.4975, 1), 1) << "from 0.99 on the glide is over";

    PagerGlide still;
    still.Start(0.5f, 0.5f, 10);
    // No distance and no time passed would be 0 / 0; progress must be 1 here, or the position
    // would turn into NaN. A glide never started, as below, meets the same case.
    EXPECT_EQ(still.Progress(10, 1), 1);
    EXPECT_FLOAT_EQ(still.PositionAt(still.Progress(10, 1)), 0.5f);
    EXPECT_FALSE(std::isnan(PagerGlide{}.PositionAt(PagerGlide{}.Progress(0, 1)))) << "before any glide";
}

// ---------------------------------------------------------------- ScrollSnap

// Five pages of 1000 units in a view of 1000 units: the scroll position moves 0.25 a page.
class PagerTest : public ::testing::Test {
protected:
    // One layout for both pagers: the scroll component is the template argument. The list is 5000
    // wide in a view of 1000, which leaves 4000 to scroll, and a page is 1000 / 4000 of that.
    template <class Scroll>
    Scroll& BuildPager() {
        engine::RectTransform& viewRect = ui.Target("Pager", {0.5f, 0.5f}, {}, {1000, 600});
        engine::RectTransform& list =
            ui.Rect("Pages", {0, 0.5f}, {}, {5000, 600}, &viewRect.gameObject(), {0, 0.5f});
        for (int i = 0; i < 5; ++i)
            ui.Target("Page" + std::to_string(i), {0, 0.5f}, {500.0f + 1000.0f * i, 0}, {1000, 600},
                      &list.gameObject());
        auto& scroll = viewRect.gameObject().AddComponent<Scroll>();
        scroll.content = &list;
        scroll.horizontal = true;
        scroll.vertical = false;
        ui.Frames(1);
        return scroll;
    }
    engine::ScrollRect& PlainPager() {
        engine::ScrollRect& scroll = BuildPager<engine::ScrollRect>();
        // Added once the scroll rect has its content and has run a frame. Tests that build a
        // CustomScrollRect do without it, and `snap` stays null there.
        snap = &scroll.gameObject().AddComponent<game::ScrollSnap>();
        ui.Frames(1);
        return scroll;
    }
    static float X(const engine::ScrollRect& s) { return s.normalizedPosition().x; }

    UiWorld ui;
    game::ScrollSnap* snap = nullptr;
};

TEST_F(PagerTest, ScrollSnapGlidesAFlungListFromBetweenPagesToTheNearest) {
    engine::ScrollRect& scroll = PlainPager();
    EXPECT_FLOAT_EQ(snap->GetPosition(3), 0.75f);
    // 0.6 lies between page 2 at 0.5 and page 3 at 0.75, and is nearer to page 2.
    scroll.SetNormalizedPosition({0.6f, 0});
    // The speed decides the outcome: the same position with no speed goes back to the last page
    // instead, as a later test shows.
    scroll.velocity = {-300, 0};  // still moving when the finger has gone
    ui.Frames(1);
    EXPECT_TRUE(snap->glide.lerp);
    EXPECT_FLOAT_EQ(snap->glide.lerpEnd, 0.5f);
    EXPECT_EQ(scroll.velocity.x, 0) << "the glide takes over from the flick";
    ui.Seconds(0.5);
    EXPECT_FALSE(snap->glide.lerp);
    EXPECT_NEAR(X(scroll), 0.5f, 1e-4f);
    // A further second shows that reaching the page does not set off another glide.
    ui.Seconds(1);
    EXPECT_NEAR(X(scroll), 0.5f, 1e-4f) << "it stays on its page";
}

TEST_F(PagerTest, ScrollSnapGlidingToALowerPageEnds) {
    engine::ScrollRect& scroll = PlainPager();
    scroll.SetNormalizedPosition({0.75f, 0});
    // From page 3 down to page 1, a distance of -0.5; the glide must end in this direction too.
    snap->SetPosition(1);
    ui.Seconds(0.6);
    EXPECT_FALSE(snap->glide.lerp);
    EXPECT_NEAR(X(scroll), 0.25f, 1e-4f);
}

TEST_F(PagerTest, ScrollSnapPutsAListLetGoWithoutAFlickBackOnItsLastPage) {
    engine::ScrollRect& scroll = PlainPager();
    // Makes page 3 the last page, and the second that follows lets the glide finish.
    snap->SetPosition(3);
    ui.Seconds(1);
    // The nearest page would be page 2 at 0.5, so ending at 0.75 proves that the last page was
    // used. It is back after one frame with no glide running: a jump.
    scroll.SetNormalizedPosition({0.6f, 0});  // dragged by hand and let go still
    ui.Frames(1);
    EXPECT_NEAR(X(scroll), 0.75f, 1e-4f);
    EXPECT_FALSE(snap->glide.lerp);
}

TEST_F(PagerTest, ScrollSnapLeavesTheListToTheFingerWhileItIsDown) {
    engine::ScrollRect& scroll = PlainPager();
    ui.runner.Touch(engine::TouchPhase::Began, {540, 960});
    ui.Frames(1);
    EXPECT_TRUE(snap->moving);
    // Between pages and without speed, the list would be put back within a frame if no finger were
    // down. Three frames at 0.6 show that it is left alone.
    scroll.SetNormalizedPosition({0.6f, 0});
    ui.Frames(3);
    EXPECT_NEAR(X(scroll), 0.6f, 1e-4f);
    ui.runner.Release();
    ui.Frames(1);
    EXPECT_FALSE(snap->moving);
}

// ---------------------------------------------------------------- CustomScrollRect

TEST_F(PagerTest, ALongDragOverSeveralPagesTurnsOnePage) {
    auto& pager = BuildPager<game::CustomScrollRect>();
    // 900 pixels to the left over two seconds: far longer than a glide, and most of the view.
    ui.runner.Drag({1000, 960}, {100, 960}, 120);
    // The drag covers 900 of the view's 1000 units, yet the pager ends exactly one page on, at
    // 0.25. The quick drag back, in 10 steps instead of 120, also turns a single page.
    ui.Seconds(1);
    EXPECT_NEAR(X(pager), 0.25f, 1e-4f);
    EXPECT_TRUE(pager.canMove) << "free for the next drag";

    ui.runner.Drag({100, 960}, {1000, 960}, 10);  // to the right: back a page
    ui.Seconds(1);
    EXPECT_NEAR(X(pager), 0, 1e-4f);
}

TEST_F(PagerTest, ADragPastTheFirstPageTurnsNothingAndLeavesThePagerFree) {
    auto& pager = BuildPager<game::CustomScrollRect>();
    ui.runner.Drag({100, 960}, {1000, 960}, 10);  // to the right on the first page
    ui.Seconds(1);
    EXPECT_EQ(X(pager), 0);
    // A drag that turns no page must still free the pager; the drag the other way then proves that
    // it does turn.
    EXPECT_TRUE(pager.canMove);
    ui.runner.Drag({1000, 960}, {100, 960}, 10);
    ui.Seconds(1);
    EXPECT_NEAR(X(pager), 0.25f, 1e-4f);
}

TEST_F(PagerTest, CustomScrollRectGlidesAtItsSpeed) {
    auto& pager = BuildPager<game::CustomScrollRect>();
    pager.SetPosition(2);  // 0.5 of scroll position at 1.5 a second: a third of a second
    // 0.2 s at 1.5 a second is 0.3, inside the bounds below. After 0.4 s the third of a second is
    // over and the glide must have ended.
    ui.Seconds(0.2);
    EXPECT_TRUE(pager.glide.lerp);
    EXPECT_GT(X(pager), 0.2f);
    EXPECT_LT(X(pager), 0.45f);
    ui.Seconds(0.2);
    EXPECT_FALSE(pager.glide.lerp);
    EXPECT_NEAR(X(pager), 0.5f, 1e-4f);
}

// ---------------------------------------------------------------- the fitters

TEST(FitterTest, SizeFitterGivesAnElementTheScrollViewsSize) {
    UiWorld ui;
    engine::RectTransform& viewRect = ui.Rect("View", {0.5f, 0.5f}, {}, {900, 700});
    auto& scroll = viewRect.gameObject().AddComponent<engine::ScrollRect>();
    engine::RectTransform& page = ui.Rect("Page", {0, 0}, {}, {10, 10}, &viewRect.gameObject());
    // The anchors already span 450 by 700 of the view, and sizeDelta comes on top of that span.
    // The fitter has to allow for it: a plain 900 in sizeDelta would make the page 1350 wide.
    page.anchorMax = {0.5f, 1};  // stretched over half the width and the whole height
    page.gameObject().AddComponent<game::SizeFitter>().scrollRect = &scroll;
    ui.Frames(1);
    EXPECT_FLOAT_EQ(page.rect.width, 900);
    EXPECT_FLOAT_EQ(page.rect.height, 700);
}

TEST(FitterTest, EntireScreenCoversTheScreenAtAnyShape) {
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1080, 1920}, {540, 960}, {1920, 1080}, {800, 2400}}) {
        UiWorld ui;
        // The screen's shape is set before the first frame, so the fitter's first layout already
        // sees it.
        ui.world.screen.width = c.width;
        ui.world.screen.height = c.height;
        engine::RectTransform& cover = ui.Rect("Cover", {0.5f, 0.5f}, {}, {100, 100});
        cover.gameObject().AddComponent<game::EntireScreen>();
        engine::GameObject& backdrop = ui.world.CreateObject("Backdrop");
        // The same component on an object without a RectTransform: there it sets the scale instead
        // of a rectangle.
        backdrop.AddComponent<game::EntireScreen>();
        ui.Frames(1);
        const engine::Rect r = cover.screenRect;
        // The element may reach past the screen's edges but must not stop short of them.
        EXPECT_LE(r.x, 0) << c.width << "x" << c.height;
        EXPECT_LE(r.y, 0);
        EXPECT_GE(r.xMax(), c.width);
        EXPECT_GE(r.yMax(), c.height);
        // A one-unit world object scaled to the camera's whole view.
        const engine::Vec2 half = ui.camera->halfExtents();
        // halfExtents runs from the centre of the view to its edge, so the whole view is twice
        // that; unlike the element, the backdrop must fit it exactly.
        EXPECT_NEAR(backdrop.transform.localScale.x, 2 * half.x, 1e-3f);
        EXPECT_NEAR(backdrop.transform.localScale.y, 2 * half.y, 1e-3f);
    }
}

TEST(FitterTest, EntireScreenWithoutACanvasAboveLeavesAnElementAlone) {
    UiWorld ui;
    engine::GameObject& loose = ui.world.CreateObject("Loose");
    auto& rect = loose.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {10, 10};
    loose.AddComponent<game::EntireScreen>();
    ui.Frames(1);
    // With no canvas to measure against, the frame must pass and leave the size as it was set.
    EXPECT_EQ(rect.sizeDelta.x, 10);
}

}  // namespace
