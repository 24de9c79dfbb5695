// The black overlay that fades out over one second whenever the screen changes. It sits on the
// first child of "FadeCanvas"; the fade hides that canvas again when it is done.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}

namespace game {

class ImageFade : public engine::Component {
public:
    engine::Ref<engine::Image> img;  // the overlay image
    engine::RoutineHandle current;   // the running fade

    // Takes the image, clear and switched off.
    void Init();
    // Black at once, then fading out; a fade during a fade starts again from black.
    void Fade();
    engine::Routine FadeImage();
};

}  // namespace game
