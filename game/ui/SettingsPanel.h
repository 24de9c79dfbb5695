// The settings panel over the main menu: one row per switch (sound effects, music, notifications,
// reduced motion, and full screen where the window can have it), each a pill whose knob slides
// across and lights when on, then the way to the records and back. The switches themselves are the
// button handlers'; this shows what each is now. On "SettingsCanvas".
#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/core/ObjectNames.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class SettingsPanel : public engine::Component {
public:
    static constexpr const char* CANVAS = names::SettingsCanvas;
    // The switches' objects, in the panel's order; each holds a "Track" and its "Knob".
    static constexpr const char* SWITCHES[] = {names::SoundEffectsSwitch, names::MusicSwitch, names::NotificationsSwitch,
                                               names::ReducedMotionSwitch, names::FullScreenSwitch};
    static constexpr float KNOB_TRAVEL = 45;    // canvas units either side of the pill's middle
    static constexpr float SLIDE_TIME = 0.12f;  // seconds for the knob to cross

    // Every switch shows what is on now; the full-screen row shows only where it can work, and the
    // reduced-motion switch is locked (with a note) while the settings file decides.
    void Refresh();
    // Whether the switch named shows on (its knob's side), for the screen's readers and tests.
    bool ShowsOn(const char* switchName) const;

    void Update() override;

private:
    struct Switch {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> track;
        engine::Ref<engine::RectTransform> knob;
        bool on = false;
    };
    void Bind();
    void Show(Switch& s, bool on, bool enabled);

    std::array<Switch, 5> switches;
    bool bound = false;
};

}  // namespace game
