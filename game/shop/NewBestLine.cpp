/*
 * Decides whether the results panel announces a new best, and animates it when it does. Report
 * picks one of three paths: hide, show at once when no old best is given, or arm and wait. An
 * armed line is released by ScoreShown or CountEnded, whichever comes first, and Show disarms it
 * so the pop runs once. Update then shrinks the label to normal size.
 */
#include "game/shop/NewBestLine.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayFeedback.h"

namespace game {

void NewBestLine::Report(engine::World& world, bool newBest, int total, int oldBest) {
    NewBestLine* line = world.FindObjectOfType<NewBestLine>(true);
    if (!line) return;
    if (!newBest)
        line->Hide();
    else if (oldBest < 0)
        line->Show(total);
    else
        line->Arm(total, oldBest);
}

void NewBestLine::Arm(int total, int oldBest) {
    // Must come first, since Hide clears the armed flag set next.
    Hide();
    armed = true;
    pendingTotal = total;
    passAt = oldBest;
}

void NewBestLine::ScoreShown(int shown) {
    if (armed && shown > passAt) Show(pendingTotal);
}

void NewBestLine::CountEnded() {
    if (armed) Show(pendingTotal);
}

void NewBestLine::Show(int total) {
    armed = false;
    if (auto* label = GetComponent<engine::Text>()) label->text = "NEW BEST: " + std::to_string(total);
    gameObject().SetActive(true);
    elapsed = PlayFeedback::ReducedMotion() ? POP_TIME : 0;
    const float s = elapsed >= POP_TIME ? 1 : POP_SCALE;
    transform().localScale = {s, s, 1};
}

void NewBestLine::Hide() {
    armed = false;
    elapsed = POP_TIME;
    transform().localScale = {1, 1, 1};
    gameObject().SetActive(false);
}

void NewBestLine::Update() {
    if (elapsed >= POP_TIME) return;
    // Real seconds: the game-over screen counts up on its own clock.
    elapsed = std::min(POP_TIME, elapsed + world().time.unscaledDeltaTime);
    const float k = elapsed / POP_TIME;
    // Ease-out: halfway, k = 0.5 gives 1.35 - 0.35 * 0.75 = 1.0875, so most of the shrink happens
    // early.
    const float s = POP_SCALE + (1 - POP_SCALE) * (1 - (1 - k) * (1 - k));
    transform().localScale = {s, s, 1};
}

}  // namespace game
