/*
 * Play sets the text and restarts the clock, Update advances it, and Apply turns the elapsed time
 * into scale and opacity through two pure functions. The clock resting at SHOW_TIME means idle, so
 * nothing runs until Play is called.
 */
#include "game/ui/LevelUpBanner.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayFeedback.h"

namespace game {

void LevelUpBanner::Awake() {
    if (auto* label = GetComponent<engine::Text>()) label->SetEnabled(false);
}

void LevelUpBanner::Play(int level) {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    label->text = "LEVEL " + std::to_string(level);
    label->SetEnabled(true);
    motion = !PlayFeedback::ReducedMotion();
    elapsed = 0;
    // Applied at once, so the label doesn't appear with the scale and opacity left by the last
    // show.
    Apply();
}

float LevelUpBanner::ScaleAt(float t, bool motion) {
    if (!motion) return 1;
    const float k = std::clamp(t / GROW_TIME, 0.0f, 1.0f);
    // Cubic ease-out: at 0.125 s, k is 0.5, eased is 0.875 and the scale is about 0.94.
    const float eased = 1 - (1 - k) * (1 - k) * (1 - k);  // fast, then settling
    return START_SCALE + (1 - START_SCALE) * eased;
}

float LevelUpBanner::AlphaAt(float t) {
    // Fully there while the screen is darkest, then gone with the fade.
    const float hold = SHOW_TIME * 0.35f;
    if (t <= hold) return 1;
    // The hold lasts 0.35 s; at 0.675 s half of the remaining 0.65 s is gone, giving 0.5.
    return std::clamp(1 - (t - hold) / (SHOW_TIME - hold), 0.0f, 1.0f);
}

void LevelUpBanner::Update() {
    if (elapsed >= SHOW_TIME) return;
    // Game seconds, like the fade it plays over: a pause holds both.
    elapsed += world().time.deltaTime;
    Apply();
}

void LevelUpBanner::Apply() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    // The step that reaches the end still gets here, hiding the label and restoring its scale
    // before Update goes idle.
    if (elapsed >= SHOW_TIME) {
        label->SetEnabled(false);
        transform().localScale = {1, 1, 1};
        return;
    }
    const float s = ScaleAt(elapsed, motion);
    transform().localScale = {s, s, 1};
    label->color.a = AlphaAt(elapsed);
}

}  // namespace game
