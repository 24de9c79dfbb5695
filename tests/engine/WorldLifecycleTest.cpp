// Objects and components over their life: hooks and their order, deferred destruction, weak
// references, scene loads with kept objects, scene-loaded handlers and resources.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/Probe.h"
#include "engine/Ref.h"
#include "engine/World.h"

namespace enginetest {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class WorldLifecycleTest : public ::testing::Test {
protected:
    // All probes of a test write to the same log, so the order of hooks across objects can be read
    // from it.
    Probe& AddProbe(engine::GameObject& o) { return o.AddComponent<Probe>(log); }

    engine::World world;
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(WorldLifecycleTest, HooksRunInOrderAndAwakeAndStartOnlyOnce) {
    world.RegisterScene("Scene", [&](engine::World& w) {
        AddProbe(w.CreateObject("A"));
        AddProbe(w.CreateObject("B"));
    });
    world.LoadSceneNow("Scene");
    // Each component gets its Awake and OnEnable as a pair before the next one wakes; it is not
    // all Awakes first.
    EXPECT_EQ(*log, (Log{"Awake A", "OnEnable A", "Awake B", "OnEnable B"}));

    log->clear();
    world.Tick(FRAME);
    // Every Start comes before the first Update. Probe does not log FixedUpdate or LateUpdate, so
    // their absence here says nothing about them.
    EXPECT_EQ(*log, (Log{"Start A", "Start B", "Update A", "Update B"}));

    engine::GameObject* a = world.Find("A");
    log->clear();
    // Both switches act at once, between frames. The component is not woken or started a second
    // time, so only OnDisable and OnEnable precede the next updates.
    a->SetActive(false);
    a->SetActive(true);
    world.Tick(FRAME);
    EXPECT_EQ(*log, (Log{"OnDisable A", "OnEnable A", "Update A", "Update B"}));

    log->clear();
    world.Destroy(a);
    world.Tick(FRAME);
    // The filter keeps just the hooks whose names begin with "On", leaving aside the updates of
    // this frame.
    EXPECT_EQ(Only(*log, "On"), (Log{"OnDisable A", "OnDestroy A"}));
}

// The frame only calls components that have the hook and are enabled now: switching one off and
// on, across frames or within one, must neither lose its update nor call it twice.
TEST_F(WorldLifecycleTest, SwitchedComponentsUpdateOnceAFrameWhileEnabled) {
    engine::GameObject& o = world.CreateObject("A");
    Probe& probe = AddProbe(o);
    o.AddComponent<Host>();  // no per-frame hooks of its own
    // This frame gets Start over with, so each case below begins with a component already in the
    // loop.
    world.Tick(FRAME);

    // The cases run in order on the same probe, and each begins in the state the one before left
    // behind: "enabled again" needs "disabled" before it. Moving or removing a row can change what
    // the next ones expect.
    struct Case {
        const char* what;
        std::function<void()> between;
        int updates;
    };
    const Case cases[] = {
        {"left alone", [] {}, 1},
        {"disabled", [&] { probe.SetEnabled(false); }, 0},
        {"enabled again", [&] { probe.SetEnabled(true); }, 1},
        {"off and on in one frame", [&] { probe.SetEnabled(false); probe.SetEnabled(true); }, 1},
        {"object hidden and shown", [&] { o.SetActive(false); o.SetActive(true); }, 1},
        {"object hidden", [&] { o.SetActive(false); }, 0},
        {"object shown", [&] { o.SetActive(true); }, 1},
    };
    for (const Case& c : cases) {
        c.between();
        log->clear();
        world.Tick(FRAME);
        EXPECT_EQ(static_cast<int>(Only(*log, "Update").size()), c.updates) << c.what;
    }
}

TEST_F(WorldLifecycleTest, AwakeSeesTheWholeSceneAndInactiveObjectsWaitUntilShown) {
    engine::GameObject* seen = nullptr;
    world.RegisterScene("Scene", [&](engine::World& w) {
        // onAwake is set after AddProbe has returned. That works only because components made by a
        // scene builder wake after the whole builder has run, which is also why First can find
        // Later, created after it.
        AddProbe(w.CreateObject("First")).onAwake = [&](Probe& p) { seen = p.world().Find("Later"); };
        w.CreateObject("Later");
        engine::GameObject& hidden = w.CreateObject("Hidden");
        AddProbe(hidden);
        // The probe is already attached when the object is hidden, yet it has not woken, since
        // waking waits for the end of the builder.
        hidden.SetActive(false);
    });
    world.LoadSceneNow("Scene");
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(Only(*log, "Awake"), (Log{"Awake First"}));

    // The second argument lets Find return inactive objects as well. SetActive then runs the
    // postponed Awake at once, without waiting for a frame.
    world.Find("Hidden", true)->SetActive(true);
    EXPECT_EQ(Only(*log, "Awake"), (Log{"Awake First", "Awake Hidden"}));
}

TEST_F(WorldLifecycleTest, ComponentAddedToALiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    engine::GameObject& o = world.CreateObject("Live");
    world.Tick(FRAME);
    // Outside a scene builder there is nothing to wait for: Awake and OnEnable run inside
    // AddComponent, so a callback set on the returned probe would come too late for them.
    AddProbe(o);
    EXPECT_EQ(*log, (Log{"Awake Live", "OnEnable Live"}));
    world.Tick(FRAME);
    EXPECT_EQ(*log, (Log{"Awake Live", "OnEnable Live", "Start Live", "Update Live"}));
}

TEST_F(WorldLifecycleTest, DestroyedObjectIsStillFoundUntilTheEndOfTheFrame) {
    engine::GameObject& parent = world.CreateObject("Doomed");
    engine::GameObject& child = world.CreateObject("DoomedChild", &parent);
    Probe& probe = AddProbe(world.CreateObject("Watcher"));
    // The references are taken while everything is alive. After the Tick the plain C++ references
    // parent and child dangle, and only the Refs can still be asked.
    engine::Ref<engine::GameObject> ref(parent), childRef(child);
    engine::Ref<Probe> componentRef(AddProbe(parent));

    bool foundLater = false;
    // Destroy is called in Update and looked at in LateUpdate of the same frame, where the object
    // and its child must still be found by name and by path.
    probe.onUpdate = [&](Probe& p) { p.world().Destroy(p.world().Find("Doomed")); };
    probe.onLateUpdate = [&](Probe& p) {
        foundLater = p.world().Find("Doomed") != nullptr && p.world().Find("Doomed/DoomedChild") != nullptr;
    };
    world.Tick(FRAME);
    EXPECT_TRUE(foundLater);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(ref.get(), nullptr);
    // Searching inactive objects too shows that the objects are really gone and not merely hidden.
    EXPECT_EQ(world.Find("Doomed", true), nullptr);
    EXPECT_EQ(world.Find("DoomedChild", true), nullptr);
}

TEST_F(WorldLifecycleTest, SceneLoadKeepsPersistentObjectsAndRemovesTheRest) {
    world.RegisterScene("One", [](engine::World& w) {
        engine::GameObject& keeper = w.CreateObject("Keeper");
        w.CreateObject("KeeperChild", &keeper);
        // Only the root is marked; its child stays because it belongs to the kept object.
        w.DontDestroyOnLoad(keeper);
        w.CreateObject("OnlyInOne");
    });
    world.RegisterScene("Two", [](engine::World& w) { w.CreateObject("OnlyInTwo"); });
    world.LoadSceneNow("One");
    // Refs instead of pointers, because OnlyInOne is destroyed by the load and its Ref has to be
    // tested afterwards.
    engine::Ref<engine::GameObject> keeper(world.Find("Keeper")), gone(world.Find("OnlyInOne"));

    world.LoadScene("Two");
    EXPECT_EQ(world.activeScene(), "One");  // not before the end of the frame
    EXPECT_NE(world.Find("OnlyInOne"), nullptr);
    world.Tick(FRAME);

    EXPECT_EQ(world.activeScene(), "Two");
    EXPECT_TRUE(keeper);
    EXPECT_NE(world.Find("Keeper/KeeperChild"), nullptr);
    EXPECT_FALSE(gone);
    EXPECT_EQ(world.Find("OnlyInOne", true), nullptr);
    EXPECT_NE(world.Find("OnlyInTwo"), nullptr);
}

TEST_F(WorldLifecycleTest, SceneLoadedHandlersRunAfterEveryLoadIncludingTheFirst) {
    Log loads;
    std::string builtBeforeHandler;
    world.RegisterScene("Menu", [](engine::World& w) { w.CreateObject("MenuObject"); });
    world.RegisterScene("Shop", [](engine::World& w) { w.CreateObject("ShopObject"); });
    // The name is joined with "Object" to find what each builder creates, so builtBeforeHandler
    // grows only when the scene's object exists by the time the handler runs.
    world.AddSceneLoadedHandler([&](const std::string& name) {
        loads.push_back(name);
        // The scene is complete when its handlers run.
        if (world.Find(name + "Object")) builtBeforeHandler += name;
    });
    world.LoadSceneNow("Menu");
    world.LoadScene("Shop");
    world.Tick(FRAME);
    world.LoadScene("Menu");
    world.Tick(FRAME);
    EXPECT_EQ(loads, (Log{"Menu", "Shop", "Menu"}));
    EXPECT_EQ(builtBeforeHandler, "MenuShopMenu");
}

TEST_F(WorldLifecycleTest, RemovedHandlerIsNotCalledAndUnknownSceneChangesNothing) {
    int calls = 0;
    world.RegisterScene("Menu", [](engine::World&) {});
    const int id = world.AddSceneLoadedHandler([&](const std::string&) { ++calls; });
    world.LoadSceneNow("Menu");
    world.RemoveSceneLoadedHandler(id);
    // Loading the active scene again is a full load and would call the handler a second time, had
    // it not been removed.
    world.LoadScene("Menu");
    world.Tick(FRAME);
    EXPECT_EQ(calls, 1);

    // An unknown name is turned down at the request itself: nothing is left pending, and the next
    // frame keeps the current scene.
    world.LoadScene("NoSuchScene");
    EXPECT_FALSE(world.sceneLoadPending());
    world.Tick(FRAME);
    EXPECT_EQ(world.activeScene(), "Menu");
}

TEST_F(WorldLifecycleTest, ScreenChangedHandlersRunOnceBeforeTheFrameThatSeesANewScreen) {
    // One fixed step a frame. What the frame's fixed steps see: the handler must have run before them.
    struct StepProbe : engine::Component {
        // Both pointers are set in the builder, before any Tick can reach FixedUpdate. They point
        // to locals of the test, so no frame may run after its body ends.
        int* handled = nullptr;
        std::vector<int>* seen = nullptr;
        void FixedUpdate() override { seen->push_back(*handled); }
    };
    int handled = 0;
    std::vector<int> seen;
    world.RegisterScene("Play", [&](engine::World& w) {
        auto& probe = w.CreateObject("Steps").AddComponent<StepProbe>();
        probe.handled = &handled;
        probe.seen = &seen;
    });
    world.LoadSceneNow("Play");
    const int id = world.AddScreenChangedHandler([&] { ++handled; });
    // A frame of exactly one fixed delta runs one step, so seen gets one entry a frame and seen[1]
    // belongs to the first frame after the resize.
    world.Tick(world.time.fixedDeltaTime);
    EXPECT_EQ(handled, 0) << "the screen it started with is no change";

    // Width and height change between two frames and count as a single change, because the handler
    // is called from the Tick and not from the assignments.
    world.screen.width = 1920;
    world.screen.height = 1080;
    world.Tick(world.time.fixedDeltaTime);
    world.Tick(world.time.fixedDeltaTime);
    EXPECT_EQ(handled, 1) << "once per change, not per frame";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], 1) << "the frame's steps already see the refitted world";

