// How SDL's pointer and key events become the engine's first touch, mouse button and back key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/sdl/SdlInput.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;
using frontend::SdlInput;

// The motion and button parts of SDL_Event share storage, so the coordinates must go into the part
// that matches `type`; the rest stays zeroed. `which` names the source: 0 stands here for an
// ordinary mouse, and SDL_TOUCH_MOUSEID marks the mouse events SDL makes out of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event Down(int x, int y) { return Mouse(SDL_MOUSEBUTTONDOWN, x, y); }
SDL_Event Move(int x, int y) { return Mouse(SDL_MOUSEMOTION, x, y); }
SDL_Event Up(int x, int y) { return Mouse(SDL_MOUSEBUTTONUP, x, y); }
// Finger coordinates are fractions of the window from 0 to 1, not points as in Mouse, with y still
// growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}
// A release carries the same key fields as a press, so only the type differs.
SDL_Event KeyUp(SDL_Keycode key) {
    SDL_Event e = Key(key);
    e.type = SDL_KEYUP;
    return e;
}
// `value` must fit SDL's signed 16-bit axis range, -32768 to 32767; the cast would change anything
// beyond it.
SDL_Event Stick(SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}
SDL_Event PadButton(SDL_GameControllerButton button, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// What one frame showed the game.
struct Seen {
    // `phase`, `position` and `delta` describe the first touch, so they are worth checking only in
    // frames where a touch is expected; with none, the tests look at `touchCount`.
    int touchCount;
    TouchPhase phase;
    Vec2 position, delta;
    bool down, up, held, back;
};

// Feeds each frame's events, lets the "game" look, then ends the frame as World::Tick does.
class SdlInputTest : public testing::Test {
protected:
    // One pixel per point on a 400 by 800 surface. The expected positions below rest on this: the
    // height is what y is flipped against, and both sizes turn finger fractions into pixels.
    void SetUp() override { input.SetScale(1, 1, 400, 800); }
    // Gives one entry per frame, empty frames included. `input` and `state` live on in the
    // fixture, so a second call carries on from where the first stopped.
    std::vector<Seen> Run(const std::vector<std::vector<SDL_Event>>& frames) {
        std::vector<Seen> seen;
        for (const auto& events : frames) {
            for (const SDL_Event& e : events) input.Queue(e);
            input.Apply(state);
            // The copy has to come before EndFrame, which ends the flags that last a single frame.
            seen.push_back({state.touchCount, state.firstTouch.phase, state.firstTouch.position,
                            state.firstTouch.deltaPosition, state.mouseDown, state.mouseUp, state.mouseHeld,
                            state.backPressed});
            state.EndFrame();
        }
        return seen;
    }
    SdlInput input;
    engine::Input state;
};

TEST_F(SdlInputTest, ADragBeginsMovesStaysAndEnds) {
    const auto seen = Run({{Down(100, 700)}, {Move(110, 690), Move(130, 650)}, {}, {Up(140, 640)}, {}});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_TRUE(seen[0].down && seen[0].held);
    EXPECT_EQ(seen[0].position, Vec2(100, 100));  // y flipped: 800 - 700
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[1].position, Vec2(130, 150));
    // From (100, 100) to (130, 150) over the whole frame; the last move alone would give (20, 40).
    EXPECT_EQ(seen[1].delta, Vec2(30, 50));  // both moves of the frame add up
    EXPECT_FALSE(seen[1].down);
    EXPECT_EQ(seen[2].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[2].delta, Vec2(0, 0));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_TRUE(seen[3].up);
    EXPECT_FALSE(seen[3].held);
    // The release brings its own position, with no move event before it.
    EXPECT_EQ(seen[3].position, Vec2(140, 160));
    EXPECT_EQ(seen[4].touchCount, 0);
}

