// The loading overlay that covers a wait on the network (the wheel waiting for its ad): it gives
// up after a time-out, and can show a bad-connection notice for two seconds before it goes. Both
// count real seconds, so they run out even while the game is paused.
#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class LoadingScreen : public engine::Component {
public:
    static constexpr float BAD_CONNECTION_SECONDS = 2;

    engine::Ref<engine::GameObject> loadingScreen;       // "LoadingScreenCanvas/LoadingScreen"
    engine::Ref<engine::GameObject> loadingImage;        // ".../LoadingScreen/Image"
    engine::Ref<engine::GameObject> badConnectionImage;  // ".../LoadingScreen/BadConnectionImage"
    float timeout = 0;                                   // seconds of real time the last wait lasts
    std::function<void()> callback;                      // what the last wait does when it runs out
    engine::RoutineHandle routine;                       // the running wait, or the notice's

    // At every load of the game scene: binds the three objects and hides the screen; a wait of
    // the scene that went is called off.
    void Init();
    // Shows the screen with the loading picture and starts a wait of `timeout` real seconds that
    // then runs `callback`. The screen stays up until SetDone. A wait already running is stopped:
    // its time-out belongs to a wait that is over.
    void SetLoading(float timeout, std::function<void()> callback);
    // The wait is over: its time-out will not run, and the screen goes.
    void SetDone();
    // Swaps the loading picture for the bad-connection notice, in place of the wait; two real
    // seconds later the screen goes (SetDone) and `cb` runs.
    void SetBadConnection(std::function<void()> cb);

private:
    engine::Routine Wait(float seconds, std::function<void()> then);
};

}  // namespace game
