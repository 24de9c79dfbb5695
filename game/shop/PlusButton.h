// The exclamation badge on the main menu's plus button, shown when a timed reward is ready. For
// now no reward is ever ready, so the badge stays hidden; the timed rewards fill it in.
#pragma once
#include "engine/Component.h"

namespace game {

class PlusButton : public engine::Component {
public:
    bool animationRunning = false;  // a hint animation runs on the reward buttons

    // Shows or hides the badge for the rewards now ready.
    void Init();
    bool WheelAvailable() const;
    bool DailyBonusAvailable() const;
    bool ShopAdAvailble() const;
};

}  // namespace game
