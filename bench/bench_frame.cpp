// The cost of one frame of the world (World::Tick, headless, nothing drawn) with a scene the
// size of a busy game screen: objects with an Update, sprites, and a canvas of UI elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/d2/Camera.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Turns and drifts its object every frame, like the game's animated decorations.
class Spinner : public engine::Component {
public:
    float speed = 90;
    void Update() override {
        transform().localRotation += speed * world().time.deltaTime;
        transform().localPosition.x = std::sin(static_cast<float>(world().time.time)) * 0.1f;
    }
};

// Pulses its image from a routine that waits a frame at a time, like the game's countdown rings.
class Pulser : public engine::Component {
public:
    void Start() override { StartCoroutine(Pulse(GetComponent<engine::Image>())); }
    static engine::Routine Pulse(engine::Image* image) {
        for (;;) {
            image->fillAmount = 0.5f + 0.5f * std::sin(static_cast<float>(image->world().time.time));
            co_await engine::WaitForNextFrame{};
        }
    }
};

// `count` objects: 60% plain objects with an Update (half of them children of another), 30%
// sprites, 10% UI under one canvas (images, labels, buttons, some pulsing from a routine).
void BuildScene(engine::World& w, int count) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "dot";
    sprite->width = sprite->height = 8;
    sprite->pixels.assign(8 * 8 * 4, 255);

    engine::GameObject& camera = w.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    engine::GameObject& canvas = w.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();

    const int plain = count * 6 / 10, sprites = count * 3 / 10, ui = count - plain - sprites;
    engine::GameObject* parent = nullptr;
    for (int i = 0; i < plain; ++i) {
        engine::GameObject& o = w.CreateObject("Mover" + std::to_string(i), i % 2 ? parent : nullptr);
        o.AddComponent<Spinner>().speed = 10.0f + i % 50;
        if (i % 2 == 0) parent = &o;
    }
    for (int i = 0; i < sprites; ++i) {
        engine::GameObject& o = w.CreateObject("Sprite" + std::to_string(i));
        o.transform.localPosition = {static_cast<float>(i % 20) * 0.2f - 2, static_cast<float>(i / 20) * 0.2f - 4};
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = sprite;
        r.sortingOrder = i % 5;
    }
    for (int i = 0; i < ui; ++i) {
        engine::GameObject& o = w.CreateObject("Ui" + std::to_string(i), &canvas);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.anchoredPosition = {static_cast<float>(i % 8) * 120 - 420, static_cast<float>(i / 8) * 120 - 800};
        rt.sizeDelta = {100, 100};
        switch (i % 4) {
            case 0: o.AddComponent<engine::Text>().text = "Label " + std::to_string(i); break;
            case 1:
                o.AddComponent<engine::Image>();
                o.AddComponent<engine::Button>().AddListener([] {});
                break;
            case 2:
                o.AddComponent<engine::Image>();
                o.AddComponent<Pulser>();
                break;
            default: o.AddComponent<engine::Image>().sprite = sprite; break;
        }
    }
}

void BM_Frame(benchmark::State& state) {
    engine::World world;
    world.RegisterScene("Bench", [&](engine::World& w) { BuildScene(w, static_cast<int>(state.range(0))); });
    world.LoadSceneNow("Bench");
    world.Tick(1.0 / 60);  // Start hooks and the first layout out of the way
    // A finger held on the screen, so the UI's pointer path runs every frame as in play.
    world.input.touchCount = 1;
    world.input.firstTouch.position = {540, 960};
    world.input.firstTouch.phase = engine::TouchPhase::Stationary;
    for (auto _ : state) world.Tick(1.0 / 60);
    state.counters["objects"] = static_cast<double>(world.objectCount());
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(1000)->Arg(250)->Arg(4000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