TEST_F(SdlInputTest, AQuickTapWithinOneFrameIsSpreadOverTwo) {
    // Both events arrive before a single Apply. The press is shown at once and the release is kept
    // for the next frame, so a game that looks once per frame sees each of them.
    const auto seen = Run({{Down(50, 50), Up(50, 50)}, {}, {}});
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_TRUE(seen[0].down);
    EXPECT_FALSE(seen[0].up);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_TRUE(seen[1].up);
    EXPECT_EQ(seen[2].touchCount, 0);
}

TEST_F(SdlInputTest, ARePressAfterAReleaseInOneFrameWaitsForTheNext) {
    // The second frame queues three events but shows only the release. The new press waits for the
    // third frame and its own release for the fourth, so the two taps never merge into one touch.
    const auto seen = Run({{Down(10, 10)}, {Up(10, 10), Down(300, 300), Up(300, 300)}, {}, {}, {}});
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    // Still the first tap's place, 800 - 10 = 790: the waiting press at (300, 300) must not move
    // the touch that is ending.
    EXPECT_EQ(seen[1].position, Vec2(10, 790));
    EXPECT_EQ(seen[2].phase, TouchPhase::Began);
    EXPECT_EQ(seen[2].position, Vec2(300, 500));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[4].touchCount, 0);
}

TEST_F(SdlInputTest, HoverMovesTheMouseButNoTouch) {
    const auto seen = Run({{Move(20, 30)}});
    EXPECT_EQ(seen[0].touchCount, 0);
    // Read after EndFrame, so the mouse position outlasts the frame, unlike the one-frame flags.
    EXPECT_EQ(state.mousePosition, Vec2(20, 770));
}

TEST_F(SdlInputTest, HighDpiWindowsScalePointsToPixels) {
    input.SetScale(2, 2, 800, 1600);
    const auto seen = Run({{Down(100, 700)}});
    // Scaled first, then flipped against the height in pixels: x is 100 * 2 = 200, y is 1600 - 700
    // * 2 = 200.
    EXPECT_EQ(seen[0].position, Vec2(200, 200));
}

TEST_F(SdlInputTest, TheFirstFingerIsTheTouchAndOthersAreIgnored) {
    const auto seen = Run({{Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f)},
                           {Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)},
                           {Finger(SDL_FINGERUP, 8, 0.5f, 0.5f)},
                           {Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)}});
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    // x is 0.25 * 400 = 100, and y is 800 - 0.75 * 800 = 200.
    EXPECT_EQ(seen[0].position, Vec2(100, 200));
    EXPECT_EQ(seen[1].position, Vec2(200, 400));
    EXPECT_EQ(seen[2].phase, TouchPhase::Stationary);  // the second finger lifting changes nothing
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, MouseCopiesOfTouchesAreNotCountedTwice) {
    // Queue returns false for an event it does not take. The frame run next shows that neither
    // this press nor the motion after it began a touch.
    EXPECT_FALSE(input.Queue(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));
    const auto seen = Run({{Mouse(SDL_MOUSEMOTION, 5, 5, SDL_TOUCH_MOUSEID)}});
    EXPECT_EQ(seen[0].touchCount, 0);
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    const auto seen = Run({{Key(SDLK_ESCAPE)}, {}, {Key(SDLK_AC_BACK)}, {Key(SDLK_ESCAPE, true)}});
    EXPECT_TRUE(seen[0].back);
    EXPECT_FALSE(seen[1].back);
    EXPECT_TRUE(seen[2].back);
    EXPECT_FALSE(seen[3].back);                // a held key's repeats are not more presses
    EXPECT_FALSE(input.Queue(Key(SDLK_TAB)));  // a key the game does not read is left to the window
}

