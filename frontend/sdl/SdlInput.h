// Turns SDL's mouse, touch, key and game controller events into the engine's input: the mouse and
// the first finger become the first touch and the primary button, Escape and the Android back key
// the back key. The arrow keys, W/A/S/D, a pad's d-pad and its left stick (past a dead zone) are
// the held direction; Enter and a pad's A press a screen's main button, B is back, Start pause.
// Controllers are opened as they are plugged in and closed as they go. A press and a release that
// land in the same frame are spread over two, so the game always sees the touch begin before it
// ends.
#pragma once
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

union SDL_Event;

namespace frontend {

class SdlInput {
public:
    // A stick's travel, as a fraction of its range, that counts as resting: worn sticks rarely
    // come back to the exact middle.
    static constexpr float DEAD_ZONE = 0.25f;

    SdlInput() { queue_.reserve(64); }
    ~SdlInput();  // closes the controllers it opened
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // How window coordinates map to drawable pixels (high-DPI windows have more pixels than points)
    // and the drawable's size, for turning SDL's y-down positions into the engine's y-up ones.
    void SetScale(float pixelsPerPointX, float pixelsPerPointY, int screenWidth, int screenHeight);
    // Takes one event; false when it is not about the pointer, the keys the game reads or a
    // controller.
    bool Queue(const SDL_Event& event);
    // Moves what was queued into `input` for the coming frame (call after the last Queue of it).
    void Apply(engine::Input& input);
    // The window lost the pointer (focus lost, minimised): a held touch is cancelled and held
    // keys are let go (their releases go to whichever window has the focus).
    void Cancel();

    // A stick's raw value (-32768 to 32767) as -1 to 1, zero within the dead zone and rising
    // from there, so a small push past it moves slowly.
    static float StickValue(int raw);

private:
    enum class Kind { Down,
                      Move,
                      Up,
                      Cancel };
    enum Held { LEFT = 1,
                RIGHT = 2,
                UP = 4,
                DOWN = 8 };
    bool QueueKey(const SDL_Event& event);
    bool QueueController(const SDL_Event& event);
    engine::Vec2 Direction() const;
    struct Action {
        Kind kind;
        engine::Vec2 position;
    };
    void Push(Kind kind, engine::Vec2 position);
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromNormalized(float x, float y) const;

    std::vector<Action> queue_;
    float scaleX_ = 1, scaleY_ = 1;
    int screenWidth_ = 0, screenHeight_ = 0;
    long long finger_ = -1;  // the SDL finger that is our first touch, or -1
    bool back_ = false;
    bool pause_ = false;
    bool primary_ = false;
    int keysHeld_ = 0;       // Held bits of the keyboard
    int padHeld_ = 0;        // Held bits of the d-pads
    engine::Vec2 stick_;     // the left stick, y up
    std::vector<int> pads_;  // instance ids of the controllers opened
};

}  // namespace frontend
