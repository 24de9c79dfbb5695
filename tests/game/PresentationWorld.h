// A plain world with a small central object (the controller with its sound, countdown and message
// managers and the shared sound source) and a canvas holding the countdown layer, for the tests
// of countdowns, sound and animations. Frames are 1/60 s; clips are silent and of a given length.
#pragma once
#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/ServicesScope.h"
#include "game/core/GameManager.h"
#include "game/core/PulseManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/SoundManager.h"
#include "scenes/Scenes.h"

// Builds its whole scene in the constructor, between BeginBuild and EndBuild, and only then runs
// Init on the sound and countdown managers, so a test starts with both ready. Tests move time on
// with Frames or Seconds, reach the parts through the public pointers, and count played effects
// from the simulated audio's call log.
class PresentationWorld {
public:
    PresentationWorld() {
        scenes::RegisterUiResources(world);
        world.BeginBuild();
        central = &world.CreateObject("GameManager");
        central->AddComponent<game::GameManager>();
        sound = &central->AddComponent<game::SoundManager>();
        pulses = &central->AddComponent<game::PulseManager>();
        central->AddComponent<game::AnimatedTextPlayer>();
        source = &central->AddComponent<engine::AudioSource>();
        canvas = &world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        countdownCanvas = &Ui("CountdownCanvas", *canvas);
        countdownLabel = &Ui("Countdown", *countdownCanvas).AddComponent<engine::Text>();
        world.EndBuild();
        // Set before Init, so the manager already has its countdown clip when it starts up.
        sound->countdownSound = Clip("countdown", 1);
        sound->Init();
        pulses->Init();
    }

    // The RectTransform goes on first, so whatever widget the caller adds finds one on its object.
    engine::GameObject& Ui(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& o = world.CreateObject(name, &parent);
        o.AddComponent<engine::RectTransform>();
        return o;
    }
    engine::Image& ImageObject(const std::string& name) { return Ui(name, *canvas).AddComponent<engine::Image>(); }

    // At 100 samples a second, 0.25 s gives 25 zero samples; the cast drops any fraction.
    static engine::AudioClipPtr Clip(const std::string& name, double seconds) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->sampleRate = 100;
        clip->channels = 1;
        clip->samples.assign(static_cast<size_t>(seconds * 100), 0);
        return clip;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame: 3.2 s is 192 frames, 0.01 s is one, 0.005 s none.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // The cast is unchecked, so the world must be running on the simulated backend.
    engine::SimulatedAudio& audio() { return static_cast<engine::SimulatedAudio&>(world.audio()); }
    // Counts over the log as it stands, so compare before and after to isolate one step.
    int Effects(const std::string& clip) {
        int n = 0;
        for (const auto& c : audio().calls()) n += c.what == "effect" && c.clip == clip;
        return n;
    }

    // Declared before the world, so it is in place first and restored only after the world is
    // destroyed.
    ServicesScope services;  // no outside services: nothing leaves the test
    engine::World world;
    // These pointers borrow from the world and are valid no longer than it.
    engine::GameObject* central = nullptr;
    game::SoundManager* sound = nullptr;
    game::PulseManager* pulses = nullptr;
    engine::AudioSource* source = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* countdownCanvas = nullptr;
    engine::Text* countdownLabel = nullptr;
};
