// A full-screen veil that lets touches through once it has faded in far enough: while it is still
// faint it blocks the screen under it, at three quarters of full it stops catching touches.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class FadeScript : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool blockRaycast = false;

    void Start() override;
    void Update() override;
    // Blocks again, clears the veil's own colour and fades what is drawn to nothing over a second.
    void PlayFadeEffect();

private:
    engine::Routine CrossFade(float seconds);
    engine::RoutineHandle crossFade;
};

}  // namespace game
