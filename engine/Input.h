// What the player's finger, mouse, keys and gamepad did this frame. Front ends fill it before each
// frame; positions are screen pixels from the lower-left corner, y up.
#pragma once
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began,
                        Moved,
                        Stationary,
                        Ended,
                        Canceled };

struct Touch {
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int fingerId = 0;
};

struct Input {
    int touchCount = 0;  // 0 or 1: the game plays with one finger
    Touch firstTouch;    // valid while touchCount > 0
    Vec2 mousePosition;
    bool mouseHeld = false;       // primary button
    bool mouseDown = false;       // went down this frame
    bool mouseUp = false;         // went up this frame
    bool backPressed = false;     // the device back key (Escape on a desktop) this frame
    bool pausePressed = false;    // a desktop's pause key (P or the Space bar) this frame
    bool primaryPressed = false;  // the key that presses a screen's main button (Enter, a pad's A) this frame
    // The held direction of the arrow keys, W/A/S/D or a gamepad's stick: x right, y up, each
    // from -1 to 1. It is a state, not an edge: it stays until the keys are let go.
    Vec2 moveAxis;

    const Touch& GetTouch(int /*index*/) const { return firstTouch; }

    // Per-frame edges are cleared after every frame; the touch moves on from Began/Ended.
    void EndFrame() {
        mouseDown = mouseUp = backPressed = pausePressed = primaryPressed = false;
        if (touchCount > 0) {
            if (firstTouch.phase == TouchPhase::Ended || firstTouch.phase == TouchPhase::Canceled) {
                touchCount = 0;
            } else {
                firstTouch.phase = TouchPhase::Stationary;
                firstTouch.deltaPosition = {};
            }
        }
    }
};

}  // namespace engine
