// Starts the game's visible waits: the 3, 2, 1 before play goes on, and the offers with a deadline
// whose picture pulses while a ring empties or a number counts down. Each start returns its Task.
#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class Task;

class PulseManager : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> countdownCanvas;  // "CountdownCanvas", the layer of the numbers

    // Binds the countdown layer and the shared label when they are not held, and hides the layer.
    void Init();

    // Counts `duration` down one game second at a time on `label` (none: the shared label), then
    // runs `action`.
    std::shared_ptr<Task> Countdown(int duration, engine::Ref<engine::Text> label, Action action);
    // An offer: `pulseImage` pulses while `countdownImage` empties over `duration` seconds.
    std::shared_ptr<Task> Pulse(engine::Ref<engine::Image> pulseImage, engine::Ref<engine::Image> countdownImage,
                                int duration, Action action);
    // An offer with a number counting down on `label` instead of an emptying picture.
    std::shared_ptr<Task> Pulse(engine::Ref<engine::Image> image, engine::Ref<engine::Text> label, int duration,
                                Action action);

    void HideCountdownCanvas();

    // The 3, 2, 1 before play goes on (the pause, the revive, the tutorial's end): counts `duration`
    // on the shared label of `pulse`, then calls `then` on `target` if it still exists. Without a
    // pulse manager (a controller built in part) the call comes at once.
    template <class T>
    static void CountdownThen(PulseManager* pulse, int duration, T& target, void (T::*then)()) {
        const engine::Ref<T> self(target);
        Action action = [self, then] {
            if (T* t = self.get()) (t->*then)();
        };
        if (pulse)
            pulse->Countdown(duration, nullptr, std::move(action));
        else
            action();
    }

private:
    engine::Routine NumericCountdown(std::shared_ptr<Task> task, engine::Ref<engine::Text> label, int duration,
                                     Action action);
    engine::Routine EmptyingCountdown(std::shared_ptr<Task> task, engine::Ref<engine::Image> countdownImage,
                                      int duration, Action action);
    engine::Routine PulseImage(engine::Ref<engine::Image> image, int duration);
    void Finish();
};

}  // namespace game
