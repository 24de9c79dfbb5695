/*
 * Dresses one tile of the daily-bonus screen to match the current streak. Init() takes the day
 * from the object's name, fills in the texts, then compares that day with the manager's streak to
 * set check mark, size and frame colour. It keeps the check mark and the frame's own colour in
 * fields so that it can run again.
 */
#include "game/rewards/DailyBonusElement.h"

#include <algorithm>
#include <charconv>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ObjectNames.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/rewards/DailyBonusManager.h"
#include "game/ui/Ui.h"

namespace game {

// "Day_3_x" gives 3 and "Day_12" gives 12, since without a second "_" the digits run to the end.
// "Day_3a" gives 0 because the whole piece must be a number.
int32_t DailyBonusElement::DayOf(const std::string& name) {
    const size_t start = name.find('_');
    if (start == std::string::npos) return 0;
    const size_t end = name.find('_', start + 1);
    const std::string_view digits = std::string_view(name).substr(start + 1, end == std::string::npos ? end : end - start - 1);
    int32_t day = 0;
    auto [stop, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), day);
    return ec == std::errc() && stop == digits.data() + digits.size() ? day : 0;
}

// Searches depth first, parent before children; an inactive object hides its whole subtree.
engine::GameObject* DailyBonusElement::FindActive(engine::GameObject& root, const std::string& name) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.name == name) return &root;
    for (engine::Transform* child : root.transform.children())
        if (engine::GameObject* found = FindActive(child->gameObject(), name)) return found;
    return nullptr;
}

void DailyBonusElement::Init() {
    day = DayOf(gameObject().name);
    Ui::SetText(FindActive(gameObject(), names::Day), "Day " + std::to_string(day));
    Ui::SetText(FindActive(gameObject(), names::Amount), std::to_string(amount));
    // Kept once found: after it is switched off below, FindActive() could no longer find it.
    if (!checkmark) checkmark = FindActive(gameObject(), names::Checkmark);
    // The streak the open screen grants: it is stored only when the bonus is taken.
    const DailyBonusManager* daily = Manager<DailyBonusManager>();
    const int32_t streak = daily ? daily->currentStreak : 0;

    // With a streak of 3, tiles 1 to 3 are checked and only tile 3 counts as today.
    if (checkmark) checkmark->SetActive(streak >= day);
    // Today's tile stands out: larger, and its frame lit, above even the gold of the last day.
    const bool today = streak == day;
    transform().localScale = today ? engine::Vec3{TODAY_SCALE, TODAY_SCALE, 1} : engine::Vec3{1, 1, 1};
    engine::GameObject* frame = FindActive(gameObject(), names::RoundFrame);
    auto* image = frame ? frame->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // Must be saved before the line below overwrites it, or each further Init() would brighten or
    // dim an already changed colour.
    if (!frameColor) frameColor = image->color;
    image->color = FrameShown(*frameColor, today);
}

// Today a channel of 0.3 becomes 0.66 and 0.5 stops at 1, with full alpha; on other days only
// alpha changes, 1 becoming 0.7.
engine::Color DailyBonusElement::FrameShown(const engine::Color& own, bool today) {
    if (today) {
        auto lit = [](float c) { return std::min(1.0f, c * TODAY_GAIN); };
        return {lit(own.r), lit(own.g), lit(own.b), 1};
    }
    return own.WithAlpha(own.a * OTHER_ALPHA);
}

}  // namespace game
