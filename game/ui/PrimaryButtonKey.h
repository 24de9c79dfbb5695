// The key that presses a screen's main button (Enter, or a gamepad's A) does what a tap on that
// button does: Resume on the pause screen, the revive and watcher offers, the daily bonus's
// double reward, the wheel's Spin, Replay on the game-over screen, Play on the menu. While the
// settings panel or the records screen is open it presses nothing under them. A component of the
// central object.
#pragma once
#include <span>

#include "engine/Component.h"
#include "game/core/ObjectNames.h"

namespace engine {
class World;
}

namespace game {

class PrimaryButtonKey : public engine::Component {
public:
    // The main buttons, the first one that can be pressed now wins.
    static constexpr const char* BUTTONS[] = {names::ResumeButton, names::ExtraLifeButton, names::ExtraLifeButtonAd,
                                              names::WatcherButton, names::DoubleReward, names::SpinButton,
                                              names::ReplayButton, names::PlayButton};

    void Update() override;

    // Clicks the first of `names` that a player could press now (shown and interactable), as a tap
    // would; false when none could be.
    static bool PressFirst(engine::World& world, std::span<const char* const> names);
};

}  // namespace game
