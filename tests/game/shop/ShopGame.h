// The real game booted headless for the shop tests, with the lookups they share: the player's
// diamonds set through the store's own setter, scenes opened by their menu buttons, and what a
// shop card shows.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "tests/support/GameHarness.h"

// Wraps the game harness with the lookups and actions the shop tests share. Reads go by object
// name through the live world, so they follow the scene that is open, and actions go through the
// game's own setters and buttons. Shown and TextOf accept a missing object, while the colour,
// button and component lookups need it to exist.
class ShopGame : public GameHarness {
public:
    using GameHarness::GameHarness;

    game::GameManager& gm() const { return *game::Controller(); }
    game::PlayerPrefsManager& prefs() const { return *gm().playerPrefsManager; }

    void SetCoins(int coins) { prefs().SetCoins(coins); }
    int Coins() const { return prefs().coins; }

    void OpenShop() { Open("ShopButton", "ShopScene"); }
    void OpenDesignShop() { Open("BackgroundButton", "ShopSceneBackground"); }
    // The shop buttons are pressed from GameScene, so any other scene is first left by its exit
    // button. An ASSERT_ here returns only from Open, and the calling test runs on.
    void Open(const std::string& button, const std::string& scene) {
        if (world().activeScene() != "GameScene") {
            ASSERT_TRUE(Press("ExitButton"));
            Frames(3);
        }
        ASSERT_TRUE(Press(button));
        Frames(3);
        ASSERT_EQ(world().activeScene(), scene);
    }

    // Being active is not enough: a hidden parent hides the object too. A missing object also
    // counts as not shown.
    bool Shown(const std::string& name) const {
        engine::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    // Gives an empty text both for a missing object and for one without a label.
    std::string TextOf(const std::string& name) const {
        engine::GameObject* o = Find(name);
        auto* label = o ? o->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : std::string();
    }
    engine::Color ColorOf(const std::string& name) const { return Find(name)->GetComponent<engine::Image>()->color; }
    bool Interactable(const std::string& name) const {
        auto* button = Find(name)->GetComponent<engine::Button>();
        return button && button->interactable;
    }
    // Returns a reference, so it can only use EXPECT_, as ASSERT_ needs a void function. Callers
    // must name an object of the open scene that has the component.
    template <class T>
    T& Component(const std::string& name) const {
        engine::GameObject* o = Find(name);
        EXPECT_NE(o, nullptr) << name;
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return *c;
    }

    // The floating message now shown, empty when none.
    std::string Message() const {
        engine::GameObject* text = gm().atp ? gm().atp->atpObject.get() : nullptr;
        if (!text || !text->activeInHierarchy()) return {};
        return text->GetComponent<engine::Text>()->text;
    }
    engine::Color MessageColor() const { return gm().atp->atpObject->GetComponent<engine::Text>()->color; }

    // The cast to a reference throws std::bad_cast if the world runs on any other audio backend.
    engine::SimulatedAudio& audio() const { return dynamic_cast<engine::SimulatedAudio&>(world().audio()); }
    // Counts from the last ClearCalls on, so tests either clear first or compare with an earlier
    // count.
    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& call : audio().calls()) n += call.what == "effect" && call.clip == clip;
        return n;
    }
};
