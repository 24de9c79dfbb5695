// The breathing glow of one design: its gradient grows from 0.1 to 4 times its size and back,
// a step of 0.05 every fixed step, for as long as the design is shown.
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Background4Animation : public engine::Component {
public:
    static constexpr float MIN_SCALE = 0.1f, MAX_SCALE = 4, STEP = 0.05f;

    engine::Ref<engine::GameObject> gradient;  // the glow whose scale breathes: the child "Gradient"

    void Start() override;

private:
    engine::Routine Breathe();
    engine::GameObject* FindGradient() const;
};

}  // namespace game
