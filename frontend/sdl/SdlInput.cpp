/*
 * Translates SDL pointer and key events into one frame's engine input in two stages. Queue turns
 * events into small actions at y-up pixel positions, and Apply replays them into the engine's
 * Input once per frame. Apply may stop early and leave actions queued, so that a press and its
 * release never share a frame. SetScale has to come before any touch is queued, because touch
 * positions are multiplied by the screen size, which starts at zero.
 */
#include "frontend/sdl/SdlInput.h"

#include <SDL.h>

namespace frontend {

using engine::TouchPhase;
using engine::Vec2;

void SdlInput::SetScale(float pixelsPerPointX, float pixelsPerPointY, int screenWidth, int screenHeight) {
    scaleX_ = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
    scaleY_ = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
}

// With a scale of 2 and a drawable 1920 pixels high, the window point (100, 50) becomes (200,
// 1820).
Vec2 SdlInput::FromWindow(float x, float y) const {
    return {x * scaleX_, static_cast<float>(screenHeight_) - y * scaleY_};
}

void SdlInput::Push(Kind kind, Vec2 position) {
    // Moves in a row only matter for where they end.
    if (kind == Kind::Move && !queue_.empty() && queue_.back().kind == Kind::Move) {
        queue_.back().position = position;
        return;
    }
    if (queue_.size() >= 256) return;  // a flood of clicks between two frames: keep the first ones
    queue_.push_back({kind, position});
}

// True means the event is used up, even where it had no effect, such as a second finger or a key
// repeat. False hands it back to the caller, which is how F11 gets through.
bool SdlInput::Queue(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Push(e.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                 FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Push(Kind::Move, FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_FINGERDOWN:
            if (finger_ != -1) return true;  // the game plays with one finger; others are ignored
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            Push(Kind::Down, FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Also swallows the rest of a finger's events after Cancel has forgotten it, so they
            // cannot move or end a later touch.
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return true;
            if (e.type == SDL_FINGERUP) finger_ = -1;
            Push(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move, FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK, pause = key == SDLK_p || key == SDLK_SPACE;
            if (!back && !pause) return false;
            // The flags stay set until the next Apply, so a key tapped and released between two
            // frames still counts.
            if (!e.key.repeat) (back ? back_ : pause_) = true;
            return true;
        }
        default:
            return false;
    }
}

Vec2 SdlInput::FromNormalized(float x, float y) const {
    // Touch positions come as fractions of the window.
    const float height = static_cast<float>(screenHeight_);
    return {x * static_cast<float>(screenWidth_), height - y * height};
}

// The empty position is harmless: Apply reads no position from a Cancel, and the touch ends where
// it last was.
void SdlInput::Cancel() {
    finger_ = -1;
    Push(Kind::Cancel, {});
}

// Relies on touchCount in `in` to tell whether a touch is held over from earlier frames. For a
// queued Down and Up, the first call takes the Down and stops at the Up with used = 1; the next
// call starts with began false and takes the Up.
void SdlInput::Apply(engine::Input& in) {
    if (back_) in.backPressed = true;
    if (pause_) in.pausePressed = true;
    back_ = pause_ = false;
    bool began = false, ended = false;
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Action& a = queue_[used];
        const bool touching = in.touchCount > 0;
        if (a.kind == Kind::Down) {
            if (ended) break;          // a new press after a release waits for the next frame
            if (touching) continue;    // already down (a missed release): keep the touch going
            in.touchCount = 1;
            in.firstTouch = {a.position, {}, TouchPhase::Began, 0};
            in.mousePosition = a.position;
            in.mouseDown = in.mouseHeld = true;
            began = true;
            continue;
        }
        if (a.kind == Kind::Move) {
            in.mousePosition = a.position;
            // Without a held touch a move only shifts the mouse position, which is plain hovering.
            if (!touching || ended) continue;
            in.firstTouch.deltaPosition += a.position - in.firstTouch.position;
            in.firstTouch.position = a.position;
            // A touch that began in this frame keeps its Began phase even if it moves too, or the
            // game would miss the start.
            if (in.firstTouch.phase != TouchPhase::Began) in.firstTouch.phase = TouchPhase::Moved;
            continue;
        }
        // Up or Cancel.
        if (!touching || ended) continue;
        if (began) break;  // the release waits one frame so the press is seen
        if (a.kind == Kind::Up) {
            in.firstTouch.deltaPosition += a.position - in.firstTouch.position;
            in.firstTouch.position = in.mousePosition = a.position;
        }
        in.firstTouch.phase = a.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        in.mouseUp = true;
        in.mouseHeld = false;
        ended = true;
    }
    // Only the actions replayed are removed; those after a break stay in order for the next frame.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
}

}  // namespace frontend
