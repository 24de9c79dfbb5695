// The exclamation badge on the main menu's plus button (a gold disc with its mark, on the button's
// corner): hidden until the trusted clock is ready, then shown while the prize wheel, the daily
// bonus or the free-diamonds offer is ready.
#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/shop/ShopAd.h"

namespace game {

class PlusButton : public engine::Component {
public:
    // The wait between two free-diamonds rewards, in ticks of 100 ns: 12 h.
    static constexpr int64_t SHOP_AD_WAIT_TIME = ShopAd::WAIT_TIME;  // the offer's own wait

    bool animationRunning = false;  // a hint animation started from the plus button runs

    // Hides the badge until the clock is ready, then shows it for the rewards that are ready.
    void Init();
    // The prize wheel and the daily bonus answer for themselves.
    bool WheelAvailable() const;
    bool DailyBonusAvailable() const;
    bool ShopAdAvailble() const;

    // Ready when never taken, or when the trusted time has reached the last time plus the wait.
    static bool Ready(int64_t lastTime, int64_t now, int64_t wait);

private:
    engine::Routine WaitForClock();
    void ShowPictures(bool shown);
    engine::RoutineHandle waiting;
};

}  // namespace game
