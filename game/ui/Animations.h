// Small reusable animations of the interface, as routines for the caller to start on its own
// component: the button press, grow-and-shrink, and the alpha pulse of a graphic or of a shape.
// Each ends by itself when its target object is gone.
#pragma once
#include <functional>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace game {

class RectangleShape;

class Animations {
public:
    Animations() = delete;
    using Action = std::function<void()>;

    // The uniform scale of `obj` eases to `endScale` over 0.1 s, in fixed steps.
    static engine::Routine ButtonAnimation(engine::Ref<engine::GameObject> obj, float endScale);

    // The scale goes to `endScale` and back to `startScale`, `time` seconds each way, `count` times;
    // `sound` at every peak, `callback` after the last phase. Ends without the callback as soon as
    // the object is gone or inactive.
    static engine::Routine GrowAndShrink(engine::Ref<engine::GameObject> obj, float startScale, float endScale,
                                         float time, int count, Action callback, Action sound);

    // The same rhythm on the colour alpha of a graphic; `count` -1 pulses until the graphic goes.
    static engine::Routine Pulse(engine::Ref<engine::Graphic> obj, float startAlpha, float endAlpha, float time,
                                 int count, Action callback, Action sound);

    // The same on the fill and outline alpha of a UI shape, without a sound.
    static engine::Routine PulseRect(engine::Ref<RectangleShape> obj, float startAlpha, float endAlpha, float time,
                                     int count, Action callback);
};

}  // namespace game
