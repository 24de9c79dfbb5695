/*
 * Turns SDL's pointer, key and controller events into the input state the game reads once a frame.
 * Queue sorts each event as it arrives: pointer actions join queue_ in screen pixels with y
 * pointing up, single presses set flags, and held directions and the stick keep their latest
 * state. Apply then copies all this into engine::Input, taking from the queue only what one touch
 * can show in one frame and leaving the rest for the next call. SetScale supplies the sizes the
 * positions are converted with, so it has to run before events are queued.
 */
#include "frontend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::TouchPhase;
using engine::Vec2;

// Positions are converted when queued, so a new scale leaves those already waiting as they are. A
// ratio of zero or less falls back to 1.
void SdlInput::SetScale(float pixelsPerPointX, float pixelsPerPointY, int screenWidth, int screenHeight) {
    scaleX_ = pixelsPerPointX > 0 ? pixelsPerPointX : 1;
    scaleY_ = pixelsPerPointY > 0 ? pixelsPerPointY : 1;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
}

// SDL's y grows downward and the game's upward, so y is flipped after scaling: at scale 2 on a
// screen 1920 pixels high, y = 100 becomes 1920 - 200 = 1720.
Vec2 SdlInput::FromWindow(float x, float y) const {
    return {x * scaleX_, static_cast<float>(screenHeight_) - y * scaleY_};
}

void SdlInput::Push(Kind kind, Vec2 position) {
    // Moves in a row only matter for where they end.
    if (kind == Kind::Move && !queue_.empty() && queue_.back().kind == Kind::Move) {
        // No distance is lost by merging, because Apply measures each move from the touch's last
        // position.
        queue_.back().position = position;
        return;
    }
    if (queue_.size() >= 256) return;  // a flood of clicks between two frames: keep the first ones
    queue_.push_back({kind, position});
}

// True means the event is used up, even when it was ignored here; false passes it on to the
// caller's own handling, as SdlApp::PumpEvents does for F11.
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
            // After Cancel finger_ is -1, so the rest of a drag that was under way is swallowed
            // here until a finger goes down anew.
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return true;
            if (e.type == SDL_FINGERUP) finger_ = -1;
            Push(e.type == SDL_FINGERUP ? Kind::Up : Kind::Move, FromNormalized(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return QueueKey(e);
        default:
            return QueueController(e);
    }
}

namespace {

// Each key its own bit (W/A/S/D four above the arrows), so letting go of one of two keys held for
// the same direction keeps the other's.
int HeldBit(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT: return 1;
        case SDLK_RIGHT: return 2;
        case SDLK_UP: return 4;
        case SDLK_DOWN: return 8;
        case SDLK_a: return 1 << 4;
        case SDLK_d: return 2 << 4;
        case SDLK_w: return 4 << 4;
        case SDLK_s: return 8 << 4;
        default: return 0;
    }
}

// The same four bits as the arrow keys, so Direction can merge pad and keys with a plain OR.
int PadBit(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 4;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 8;
        default: return 0;
    }
}

}  // namespace

bool SdlInput::QueueKey(const SDL_Event& e) {
    const SDL_Keycode key = e.key.keysym.sym;
    const bool down = e.type == SDL_KEYDOWN;
    if (const int bit = HeldBit(key)) {
        keysHeld_ = down ? keysHeld_ | bit : keysHeld_ & ~bit;
        return true;
    }
    const bool back = key == SDLK_ESCAPE || key == SDLK_AC_BACK, pause = key == SDLK_p || key == SDLK_SPACE;
    const bool primary = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    if (!back && !pause && !primary) return false;
    if (!down || e.key.repeat) return true;  // one press a stroke, however long it is held
    (back ? back_ : pause ? pause_
                          : primary_) = true;
    return true;
}

bool SdlInput::QueueController(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For an added device `which` is a device index, but for a removed one it is an
            // instance id. pads_ therefore stores instance ids, which the removal can look up.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) return true;  // not one SDL knows how to map: it plays no part
            const int id = static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
            for (int open : pads_)
                if (open == id) return true;  // announced twice (plugged in before start): opened once
            pads_.push_back(id);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = std::find(pads_.begin(), pads_.end(), static_cast<int>(e.cdevice.which));
            if (it == pads_.end()) return true;
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
            pads_.erase(it);
            // A pad pulled out while held must not leave the walls sliding.
            stick_ = {};
            padHeld_ = 0;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = StickValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -StickValue(e.caxis.value);  // SDL's y points down
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (const int bit = PadBit(e.cbutton.button)) {
                padHeld_ = down ? padHeld_ | bit : padHeld_ & ~bit;
                return true;
            }
            if (!down) return true;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) primary_ = true;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) back_ = true;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) pause_ = true;
            return true;
        }
        default:
            return false;
    }
}