TEST_F(SdlInputTest, PAndTheSpaceBarAreThePauseKeyOncePerPress) {
    std::vector<bool> paused;
    // Steps the frames by hand because Seen has no field for the pause key. Escape comes last to
    // show that the back key does not pause as well.
    for (const auto& events : std::vector<std::vector<SDL_Event>>{
             {Key(SDLK_p)}, {}, {Key(SDLK_SPACE)}, {Key(SDLK_SPACE, true)}, {Key(SDLK_ESCAPE)}}) {
        for (const SDL_Event& e : events) input.Queue(e);
        input.Apply(state);
        paused.push_back(state.pausePressed);
        state.EndFrame();
    }
    EXPECT_EQ(paused, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_FALSE(state.pausePressed);
}

// The held direction after each frame's events: arrows and W/A/S/D alike, held across frames,
// opposite keys cancelling, key repeats changing nothing.
TEST_F(SdlInputTest, ArrowsAndWasdAreAHeldDirectionUntilLetGo) {
    struct Frame {
        std::vector<SDL_Event> events;
        Vec2 axis;
    };
    // Keys stay down from row to row, so each axis follows from all the rows before it. In the
    // fourth, D joins the held Left and x cancels to 0 while W keeps y at 1. In the seventh, S
    // goes down before Down is let go, and y stays -1 because each key is tracked on its own.
    const std::vector<Frame> frames = {
        {{Key(SDLK_LEFT)}, {-1, 0}},
        {{}, {-1, 0}},
        {{Key(SDLK_LEFT, true), Key(SDLK_w)}, {-1, 1}},
        {{Key(SDLK_d)}, {0, 1}},
        {{KeyUp(SDLK_LEFT), KeyUp(SDLK_w)}, {1, 0}},
        {{Key(SDLK_DOWN), KeyUp(SDLK_d)}, {0, -1}},
        {{Key(SDLK_s), KeyUp(SDLK_DOWN)}, {0, -1}},
        {{KeyUp(SDLK_s), Key(SDLK_a), Key(SDLK_UP), Key(SDLK_RIGHT)}, {0, 1}},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        // Repeats and releases must be taken too, even where they leave the direction unchanged.
        for (const SDL_Event& e : frames[i].events) EXPECT_TRUE(input.Queue(e));
        input.Apply(state);
        EXPECT_EQ(state.moveAxis, frames[i].axis) << "frame " << i;
        state.EndFrame();
    }
    input.Cancel();  // the window loses the focus with keys down: their releases go elsewhere
    input.Apply(state);
    // A, Up and Right were still down after the last row, so without the cancel y would stay at 1.
    EXPECT_EQ(state.moveAxis, Vec2(0, 0));
}

TEST_F(SdlInputTest, EnterAndThePadsButtonsAreOnePressEach) {
    struct Press {
        std::vector<SDL_Event> events;
        bool primary, back, pause;
    };
    // All three flags are checked in every row, so a button that also set a second one would fail.
    // Repeats, releases and the empty last frame must set none.
    const std::vector<Press> presses = {
        {{Key(SDLK_RETURN)}, true, false, false},
        {{Key(SDLK_RETURN, true)}, false, false, false},
        {{Key(SDLK_KP_ENTER)}, true, false, false},
        {{PadButton(SDL_CONTROLLER_BUTTON_A)}, true, false, false},
        {{PadButton(SDL_CONTROLLER_BUTTON_A, false)}, false, false, false},
        {{PadButton(SDL_CONTROLLER_BUTTON_B)}, false, true, false},
        {{PadButton(SDL_CONTROLLER_BUTTON_START)}, false, false, true},
        {{}, false, false, false},
    };
    for (size_t i = 0; i < presses.size(); ++i) {
        for (const SDL_Event& e : presses[i].events) input.Queue(e);
        input.Apply(state);
        EXPECT_EQ(state.primaryPressed, presses[i].primary) << "frame " << i;
        EXPECT_EQ(state.backPressed, presses[i].back) << "frame " << i;
        EXPECT_EQ(state.pausePressed, presses[i].pause) << "frame " << i;
        state.EndFrame();
    }
}

TEST_F(SdlInputTest, TheLeftStickRestsInsideItsDeadZoneAndRisesPastIt) {
    struct Case {
        int raw;
        float value;
    };
    const float dz = SdlInput::DEAD_ZONE;
    // Past the dead zone the value is rescaled to start from 0, not from the zone's edge. The last
    // case lies halfway between the edge and full tilt and so reads 0.5; the tolerance covers its
    // rounding to a whole raw value.
    for (const Case& c : {Case{0, 0}, Case{4000, 0}, Case{-8000, 0}, Case{32767, 1}, Case{-32768, -1},
                          Case{static_cast<int>(32767 * (dz + (1 - dz) / 2)), 0.5f}}) {
        EXPECT_NEAR(SdlInput::StickValue(c.raw), c.value, 1e-3) << c.raw;
    }
    // Stick right and pushed up (SDL's y grows downwards), then the d-pad added to it.
    for (const SDL_Event& e : {Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), Stick(SDL_CONTROLLER_AXIS_LEFTY, -32768)})
        input.Queue(e);
    input.Apply(state);
    EXPECT_EQ(state.moveAxis, Vec2(1, 1));
    input.Queue(Stick(SDL_CONTROLLER_AXIS_LEFTY, 2000));  // back inside the dead zone
    input.Queue(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    input.Apply(state);
    // Stick and d-pad add up per axis: 1 - 1 = 0 across, and 0 upwards now that the stick's y
    // rests.
    EXPECT_EQ(state.moveAxis, Vec2(0, 0)) << "the d-pad's left against the stick's right";
    input.Queue(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    input.Queue(PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    input.Apply(state);
    // The stick was never let go to the side, so its 1 returns once the d-pad's left is released.
    EXPECT_EQ(state.moveAxis, Vec2(1, -1));
}

// A real (virtual) controller plugged in mid-run is opened and steers; pulled out while its stick
// is held, it leaves nothing sliding; plugged in again, it steers again.
TEST_F(SdlInputTest, AControllerPluggedInAndOutMidGame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // One frame fed from SDL's own event queue instead of made-up events. It ends the frame too,
    // so the checks after it rely on `moveAxis` outlasting EndFrame.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.Queue(e);
        input.Apply(state);
        state.EndFrame();
    };
    auto plugIn = [&] {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        // An EXPECT, since gtest's ASSERT macros return nothing and cannot be used in a lambda
        // that returns the index.
        EXPECT_GE(index, 0) << SDL_GetError();
        pump();  // the controller's arrival: opened
        return index;
    };
    // The second round shows that unplugging leaves nothing behind that would stop a new
    // controller from being opened.
    for (int round = 0; round < 2; ++round) {
        const int index = plugIn();
        // SDL finds a joystick by instance id only once it has been opened. The test never opens
        // one itself, so a result here means `input` did.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(stick, nullptr) << "the input opened the controller it was told of";
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
        // Makes SDL turn the virtual axis value into events, which the next pump hands to `input`.
        SDL_JoystickUpdate();
        pump();
        EXPECT_EQ(state.moveAxis, Vec2(1, 0)) << "round " << round;
        // The axis is still at full right here and is never set back to 0, so only the removal
        // itself can clear the direction.
        SDL_JoystickDetachVirtual(index);
        pump();
        EXPECT_EQ(state.moveAxis, Vec2(0, 0)) << "round " << round;
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(SdlInputTest, LosingTheWindowCancelsAHeldTouch) {
    input.Queue(Down(10, 10));
    // The press needs a frame of its own first, so that the game has seen the touch begin before
    // it is cancelled.
    Run({{}});
    input.Cancel();
    const auto seen = Run({{}, {}});
    EXPECT_EQ(seen[0].phase, TouchPhase::Canceled);
    // The mouse button is released along with the touch, so code that watches only the button also
    // sees the hold end.
    EXPECT_TRUE(seen[0].up);
    EXPECT_EQ(seen[1].touchCount, 0);
}

}  // namespace
