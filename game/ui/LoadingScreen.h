// The loading overlay shown while the game waits on the network: a spinner, and on a time-out
// the bad-connection notice for two seconds. Waits run on real time, so a paused game does not
// hold them up.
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
    engine::Ref<engine::GameObject> loadingScreen;       // "LoadingScreenCanvas/LoadingScreen"
    engine::Ref<engine::GameObject> loadingImage;        // ".../Image"
    engine::Ref<engine::GameObject> badConnectionImage;  // ".../BadConnectionImage"
    float timeout = 0;
    std::function<void()> callback;  // runs when the overlay is still up after `timeout`
    engine::RoutineHandle routine;   // the running wait

    // Binds the overlay's three objects and hides it.
    void Init();
    // Shows the overlay; after `timeout` seconds of real time `callback` runs unless SetDone came
    // first. An earlier wait is stopped: only the latest request may time out.
    void SetLoading(float timeout, std::function<void()> callback);
    // Hides the overlay and cancels the wait.
    void SetDone();
    // Swaps the spinner for the bad-connection notice; two seconds later hides it and runs `cb`.
    void SetBadConnection(std::function<void()> cb);

private:
    engine::Routine Wait(float seconds, std::function<void()> then);
};

}  // namespace game
