// The look of a main-menu timed-reward button, and what its two managers share: the countdown
// text and the test that the menu still shows. As a component on the button it turns the spinner
// while the loading picture is up, and lets the "Glow" child breathe while the reward can be taken.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace game {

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
    // The main menu exists and is shown: a refresh that waits for the clock stops otherwise.
    static bool MenuShown();

private:
    float phase = 0;
};

}  // namespace game