// Rescales what lies beyond the dead zone to 0..1, so movement starts from zero at its edge
// instead of jumping. Were the zone 0.2, a travel of 0.6 would give (0.6 - 0.2) / 0.8 = 0.5. The
// clamp is for SDL's lowest value, -32768, which divides to just below -1.
float SdlInput::StickValue(int raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float travel = std::fabs(v);
    if (travel <= DEAD_ZONE) return 0;
    return std::copysign((travel - DEAD_ZONE) / (1 - DEAD_ZONE), v);
}

Vec2 SdlInput::Direction() const {
    // The shift folds W/A/S/D onto the arrows' bits: A alone is 16, and 16 >> 4 is 1, the left
    // arrow's bit.
    const int held = keysHeld_ | (keysHeld_ >> 4) | padHeld_;
    const auto axis = [held](int minus, int plus) {
        return static_cast<float>((held & plus) != 0) - static_cast<float>((held & minus) != 0);
    };
    const Vec2 keys{axis(LEFT, RIGHT), axis(DOWN, UP)};
    // Key and stick pushed the same way would add up to as much as 2.
    return {std::clamp(keys.x + stick_.x, -1.0f, 1.0f), std::clamp(keys.y + stick_.y, -1.0f, 1.0f)};
}

SdlInput::~SdlInput() {
    for (int id : pads_)
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
}

Vec2 SdlInput::FromNormalized(float x, float y) const {
    // Touch positions come as fractions of the window.
    const float height = static_cast<float>(screenHeight_);
    // Fractions are multiplied by the pixel size directly, so the point scale plays no part here.
    return {x * static_cast<float>(screenWidth_), height - y * height};
}

// Lets go of everything held, so no direction stays on while the game is paused. The touch itself
// ends in the next Apply, which reads the queued Cancel.
void SdlInput::Cancel() {
    finger_ = -1;
    keysHeld_ = padHeld_ = 0;
    stick_ = {};
    Push(Kind::Cancel, {});
}

// Replays the queue so that a press and its release never fall in the same call. With Down, Up,
// Down queued, the first call stops at Up; the second, if the touch still counts, takes Up and
// stops at the second Down.
void SdlInput::Apply(engine::Input& in) {
    if (back_) in.backPressed = true;
    if (pause_) in.pausePressed = true;
    if (primary_) in.primaryPressed = true;
    // Cleared once handed over, so one press is reported by one call only.
    back_ = pause_ = primary_ = false;
    in.moveAxis = Direction();
    bool began = false, ended = false;
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Action& a = queue_[used];
        const bool touching = in.touchCount > 0;
        if (a.kind == Kind::Down) {
            if (ended) break;        // a new press after a release waits for the next frame
            if (touching) continue;  // already down (a missed release): keep the touch going
            in.touchCount = 1;
            in.firstTouch = {a.position, {}, TouchPhase::Began, 0};
            in.mousePosition = a.position;
            in.mouseDown = in.mouseHeld = true;
            began = true;
            continue;
        }
        if (a.kind == Kind::Move) {
            in.mousePosition = a.position;
            // Without a touch, only the mouse position follows the pointer.
            if (!touching || ended) continue;
            in.firstTouch.deltaPosition += a.position - in.firstTouch.position;
            in.firstTouch.position = a.position;
            // Began outlasts a move in the same frame, or the game would miss the start of the
            // touch.
            if (in.firstTouch.phase != TouchPhase::Began) in.firstTouch.phase = TouchPhase::Moved;
            continue;
        }
        // Up or Cancel.
        if (!touching || ended) continue;
        if (began) break;  // the release waits one frame so the press is seen
        // A Cancel carries no real position, so the touch stays where it last was.
        if (a.kind == Kind::Up) {
            in.firstTouch.deltaPosition += a.position - in.firstTouch.position;
            in.firstTouch.position = in.mousePosition = a.position;
        }
        in.firstTouch.phase = a.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        in.mouseUp = true;
        in.mouseHeld = false;
        ended = true;
    }
    // The action that stopped the loop was not counted in used, so it stays at the front for the
    // next call.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
}

}  // namespace frontend
