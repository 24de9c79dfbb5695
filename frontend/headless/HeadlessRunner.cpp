/*
 * Puts scripted input into the world's Input record and advances the world by calling Tick.
 * Frames, Seconds and Drag run ticks; the touch, mouse, key and arrow calls only write to the
 * record, so their effect waits for a later tick. Background and Press act on the world at once,
 * without a tick.
 */
#include "frontend/headless/HeadlessRunner.h"

#include <algorithm>
#include <utility>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "platform/Json.h"

namespace frontend {

void HeadlessRunner::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) world_->Tick(dt);
}

void HeadlessRunner::Seconds(double s) {
    // Whole frames first, then one short frame for the rest, so the clock lands on `s` exactly.
    double left = s;
    // Subtracting 1/60 over and over leaves rounding residue. The 1e-9 cutoff keeps that from
    // becoming an extra, almost empty tick. With s = 0.02 the ticks are 1/60 and then about
    // 0.0033.
    while (left > 1e-9) {
        const double dt = std::min(FRAME, left);
        world_->Tick(dt);
        left -= dt;
    }
}

void HeadlessRunner::Touch(engine::TouchPhase phase, engine::Vec2 position) {
    engine::Input& in = world_->input;
    const bool wasDown = in.touchCount > 0;
    // Must run before the new position is stored, since the delta is measured from the old one. A
    // Began touch, or one with no finger down before it, gets a zero delta.
    in.firstTouch.deltaPosition = wasDown && phase != engine::TouchPhase::Began ? position - in.firstTouch.position : engine::Vec2{};
    in.firstTouch.position = position;
    in.firstTouch.phase = phase;
    in.touchCount = 1;
}

void HeadlessRunner::Release() {
    engine::Input& in = world_->input;
    if (in.touchCount == 0) return;
    const engine::TouchPhase p = in.firstTouch.phase;
    if (p == engine::TouchPhase::Ended || p == engine::TouchPhase::Canceled) return;  // already lifting
    Touch(engine::TouchPhase::Ended, in.firstTouch.position);
}

void HeadlessRunner::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    frames = std::max(1, frames);
    Touch(engine::TouchPhase::Began, from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
        // Starting at 1 avoids repeating `from`: for x from 0 to 100 in 4 frames the moves land on
        // 25, 50, 75 and 100. The cast prevents integer division.
        Touch(engine::TouchPhase::Moved, engine::Vec2::Lerp(from, to, static_cast<float>(i) / frames));
        Frames(1);
    }
    Touch(engine::TouchPhase::Ended, to);
    Frames(1);
}

void HeadlessRunner::Mouse(bool down, engine::Vec2 position) {
    engine::Input& in = world_->input;
    in.mousePosition = position;
    in.mouseHeld = down;
    (down ? in.mouseDown : in.mouseUp) = true;
}

void HeadlessRunner::Back() { world_->input.backPressed = true; }

void HeadlessRunner::PauseKey() { world_->input.pausePressed = true; }

void HeadlessRunner::PrimaryKey() { world_->input.primaryPressed = true; }

void HeadlessRunner::Arrow(Direction direction, bool down) {
    // The held state outlasts the call, so opposite arrows cancel to 0 and letting one go brings
    // the other back.
    held_[static_cast<int>(direction)] = down;
    const auto axis = [this](Direction minus, Direction plus) {
        return static_cast<float>(held_[static_cast<int>(plus)]) - static_cast<float>(held_[static_cast<int>(minus)]);
    };
    world_->input.moveAxis = {axis(Direction::Left, Direction::Right), axis(Direction::Down, Direction::Up)};
}

bool HeadlessRunner::ParseDirection(std::string_view word, Direction& direction) {
    static constexpr std::pair<std::string_view, Direction> WORDS[] = {
        {"left", Direction::Left}, {"right", Direction::Right}, {"up", Direction::Up}, {"down", Direction::Down}};
    for (const auto& [name, d] : WORDS) {
        if (word != name) continue;
        direction = d;
        return true;
    }
    return false;
}

void HeadlessRunner::Background(bool background) { world_->SetApplicationPaused(background); }

std::string HeadlessRunner::Press(std::string_view nameOrPath) {
    const std::string quoted = platform::JsonQuote(nameOrPath);
    engine::GameObject* object = world_->Find(nameOrPath);
    if (!object) {
        // The second lookup includes inactive objects, only to tell a hidden object from a missing
        // one.
        return world_->Find(nameOrPath, true) ? quoted + " is not active" : "no object " + quoted;
    }
    auto* button = object->GetComponent<engine::Button>();
    if (!button) return quoted + " has no button";
    if (!button->IsInteractable()) return "the button " + quoted + " is not interactable";
    button->Click();
    return {};
}

}  // namespace frontend
