#include "game/services/AdManager.h"

#include "engine/Log.h"
#include "game/services/Services.h"
#include "platform/AppSettings.h"

namespace game {

void AdManager::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    startedService = true;
    shortAdReady = false;
    longAdReady = false;
    if (const platform::AppSettings* settings = Services::Get().settings) gameId = settings->adGameId;
    StartLocalAdService();
}

// The desktop's ad service is local: it has nothing to load, so both placements are ready as soon
// as it has started, and it never plays an ad.
void AdManager::StartLocalAdService() {
    OnAdsReady(SHORT_PLACEMENT);
    OnAdsReady(LONG_PLACEMENT);
}

void AdManager::OnAdsReady(std::string_view placementId) {
    if (placementId == LONG_PLACEMENT) {
        longAdReady = true;
    } else if (placementId == SHORT_PLACEMENT) {
        shortAdReady = true;
    }
}

void AdManager::OnAdsError(std::string_view message) {
    shortAdReady = false;
    longAdReady = false;
    engine::Log::Warning("ads: the ad service failed to initialise: \"" + std::string(message) + "\"");
}

// This game shows no ads, so a placement never starts or finishes.
void AdManager::OnAdsDidStart(std::string_view /*placementId*/) {}
void AdManager::OnAdsDidFinish(std::string_view /*placementId*/, bool /*completed*/) {}

void AdManager::ShowExtraLifeAd(std::function<void()> action, std::function<void()> /*error*/) {
    // Granted at once: the reward has run when the call returns and nothing stays pending.
    this->action = nullptr;
    if (action) action();
}

void AdManager::OnDestroy() {
    // The object that started the ad service lives for the whole run; its end is the run's end.
    if (startedService) isInitialized = false;
}

}  // namespace game
