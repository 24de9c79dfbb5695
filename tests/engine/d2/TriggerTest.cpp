// Trigger contacts: enter once when two colliders start to overlap, leave once when they part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/d2/BoxCollider2D.h"
#include "engine/d2/CircleCollider2D.h"
#include "engine/d2/Physics2D.h"
#include "engine/d2/Rigidbody2D.h"

namespace enginetest {
namespace {

constexpr double STEP = 0.02;  // one fixed step per frame

class Contacts : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnTriggerEnter2D(engine::Collider2D& other) override { seen.push_back("enter " + other.gameObject().name); }
    void OnTriggerExit2D(engine::Collider2D& other) override { seen.push_back("leave " + other.gameObject().name); }
};

// A moving ball (circle, radius 0.5) and a still event box (2x2 trigger at the origin).
class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ball = &world.CreateObject("Ball");
        ball->AddComponent<engine::CircleCollider2D>();
        body = &ball->AddComponent<engine::Rigidbody2D>();
        ballContacts = &ball->AddComponent<Contacts>();
        box = &world.CreateObject("Box");
        boxCollider = &box->AddComponent<engine::BoxCollider2D>();
        boxCollider->size = {2, 2};
        boxCollider->isTrigger = true;
        boxContacts = &box->AddComponent<Contacts>();
        body->Teleport({-5, 0});
    }
    // Moves the ball through the physics body and runs one fixed step.
    void StepTo(float x) {
        body->MovePosition({x, 0});
        world.Tick(STEP);
    }

    engine::World world;
    engine::GameObject *ball = nullptr, *box = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::BoxCollider2D* boxCollider = nullptr;
    Contacts *ballContacts = nullptr, *boxContacts = nullptr;
};

TEST_F(TriggerTest, EnterAndLeaveAreReportedOnceEachToBothSides) {
    for (float x : {-3.0f, -1.4f, -1.0f, 0.0f, 0.5f, 1.0f, 1.4f, 2.0f, 4.0f}) StepTo(x);
    EXPECT_EQ(ballContacts->seen, (std::vector<std::string>{"enter Box", "leave Box"}));
    EXPECT_EQ(boxContacts->seen, (std::vector<std::string>{"enter Ball", "leave Ball"}));
}

TEST_F(TriggerTest, ContactEndsOnceWhenTheOtherSideIsHiddenAndStartsAgainWhenShown) {
    StepTo(0);
    box->SetActive(false);
    StepTo(0);
    StepTo(0);
    box->SetActive(true);
    StepTo(0);
    StepTo(0);
    EXPECT_EQ(ballContacts->seen, (std::vector<std::string>{"enter Box", "leave Box", "enter Box"}));
}

TEST_F(TriggerTest, NoStepsNoContactsAndIgnoredPairsNeverMeet) {
    world.time.timeScale = 0;
    body->Teleport({0, 0});
    world.Tick(STEP);
    EXPECT_TRUE(ballContacts->seen.empty());

    world.time.timeScale = 1;
    world.physics().IgnoreCollision(*ball->GetComponent<engine::Collider2D>(), *boxCollider);
    StepTo(0);
    EXPECT_TRUE(ballContacts->seen.empty());
}

// Every ball the game makes is told to ignore the walls and the other balls. When it goes, its
// ignores go with it: a new collider made at the freed address must meet everything, and the
// list must not grow with every ball of a long session.
TEST_F(TriggerTest, ADestroyedColliderTakesItsIgnoresWithIt) {
    engine::GameObject& wall = world.CreateObject("Wall");
    auto& wallCollider = wall.AddComponent<engine::BoxCollider2D>();
    engine::Collider2D& ballCollider = *ball->GetComponent<engine::Collider2D>();
    world.physics().IgnoreCollision(ballCollider, *boxCollider);
    world.physics().IgnoreCollision(ballCollider, wallCollider);
    world.physics().IgnoreCollision(wallCollider, *boxCollider);
    world.Tick(STEP);
    ASSERT_EQ(world.physics().ignoredPairCount(), 3u);

    world.Destroy(ball);
    EXPECT_EQ(world.physics().ignoredPairCount(), 3u) << "the ball is still there until the end of the frame";
    world.Tick(STEP);
    EXPECT_EQ(world.physics().ignoredPairCount(), 1u);
    EXPECT_TRUE(world.physics().IsIgnored(wallCollider, *boxCollider)) << "the pair of survivors stays ignored";
}

