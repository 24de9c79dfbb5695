// Drives a World without a window on a fake clock: each frame is one World::Tick of a given
// length, run as fast as the CPU allows. Also feeds it scripted input the way a finger, a mouse,
// the back key, held arrow keys and the app's trips to the background would.
// Positions are screen pixels in the engine's convention: origin at the lower-left, y up.
#pragma once
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace frontend {

class HeadlessRunner {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit HeadlessRunner(engine::World& world) : world_(&world) {}

    engine::World& world() const { return *world_; }

    // Advances `n` frames of `dt` seconds each.
    void Frames(int n, double dt = FRAME);
    // Advances frames of 1/60 s until `s` seconds have passed (the last frame may be shorter).
    void Seconds(double s);

    // The first touch, in `phase` at `position`, as the next frame will see it.
    void Touch(engine::TouchPhase phase, engine::Vec2 position);
    // Lifts the finger: a touch that is down ends in the next frame; then there is no touch.
    void Release();
    // A touch that begins at `from`, moves evenly to `to` over `frames` frames, then ends
    // (frames + 2 frames in all). Fewer than one frame counts as one.
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    // The primary mouse button goes down or up at `position` in the next frame.
    void Mouse(bool down, engine::Vec2 position);
    // The device back key, pressed in the next frame.
    void Back();
    // A desktop's pause key (P or Space), pressed in the next frame.
    void PauseKey();
    // The key that presses a screen's main button (Enter), pressed in the next frame.
    void PrimaryKey();
    // An arrow key held down or let go: from the next frame on the walls slide while it is held.
    enum class Direction { Left,
                           Right,
                           Up,
                           Down };
    void Arrow(Direction direction, bool down);
    // Reads "left", "right", "up" or "down"; false for anything else.
    static bool ParseDirection(std::string_view word, Direction& direction);
    // The app goes to the background (true) or comes back (false), at once.
    void Background(bool background);

    // Clicks the button on the active object `nameOrPath`. Returns why it could not (no such
    // active object, no button on it, not interactable), or an empty string when it clicked.
    std::string Press(std::string_view nameOrPath);

private:
    engine::World* world_;
    bool held_[4] = {};  // by Direction
};

}  // namespace frontend
