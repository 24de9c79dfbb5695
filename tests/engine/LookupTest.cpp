// Finding scene objects by name, by "A/B/C" path and by tag; inactive ones only when asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

namespace enginetest {
namespace {

// Menu                 (tag "menu")
//   SafeArea
//     WheelButton
//       LockedImage    (inactive, tag "locked")
//         TimeLeft
// Shop                 (inactive root)
//   WheelButton
//     LockedImage      (tag "locked")
// Other
//   LockedImage        (tag "locked")
class LookupTest : public ::testing::Test {
protected:
    // Creation order matters: Menu, Shop and Other are searched in that order, so moving a root
    // changes which match comes first.
    void SetUp() override {
        engine::GameObject& menu = world.CreateObject("Menu");
        menu.tag = "menu";
        engine::GameObject& safe = world.CreateObject("SafeArea", &menu);
        engine::GameObject& wheel = world.CreateObject("WheelButton", &safe);
        engine::GameObject& locked = world.CreateObject("LockedImage", &wheel);
        locked.tag = "locked";
        world.CreateObject("TimeLeft", &locked);
        // TimeLeft is never switched off itself; it counts as inactive because its parent is.
        locked.SetActive(false);

        engine::GameObject& shop = world.CreateObject("Shop");
        engine::GameObject& shopWheel = world.CreateObject("WheelButton", &shop);
        world.CreateObject("LockedImage", &shopWheel).tag = "locked";
        // Only the root is switched off, so activating Shop alone brings its whole branch back.
        shop.SetActive(false);

        engine::GameObject& other = world.CreateObject("Other");
        world.CreateObject("LockedImage", &other).tag = "locked";
    }

    // "Parent/Name" of an object, to tell same-named objects apart.
    static std::string Where(const engine::GameObject* o) {
        // A failed lookup becomes text too, so found and missing results compare the same way.
        if (!o) return "none";
        const engine::Transform* p = o->transform.parent();
        // A root gives its bare name. Just one parent is shown, so the LockedImage under Menu and
        // the one under Shop both read "WheelButton/LockedImage".
        return (p ? p->gameObject().name + "/" : std::string{}) + o->name;
    }

    engine::World world;
};

struct FindCase {
    std::string query;
    bool includeInactive;
    std::string expected;  // Where() of the result
    friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.query << (c.includeInactive ? " (inactive too)" : ""); }
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from LookupTest. Each case gets a freshly built scene.
class FindTest : public LookupTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindTest, FindsTheFirstMatchInHierarchyOrder) {
    const FindCase& c = GetParam();
    EXPECT_EQ(Where(world.Find(c.query, c.includeInactive)), c.expected) << c.query;
}

// A path may start at any depth, but every later part must be a direct child of the one before.
// "WheelButton/LockedImage" finds nothing among active objects even though Menu's WheelButton is
// active: the child itself is off, and the active LockedImage sits under Other. "Menu/" ends in an
// empty part, which no child's name matches.
INSTANTIATE_TEST_SUITE_P(
    NamesAndPaths, FindTest,
    ::testing::Values(
        FindCase{"WheelButton", false, "SafeArea/WheelButton"},
        FindCase{"LockedImage", false, "Other/LockedImage"},  // the two before it are inactive
        FindCase{"LockedImage", true, "WheelButton/LockedImage"},
        FindCase{"TimeLeft", false, "none"},
        FindCase{"TimeLeft", true, "LockedImage/TimeLeft"},
        FindCase{"Menu/SafeArea/WheelButton", false, "SafeArea/WheelButton"},
        FindCase{"SafeArea/WheelButton", false, "SafeArea/WheelButton"},  // the first part anywhere
        FindCase{"Menu/SafeArea/WheelButton/LockedImage/TimeLeft", false, "none"},
        FindCase{"Menu/SafeArea/WheelButton/LockedImage/TimeLeft", true, "LockedImage/TimeLeft"},
        FindCase{"Shop/WheelButton", false, "none"},
        FindCase{"Shop/WheelButton", true, "Shop/WheelButton"},
        FindCase{"WheelButton/LockedImage", false, "none"},  // both are inactive
        FindCase{"Other/LockedImage", false, "Other/LockedImage"},
        FindCase{"Menu/WheelButton", true, "none"},  // a path names direct children
        FindCase{"Menu/", true, "none"},
        FindCase{"NoSuchThing", true, "none"}));

TEST_F(LookupTest, TagLookupsSkipInactiveObjectsUnlessAsked) {
    // Leaving out the second argument means active objects only.
    EXPECT_EQ(Where(world.FindWithTag("locked")), "Other/LockedImage");
    EXPECT_EQ(Where(world.FindWithTag("locked", true)), "WheelButton/LockedImage");

    std::vector<std::string> active, all;
    for (auto* o : world.FindGameObjectsWithTag("locked")) active.push_back(Where(o));
    for (auto* o : world.FindGameObjectsWithTag("locked", true)) all.push_back(Where(o));
    EXPECT_EQ(active, (std::vector<std::string>{"Other/LockedImage"}));
    // The first two entries look alike but are different objects, Menu's and then Shop's; the list
    // follows the hierarchy, with no match dropped.
    EXPECT_EQ(all, (std::vector<std::string>{"WheelButton/LockedImage", "WheelButton/LockedImage", "Other/LockedImage"}));
    EXPECT_EQ(world.FindWithTag("nothing", true), nullptr);
}

TEST_F(LookupTest, ReactivatedObjectsAreFoundAgain) {
    // Shop is inactive here, so without `true` the lookup would give null and the call through it
    // would crash.
    world.Find("Shop", true)->SetActive(true);
    EXPECT_EQ(Where(world.Find("Shop/WheelButton/LockedImage")), "WheelButton/LockedImage");
    // The two are Shop's and Other's; Menu's LockedImage has been switched off itself and stays
    // out.
    EXPECT_EQ(world.FindGameObjectsWithTag("locked").size(), 2u);
}

}  // namespace
}  // namespace enginetest
