// The ad service adapter: tracks whether the two ad placements are ready and grants rewarded
// requests. This game shows no ads: every rewarded request runs its reward at once.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace game {

class AdManager : public engine::Component {
public:
    static constexpr std::string_view SHORT_PLACEMENT = "video";
    static constexpr std::string_view LONG_PLACEMENT = "rewardedVideo";  // the rewarded one

    std::string gameId;            // the game's identifier with the ad service, from the settings
    const bool testMode = false;   // passed to the ad service
    bool shortAdReady = false;     // "video" is ready
    bool longAdReady = false;      // "rewardedVideo" is ready
    std::function<void()> action;  // the pending reward
    std::function<void()> error;   // the pending failure

    // Starts the ad service once per run of the app; the local service reports both placements
    // ready straight away.
    void Initialize();

    // The ad service's reports.
    void OnAdsReady(std::string_view placementId);
    void OnAdsError(std::string_view message);
    void OnAdsDidStart(std::string_view placementId);
    void OnAdsDidFinish(std::string_view placementId, bool completed);

    bool ShortAdReady() const { return shortAdReady; }
    bool LongAdReady() const { return longAdReady; }

    // A rewarded request: `action` has run when this returns; `error` is never needed.
    void ShowExtraLifeAd(std::function<void()> action, std::function<void()> error = {});

    // True once the ad service has been started in this run of the app.
    static bool IsInitialized() { return isInitialized; }

    void OnDestroy() override;

private:
    void StartLocalAdService();

    static inline bool isInitialized = false;  // shared by every instance: the run's ad service
    bool startedService = false;               // this instance started it, so its end ends the run's
};

}  // namespace game
