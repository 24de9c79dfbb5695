// The look of a main-menu timed-reward button, and what its two managers share: the countdown
// text and the test that the menu still shows. As a component on the button it turns the spinner
// while the loading picture is up, and lets the "Glow" child breathe while the reward can be taken.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class TimedButton : public engine::Component {
public:
    float spinnerSpeed = 240;  // degrees per second of the loading spinner
    float glowPeriod = 1.6f;   // seconds of one breath of the glow

    void Update() override;

    // "07:05:59": the hours, minutes and seconds left, two digits each (hours may need more).
    static std::string TimeLeftText(int64_t ticksLeft);
    // A reward taken at tick stamp `last` (0: never) can be taken again at `now` after `wait`.
    static bool WaitOver(int64_t last, int64_t now, int64_t wait) { return last == 0 || now >= last + wait; }
    // The main menu exists and is shown: a refresh that waits for the clock stops otherwise.
    static bool MenuShown();
    static void SetShown(engine::GameObject* object, bool shown);
    static void SetInteractable(engine::Button* button, bool interactable);

private:
    float phase = 0;
};

}  // namespace game
