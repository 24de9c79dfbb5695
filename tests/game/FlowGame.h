// The real game booted by the test harness for the flow tests, with a fake time server, and the
// few lookups the flow tests share. A press here also runs the frame that acts on it.
#pragma once
#include <string>

#include "tests/game/FakeTimeServer.h"
#include "tests/support/GameHarness.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

// Built before the harness, which boots the game with it.
struct WithTimeServer {
    FakeTimeServer timeServer;
};

class FlowGame : public WithTimeServer, public GameHarness {
public:
    FlowGame() : GameHarness(WithClock(timeServer)) {}

    // Clicks the button on the active object `name` and runs one frame.
    bool Press(const std::string& name) {
        const bool pressed = GameHarness::Press(name);
        Frames(1);
        return pressed;
    }

    // The text of the label on `name`; empty when there is none.
    std::string TextOf(const std::string& name) const {
        engine::GameObject* o = Find(name);
        auto* label = o ? o->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : std::string();
    }
    bool Shown(const std::string& name) const {
        engine::GameObject* o = Find(name);
        return o && o->activeInHierarchy();
    }
    static Options WithClock(FakeTimeServer& server) {
        Options options;
        options.http = &server;
        return options;
    }

    int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : analytics().events) n += e.name == name;
        return n;
    }
};
