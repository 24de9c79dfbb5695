/*
 * Shows the present state of five settings on pill switches without changing the settings. Refresh
 * reads each state from where it is kept and passes it to Show, which stores it and sets the
 * button and track at once. Update then slides the knobs towards the stored states over the
 * following frames. It does not look for changed settings, so a change shows only after another
 * Refresh.
 */
#include "game/ui/SettingsPanel.h"

#include <algorithm>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLookup.h"
#include "game/rewards/NotificationManager.h"
#include "game/ui/PlayFeedback.h"
#include "game/ui/SoundManager.h"

namespace game {

namespace {

constexpr engine::Color ON = engine::Color::Hex(0x27E8F5);    // the walls' cyan: lit
constexpr engine::Color OFF = engine::Color(1, 1, 1, 0.12f);  // the secondary buttons' glass

}  // namespace

void SettingsPanel::Bind() {
    if (bound) return;
    // Set before the search, so a switch not found the first time is not looked for again; its
    // empty references are skipped later.
    bound = true;
    for (size_t i = 0; i < switches.size(); ++i) {
        engine::GameObject* object = world().Find(SWITCHES[i], true);
        switches[i].button = object ? object->GetComponent<engine::Button>() : nullptr;
        switches[i].track = lookup::ChildComponent<engine::Image>(object, "Track");
        switches[i].knob = lookup::ChildComponent<engine::RectTransform>(object, "Track/Knob");
    }
}

void SettingsPanel::Refresh() {
    Bind();
    const GameManager* gm = GameManager::Instance.get();
    const SoundManager* sound = gm ? gm->soundManager : nullptr;
    const auto* feedback = gm ? gm->GetComponent<PlayFeedback>() : nullptr;
    const engine::Screen& screen = world().screen;
    // The indices follow the order of SWITCHES. With no sound manager both sound switches read on,
    // while the next two read off without their components.
    Show(switches[0], !sound || sound->effectsOn, true);
    Show(switches[1], !sound || sound->musicOn, true);
    Show(switches[2], gm && gm->notificationManager && gm->notificationManager->notificationsOn, true);
    const bool fixed = PlayFeedback::ReducedMotionFixed();
    Show(switches[3], feedback && feedback->reducedMotion, !fixed);
    if (engine::GameObject* note = world().Find(names::ReducedMotionNote, true)) note->SetActive(fixed);
    Show(switches[4], screen.fullScreen, screen.canFullScreen);
    if (engine::GameObject* row = world().Find(names::FullScreenRow, true)) row->SetActive(screen.canFullScreen);
}

void SettingsPanel::Show(Switch& s, bool on, bool enabled) {
    s.on = on;
    if (engine::Button* button = s.button.get()) button->interactable = enabled;
    // A locked switch shows its state faintly: it can be read, not pressed.
    if (engine::Image* track = s.track.get()) track->color = (on ? ON : OFF).WithAlpha((on ? 1.0f : 0.12f) * (enabled ? 1 : 0.45f));
}

bool SettingsPanel::ShowsOn(const char* switchName) const {
    for (size_t i = 0; i < switches.size(); ++i)
        if (std::strcmp(SWITCHES[i], switchName) == 0) return switches[i].on;
    return false;
}

// The knobs slide to their side in real seconds: the panel answers while play is paused too.
void SettingsPanel::Update() {
    // Crossing 2 * 45 = 90 units in 0.12 seconds is 750 units a second, so a frame of 0.016
    // seconds moves a knob 12 units.
    const float step = 2 * KNOB_TRAVEL / SLIDE_TIME * world().time.unscaledDeltaTime;
    for (Switch& s : switches) {
        engine::RectTransform* knob = s.knob.get();
        if (!knob) continue;
        const float target = s.on ? KNOB_TRAVEL : -KNOB_TRAVEL;
        float& x = knob->anchoredPosition.x;
        // The clamp keeps a long frame from carrying the knob past its side, and leaves one
        // already there in place.
        x = x < target ? std::min(target, x + step) : std::max(target, x - step);
    }
}

}  // namespace game
