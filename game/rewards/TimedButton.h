// The look of a main-menu timed-reward button, and what its two managers share: the countdown
// text and the test that the menu still shows. As a component on the button it turns the spinner
// while the loading picture is up, and lets the "Glow" child breathe while the reward can be taken.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PlayerPrefsManager;

class TimedButton : public engine::Component {
public:
    float spinnerSpeed = 240;  // degrees per second of the loading spinner
    float glowPeriod = 1.6f;   // seconds of one breath of the glow

    void Update() override;

    // "07:05:59": the hours, minutes and seconds left, two digits each (hours may need more).
    static std::string TimeLeftText(int64_t ticksLeft);
    // The ticks left until a reward taken at tick stamp `last` (0: never) can be taken again at
    // `now`, `wait` after it was taken. A stamp later than now (written under a clock that ran
    // ahead, or read under one that runs behind) counts as taken now: no wait is ever longer
    // than its own period.
    static int64_t TicksLeft(int64_t last, int64_t now, int64_t wait) {
        if (last == 0) return 0;
        const int64_t since = last > now ? 0 : now - last;
        return since >= wait ? 0 : wait - since;
    }
    static bool WaitOver(int64_t last, int64_t now, int64_t wait) { return TicksLeft(last, now, wait) == 0; }
    // The store's getter of a reward's tick stamp (the daily bonus's, the wheel's).
    using Stamp = int64_t (PlayerPrefsManager::*)();
    // The stamp as stored now; 0 (never taken) without a store.
    static int64_t LastTaken(Stamp stamp);
    // The reward's wait since its stamp has passed by the trusted clock; false without a clock
    // or a store.
    static bool WaitOverNow(Stamp stamp, int64_t wait);
    // The main menu exists and is shown: a refresh that waits for the clock stops otherwise.
    static bool MenuShown();

    // The parts of a main-menu timed button that its countdown shows and hides.
    struct MenuParts {
        engine::Ref<engine::GameObject> button;        // the button's object, with its Button
        engine::Ref<engine::GameObject> lockedImage;   // up, with the time left, while the wait runs
        engine::Ref<engine::Text> timeLeft;            // the time left, under the locked image
        engine::Ref<engine::GameObject> loadingImage;  // up until the trusted clock is ready
    };
    // A button's way from loading to pressable, shared by the daily bonus and the wheel: it waits
    // for the trusted clock (and ends if the menu goes away meanwhile), then, while `wait` since
    // the stored `stamp` has not passed, shows the time left and takes no press, once a second of real
    // time; then the button takes presses and `ready(last, now)` runs. It ends at once when the
    // button or its label is gone or the label is hidden. Start it on the manager that owns the
    // button, so that it stops with it.
    using Ready = std::function<void(int64_t last, int64_t now)>;
    static engine::Routine Countdown(MenuParts parts, Stamp stamp, int64_t wait, Ready ready);

private:
    float phase = 0;
};

}  // namespace game
