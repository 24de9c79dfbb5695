// The interface's small writes: each reaches the object, label or button it is given, and a
// target that is missing (never bound, destroyed since, or an object without a label) is passed
// over without a crash.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/Ui.h"

namespace {

using game::Ui;

// Sets up one object with a label, one with nothing on it and one with a button, then sends writes
// through the pointer and the Ref forms of each Ui call. Where a target exists the result is read
// back from the component. Where it is null or destroyed there is nothing to read, and the test
// passes by getting through the call.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        labelled.AddComponent<engine::Text>().text = "before";
        button = &pressable.AddComponent<engine::Button>();
    }

    // Must stay declared before the references below, which are initialised from it in this order.
    engine::World world;
    engine::GameObject& labelled = world.CreateObject("Label");
    engine::GameObject& bare = world.CreateObject("Bare");
    engine::GameObject& pressable = world.CreateObject("Button");
    engine::Button* button = nullptr;
};

TEST_F(UiTest, ShowsAndHidesTheObjectByPointerOrReference) {
    Ui::SetShown(&labelled, false);
    EXPECT_FALSE(labelled.activeSelf());
    Ui::SetShown(engine::Ref<engine::GameObject>(labelled), true);
    EXPECT_TRUE(labelled.activeSelf());
    // The cast gives the null a type, so the pointer form is the one called.
    Ui::SetShown(static_cast<engine::GameObject*>(nullptr), false);
    Ui::SetShown(engine::Ref<engine::GameObject>(), false);
}

TEST_F(UiTest, SetsTheTextOfALabelOrOfTheLabelOnAnObject) {
    engine::Text* label = labelled.GetComponent<engine::Text>();
    // Each write uses a new text, so a call that did nothing would leave the previous one and be
    // noticed.
    Ui::SetText(label, "label");
    EXPECT_EQ(label->text, "label");
    Ui::SetText(engine::Ref<engine::Text>(label), "ref");
    EXPECT_EQ(label->text, "ref");
    Ui::SetText(&labelled, "object");
    EXPECT_EQ(label->text, "object");
    Ui::SetText(engine::Ref<engine::GameObject>(labelled), "object ref");
    EXPECT_EQ(label->text, "object ref");
    Ui::SetText(&bare, "nothing to write on");
    EXPECT_EQ(bare.GetComponent<engine::Text>(), nullptr) << "no label is made for it";
}

TEST_F(UiTest, TurnsAButtonOnAndOff) {
    Ui::SetInteractable(button, false);
    EXPECT_FALSE(button->interactable);
    Ui::SetInteractable(engine::Ref<engine::Button>(button), true);
    EXPECT_TRUE(button->interactable);
    Ui::SetInteractable(static_cast<engine::Button*>(nullptr), true);
}

TEST_F(UiTest, TargetsDestroyedSinceTheyWereBoundArePassedOver) {
    // Bound while the targets are still alive; the raw button pointer must not be used once its
    // object is destroyed.
    const engine::Ref<engine::GameObject> object(labelled);
    const engine::Ref<engine::Text> label(labelled.GetComponent<engine::Text>());
    const engine::Ref<engine::Button> pressed(button);
    world.Destroy(&labelled);
    world.Destroy(&pressable);
    // The tick lets the world carry out the destruction before the Refs are asked.
    world.Tick(0.02);
    // Proves that the Refs are empty, so the calls below really meet a missing target.
    ASSERT_FALSE(object);
    ASSERT_FALSE(label);
    ASSERT_FALSE(pressed);
    Ui::SetShown(object, true);
    Ui::SetText(object, "gone");
    Ui::SetText(label, "gone");
    Ui::SetInteractable(pressed, true);
}

}  // namespace
