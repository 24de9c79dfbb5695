// The local ad adapter: both placements ready once started, rewarded requests granted at once.
#include <gtest/gtest.h>

#include <memory>

#include "tests/game/LogCapture.h"
#include "tests/game/ServicesScope.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/services/AdManager.h"
#include "platform/AppSettings.h"

using game::AdManager;

namespace {

// Members are built in the order declared and destroyed in reverse, so the world and its managers
// go first, while the settings and services still exist.
class AdManagerTest : public ::testing::Test {
protected:
    AdManagerTest() {
        settings.adGameId = "1234567";
        services->settings = &settings;
    }

    // The world owns the manager, so the returned reference is valid only until that world is
    // replaced or destroyed.
    AdManager& NewManager() { return world->CreateObject("GameManager").AddComponent<AdManager>(); }

    LogCapture log;
    ServicesScope services;
    platform::AppSettings settings;
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(AdManagerTest, BothPlacementsAreReadyOnceStarted) {
    AdManager& ads = NewManager();
    EXPECT_FALSE(ads.ShortAdReady());
    EXPECT_FALSE(ads.LongAdReady());
    ads.Initialize();
    EXPECT_TRUE(ads.ShortAdReady());
    EXPECT_TRUE(ads.LongAdReady());
    EXPECT_EQ(ads.gameId, "1234567") << "the game's id comes from the settings";
    EXPECT_FALSE(ads.testMode);
}

TEST_F(AdManagerTest, ARewardedRequestBeforeAnyReportIsGrantedAtOnce) {
    AdManager& ads = NewManager();
    int rewards = 0, errors = 0;
    // Initialize is deliberately not called here. The counts are checked right after the call, so
    // the reward has to run before ShowExtraLifeAd returns.
    ads.ShowExtraLifeAd([&] { ++rewards; }, [&] { ++errors; });
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(ads.action) << "nothing stays pending";
    ads.ShowExtraLifeAd(nullptr, [&] { ++errors; });  // the shop's offer passes no failure action
    EXPECT_EQ(errors, 0);
}

TEST_F(AdManagerTest, ARewardMayAskForTheNextReward) {
    AdManager& ads = NewManager();
    int rewards = 0;
    ads.ShowExtraLifeAd([&] {
        ++rewards;
        // This request arrives while the outer reward is still running, so the manager must accept
        // a new one from inside a callback: the outer reward makes the count 1, the inner one 2.
        ads.ShowExtraLifeAd([&] { ++rewards; });
    });
    EXPECT_EQ(rewards, 2);
}

TEST_F(AdManagerTest, AServiceErrorLowersBothPlacementsAndIsLogged) {
    AdManager& ads = NewManager();
    ads.Initialize();
    ads.OnAdsError("no fill");
    EXPECT_FALSE(ads.ShortAdReady());
    EXPECT_FALSE(ads.LongAdReady());
    EXPECT_TRUE(log.Contains("\"no fill\""));
    ads.OnAdsReady("somethingElse");
    EXPECT_FALSE(ads.ShortAdReady());
    EXPECT_FALSE(ads.LongAdReady()) << "unknown placements are ignored";
    ads.OnAdsReady("rewardedVideo");
    EXPECT_TRUE(ads.LongAdReady());
    EXPECT_FALSE(ads.ShortAdReady());
}

TEST_F(AdManagerTest, TheServiceStartsOncePerRunOfTheApp) {
    AdManager& first = NewManager();
    first.Initialize();
    // Lowering the flags first makes a second start visible. Without this error LongAdReady would
    // be true whether or not Initialize ran again.
    first.OnAdsError("gone");
    first.Initialize();
    EXPECT_FALSE(first.LongAdReady()) << "a second start in the same run does nothing";

    // The new world is built before the assignment destroys the old one, and `first` dangles from
    // here on.
    world = std::make_unique<engine::World>();  // the app's next run
    EXPECT_FALSE(AdManager::IsInitialized());
    AdManager& next = NewManager();
    next.Initialize();
    EXPECT_TRUE(next.LongAdReady());
}

}  // namespace
