/*
 * Moves a scale or an alpha over time, as coroutines. ButtonAnimation runs its own loop in fixed
 * steps, while the other three wrap their target in a Channel and hand it to Phases, which runs
 * once a frame. The Channel hides what is animated, so the timing, the ending and the sound and
 * callback rules are kept in one place.
 */
#include "game/ui/Animations.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "game/ui/RectangleShape.h"

namespace game {

namespace {

constexpr float PRESS_SECONDS = 0.1f;

// What one phase animation drives: read and write the animated value, and whether the target
// still exists and is shown.
struct Channel {
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<engine::GameObject*()> target;
};

// Phases asks this before each write, so hiding the object ends the animation for good, with the
// value left where it was.
bool Alive(const Channel& ch) {
    engine::GameObject* o = ch.target();
    return o && o->activeInHierarchy() && !o->destroyPending();
}

// Phases alternate between the end value and the start value; `count` out-and-back pairs, or
// forever when `forever` is set.
engine::Routine Phases(Channel ch, float startValue, float endValue, float time, int count, bool forever,
                       Animations::Action callback, Animations::Action sound) {
    if (!ch.target()) co_return;
    float target = endValue;
    // A count of 3 runs c from 0 to 5, six phases. A count of 0 runs none and goes straight to the
    // callback.
    for (int c = 0; forever || c <= 2 * count - 1; ++c) {
        // Each phase starts from the value as it is now, so the first one sets out from the
        // current value even when that differs from startValue.
        const float from = ch.get();
        float t = 0;
        while (t < 1) {
            engine::GameObject* o = ch.target();
            if (!Alive(ch)) co_return;
            // A time of zero or less completes the phase in one frame instead of dividing by zero.
            t += time > 0 ? o->world().time.deltaTime / time : 1.0f;
            ch.set(from + (target - from) * std::min(t, 1.0f));
            co_await engine::WaitForNextFrame();
        }
        // The target just reached tells the direction. If startValue equals endValue, no phase
        // counts as a peak and the sound stays silent.
        const bool peaked = target != startValue;
        target = peaked ? startValue : endValue;
        if (peaked && sound) sound();
    }
    if (callback) callback();
}

void SetUniformScale(engine::GameObject* o, float s) {
    const float z = o->transform.localScale.z;
    // A z scale of 0 is kept at 0.
    o->transform.localScale = {s, s, z == 0 ? 0 : s};
}

}  // namespace

// Starts from the current scale, so a press cut short by a release carries on without a jump. A
// fixed step of 0.02 s adds 0.2 to t. Unlike Phases, it keeps going while the object is inactive.
engine::Routine Animations::ButtonAnimation(engine::Ref<engine::GameObject> obj, float endScale) {
    if (!obj) co_return;
    const engine::Vec3 start = obj->transform.localScale;
    const engine::Vec3 end{endScale, endScale, endScale};
    float t = 0;
    while (t < 1) {
        engine::GameObject* o = obj.get();
        if (!o) co_return;
        t += o->world().time.fixedDeltaTime / PRESS_SECONDS;
        o->transform.localScale = engine::Vec3::Lerp(start, end, std::min(t, 1.0f));
        co_await engine::WaitForFixedUpdate();
    }
}

engine::Routine Animations::GrowAndShrink(engine::Ref<engine::GameObject> obj, float startScale, float endScale,
                                          float time, int count, Action callback, Action sound) {
    Channel ch{[obj] { return obj ? obj->transform.localScale.x : 0.0f; },
               [obj](float s) { if (obj) SetUniformScale(obj.get(), s); },
               [obj] { return obj.get(); }};
    co_await Phases(std::move(ch), startScale, endScale, time, count, false, std::move(callback), std::move(sound));
}

engine::Routine Animations::Pulse(engine::Ref<engine::Graphic> obj, float startAlpha, float endAlpha, float time,
                                  int count, Action callback, Action sound) {
    Channel ch{[obj] { return obj ? obj->color.a : 0.0f; },
               [obj](float a) { if (obj) obj->color.a = a; },
               [obj]() -> engine::GameObject* { return obj ? &obj->gameObject() : nullptr; }};
    // With -1 the loop has no end, so the callback never runs.
    co_await Phases(std::move(ch), startAlpha, endAlpha, time, count, count == -1, std::move(callback),
                    std::move(sound));
}

// An alpha of 0.5 reads back as 128/255, about 0.502. The start is read from the fill alone, and
// the outline takes the same alpha from the first write on.
engine::Routine Animations::PulseRect(engine::Ref<RectangleShape> obj, float startAlpha, float endAlpha, float time,
                                      int count, Action callback) {
    // The shape keeps its alpha as a byte, so the start value is read back the same way.
    Channel ch{[obj] { return obj ? std::round(obj->fillColor.a * 255.0f) / 255.0f : 0.0f; },
               [obj](float a) {
                   if (!obj) return;
                   obj->fillColor.a = a;
                   obj->outlineColor.a = a;
                   obj->Redraw();
               },
               [obj]() -> engine::GameObject* { return obj ? &obj->gameObject() : nullptr; }};
    co_await Phases(std::move(ch), startAlpha, endAlpha, time, count, count == -1, std::move(callback), nullptr);
}

}  // namespace game
