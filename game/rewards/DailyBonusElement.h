// One day tile of the daily-bonus screen: its day (the number after the first "_" of its name),
// its diamonds (set in the scene), and its check mark once that day of the streak is taken.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DailyBonusElement : public engine::Component {
public:
    int32_t amount = 0;
    int32_t day = 0;
    engine::Ref<engine::GameObject> checkmark;  // the child "Checkmark"
    // The tile frame's own colour (set in the scene, else read from "RoundFrame" once): today's
    // tile shows it lit, the others a little dimmed.
    std::optional<engine::Color> frameColor;

    static constexpr float TODAY_SCALE = 1.16f;
    static constexpr float TODAY_GAIN = 2.2f;   // today's frame, lit: its own hue, brighter
    static constexpr float OTHER_ALPHA = 0.7f;  // how much of the frame the other days show

    void Init();

    // The number after the first "_" of a name, up to the next "_"; 0 when there is none.
    static int32_t DayOf(const std::string& name);
    // The first active descendant (or `root` itself) with exactly this name.
    static engine::GameObject* FindActive(engine::GameObject& root, const std::string& name);
    // The frame colour a tile shows: lit for today, dimmed for the other days.
    static engine::Color FrameShown(const engine::Color& own, bool today);
};

}  // namespace game
