// One day tile of the daily-bonus screen: its day (the number after the first "_" of its name),
// its diamonds (set in the scene), and its check mark once that day of the streak is taken.
#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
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

    void Init();

    // The number after the first "_" of a name, up to the next "_"; 0 when there is none.
    static int32_t DayOf(const std::string& name);
    // The first active descendant (or `root` itself) with exactly this name.
    static engine::GameObject* FindActive(engine::GameObject& root, const std::string& name);
};

}  // namespace game