    // The size stays the same here; a new safe area alone is a change of screen.
    world.screen.safeAreaOverride = {40, 0, 1840, 1080};  // a notch comes into view
    world.Tick(world.time.fixedDeltaTime);
    EXPECT_EQ(handled, 2);

    world.RemoveScreenChangedHandler(id);
    // Another real change, so the count would go to 3 if the removed handler were still called.
    world.screen.width = 1080;
    world.Tick(world.time.fixedDeltaTime);
    EXPECT_EQ(handled, 2);
}

TEST_F(WorldLifecycleTest, LoadingASceneNowFromInsideAFrameWaitsForTheEndOfTheFrame) {
    world.RegisterScene("One", [&](engine::World& w) {
        // A updates before B, so a load carried out on the spot would destroy B before its turn.
        AddProbe(w.CreateObject("A")).onUpdate = [](Probe& p) { p.world().LoadSceneNow("Two"); };
        AddProbe(w.CreateObject("B"));
    });
    world.RegisterScene("Two", [](engine::World& w) { w.CreateObject("InTwo"); });
    world.LoadSceneNow("One");
    // Clears the hooks logged while the scene was built, leaving those of the one frame under
    // test.
    log->clear();
    world.Tick(FRAME);
    // B's update still ran on a whole scene; the switch happened at the end of the frame.
    EXPECT_EQ(Only(*log, "Update"), (Log{"Update A", "Update B"}));
    EXPECT_EQ(world.activeScene(), "Two");
    EXPECT_NE(world.Find("InTwo"), nullptr);
}

