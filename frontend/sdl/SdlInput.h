// Turns SDL's mouse, touch and key events into the engine's input: the mouse and the first finger
// become the first touch and the primary button, Escape and the Android back key the back key.
// A press and a release that land in the same frame are spread over two, so the game always
// sees the touch begin before it ends.
#pragma once
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

union SDL_Event;

namespace frontend {

class SdlInput {
public:
    SdlInput() { queue_.reserve(64); }

    // How window coordinates map to drawable pixels (high-DPI windows have more pixels than points)
    // and the drawable's size, for turning SDL's y-down positions into the engine's y-up ones.
    void SetScale(float pixelsPerPointX, float pixelsPerPointY, int screenWidth, int screenHeight);
    // Takes one event; false when it is not about the pointer or the back key.
    bool Queue(const SDL_Event& event);
    // Moves what was queued into `input` for the coming frame (call after the last Queue of it).
    void Apply(engine::Input& input);
    // The window lost the pointer (focus lost, minimised): a held touch is cancelled.
    void Cancel();

private:
    enum class Kind { Down, Move, Up, Cancel };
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
};

}  // namespace frontend