TEST_F(TriggerTest, TwoSolidCollidersAreNoTriggerContact) {
    boxCollider->isTrigger = false;
    StepTo(0);
    EXPECT_TRUE(ballContacts->seen.empty());
}

TEST(ColliderPointTest, ContainmentIncludesTheEdgeAndFollowsRotationAndScale) {
    engine::World world;
    engine::GameObject& o = world.CreateObject("Wall");
    o.transform.localScale = {4, 1, 1};
    o.transform.localRotation = 90;  // now 1 wide and 4 tall
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(box.OverlapPoint({0, 2}));
    EXPECT_TRUE(box.OverlapPoint({0.5f, -1.9f}));
    EXPECT_FALSE(box.OverlapPoint({2, 0}));

    engine::GameObject& c = world.CreateObject("Ball");
    c.transform.localPosition = {3, 3, 0};
    c.transform.localScale = {0.5f, 2, 1};
    auto& circle = c.AddComponent<engine::CircleCollider2D>();  // radius 0.5 x the larger scale
    EXPECT_TRUE(circle.OverlapPoint({4, 3}));
    EXPECT_FALSE(circle.OverlapPoint({4.1f, 3}));
    EXPECT_EQ(world.physics().OverlapPoint({4, 3}), &circle);
}

// Colliders on a child of a moved, turned and scaled parent, on and off the child's origin: the
// bounds and the pair test follow every level of the hierarchy, upright boxes and turned ones.
TEST(ColliderPointTest, BoundsAndOverlapsFollowTheWholeHierarchy) {
    struct Case {
        const char* name;
        engine::Vec2 offset;
        float childTurn;
        engine::Rect circle;  // the circle's expected bounds
        engine::Rect box;     // the 2 x 1 box's expected bounds
    };
    // Parent at (10, 0), turned 90 degrees, scale 2: the child at local (1, 0) sits at (10, 2).
    const Case cases[] = {
        {"on the origin", {0, 0}, 0, {9, 1, 2, 2}, {9, 0, 2, 4}},
        {"off the origin", {0.5f, 0}, 0, {9, 2, 2, 2}, {9, 1, 2, 4}},
        {"turned back upright", {0, 0}, -90, {9, 1, 2, 2}, {8, 1, 4, 2}},
        {"off the origin, turned back", {0, 0.5f}, -90, {9, 2, 2, 2}, {8, 2, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        engine::GameObject& parent = world.CreateObject("Arena");
        parent.transform.localPosition = {10, 0, 0};
        parent.transform.localRotation = 90;
        parent.transform.localScale = {2, 2, 1};
        engine::GameObject& child = world.CreateObject("Piece", &parent);
        child.transform.localPosition = {1, 0, 0};
        child.transform.localRotation = c.childTurn;
        auto& circle = child.AddComponent<engine::CircleCollider2D>();
        circle.offset = c.offset;
        engine::GameObject& other = world.CreateObject("Wall", &parent);
        other.transform.localPosition = {1, 0, 0};
        other.transform.localRotation = c.childTurn;
        auto& box = other.AddComponent<engine::BoxCollider2D>();
        box.size = {2, 1};
        box.offset = c.offset;
        auto near = [](engine::Rect got, engine::Rect want) {
            EXPECT_NEAR(got.x, want.x, 1e-5f);
            EXPECT_NEAR(got.y, want.y, 1e-5f);
            EXPECT_NEAR(got.width, want.width, 1e-5f);
            EXPECT_NEAR(got.height, want.height, 1e-5f);
        };
        near(circle.Bounds(), c.circle);
        near(box.Bounds(), c.box);
        EXPECT_TRUE(circle.Overlaps(box));
        // A circle just beyond the box's long side, and one just inside its short end.
        const engine::Vec2 mid{c.box.x + c.box.width / 2, c.box.y + c.box.height / 2};
        const bool tall = c.box.height > c.box.width;
        engine::GameObject& probe = world.CreateObject("Probe");
        probe.transform.localPosition = tall ? engine::Vec3{mid.x + 1.6f, mid.y, 0} : engine::Vec3{mid.x, mid.y + 1.6f, 0};
        auto& small = probe.AddComponent<engine::CircleCollider2D>();  // radius 0.5
        EXPECT_FALSE(small.Overlaps(box));
        probe.transform.localPosition = tall ? engine::Vec3{mid.x, mid.y + 2.4f, 0} : engine::Vec3{mid.x + 2.4f, mid.y, 0};
        EXPECT_TRUE(small.Overlaps(box));
        EXPECT_TRUE(box.Overlaps(small));
    }
}

}  // namespace
}  // namespace enginetest