TEST_F(WorldLifecycleTest, InstantiateNamesTheCopyAfterTheResourceWithClone) {
    world.RegisterPrefab("Balls/ParticleEffects/BALL_3", [&](engine::World& w) -> engine::GameObject& {
        // The builder's own name for the root is replaced by the last part of the resource path
        // plus "(Clone)".
        engine::GameObject& root = w.CreateObject("Anything");
        w.CreateObject("Spark", &root);
        // The callback is set after AddProbe returns, so Awake has to wait until the builder is
        // done and the copy has its final name.
        AddProbe(root).onAwake = [&](Probe& p) { log->push_back("awake as " + p.gameObject().name); };
        return root;
    });
    engine::GameObject& parent = world.CreateObject("Ball");
    engine::GameObject* copy = world.Instantiate("Balls/ParticleEffects/BALL_3", &parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "BALL_3(Clone)");
    EXPECT_EQ(copy->transform.parent(), &parent.transform);
    EXPECT_NE(world.Find("Ball/BALL_3(Clone)/Spark"), nullptr);
    EXPECT_EQ(Only(*log, "awake as"), (Log{"awake as BALL_3(Clone)"}));  // named before it wakes

    // An unregistered path gives null, so callers have to check the result before using the copy.
    EXPECT_EQ(world.Instantiate("Balls/ParticleEffects/BALL_99"), nullptr);
}

}  // namespace
}  // namespace enginetest
