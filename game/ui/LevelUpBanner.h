// The large "LEVEL n" of a level-up: it grows in and fades out while the level's fade plays, so
// the cut to black reads as the level changing. Without motion it only fades. On its own label,
// over the fade.
#pragma once
#include "engine/Component.h"

namespace game {

class LevelUpBanner : public engine::Component {
public:
    static constexpr float SHOW_TIME = 1.0f;  // as long as the fade from black
    static constexpr float GROW_TIME = 0.25f;
    static constexpr float START_SCALE = 0.55f;

    void Play(int level);
    // Its look `t` seconds into the show: scale and opacity.
    static float ScaleAt(float t, bool motion);
    static float AlphaAt(float t);

    void Awake() override;
    void Update() override;

private:
    void Apply();

    float elapsed = SHOW_TIME;  // not showing
    bool motion = true;
};

}  // namespace game
