// The button handlers as a player meets them in the real game: the back key, the press sound,
// the plus button, the free diamonds, the switches and the development build's helpers.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Managers.h"
#include "game/core/SceneManager.h"
#include "tests/game/FlowGame.h"
#include "game/progress/PlayerPrefsManager.h"
#include "game/rewards/GameNotification.h"
#include "game/rewards/NotificationManager.h"
#include "game/shop/ShopAd.h"
#include "game/shop/SpriteManager.h"
#include "game/ui/AnimatedTextPlayer.h"
#include "game/ui/ClickHandler.h"

namespace {

using game::GameManager;

// The tests drive a whole game through FlowGame: they press buttons by object path, step frames,
// and then read the scene, the store, the recorded audio calls and the labels. Much of the
// behaviour hangs on the game's clock, which needs a few frames after the start before it is
// ready, so tests of the timed offer step those frames first. Some tests call the handler
// directly, to reach code that a missing or disabled button would keep a player from. The last
// test builds its own harness, because the development option must be set before the game starts.
class ButtonHandlersTest : public ::testing::Test {
protected:
    GameManager& gm() const { return *game::Controller(); }
    std::string Scene() const { return game.world().activeScene(); }
    // Looked up afresh on each call, because a scene change can replace the object. The active
    // scene must contain a ClickHandler.
    game::ClickHandler& Handler() const {
        return *game.Find("ClickHandler")->GetComponent<game::ClickHandler>();
    }
    // The cast is unchecked and holds only while the harness runs the game on the simulated audio
    // backend.
    engine::SimulatedAudio& Audio() const {
        return static_cast<engine::SimulatedAudio&>(game.world().audio());
    }
    // Counts from the last ClearCalls on; each matching record adds the comparison's true as 1.
    int Effects(const std::string& clip) const {
        int n = 0;
        for (const auto& c : Audio().calls()) n += c.what == "effect" && c.clip == clip;
        return n;
    }
    // A missing object and a switched-off button both give false, so an expected false says more
    // next to a check that the item is shown.
    bool Interactable(const char* path) const {
        engine::GameObject* o = game.Find(path);
        return o && o->GetComponent<engine::Button>()->IsInteractable();
    }
    int Coins() const { return game.store().GetInt("coins", 0); }
    // The clock has to be ready before the shop opens, or the item would start in its loading
    // state. The function returns void because the ASSERT macros leave it with a plain return.
    void OpenShopWithClock() {
        game.Frames(3);
        ASSERT_TRUE(gm().TimeReady());
        ASSERT_TRUE(game.Press("ShopButton"));
        game.Frames(2);
        ASSERT_EQ(Scene(), "ShopScene");
    }

    FlowGame game;
};

// ---------------------------------------------------------------- the back key

class BackKeyTest : public ButtonHandlersTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackKeyTest, LeavesTheSecondarySceneForTheGameScene) {
    ASSERT_TRUE(game.Press(GetParam()));
    game.Frames(1);
    // Without this check a press that changed nothing would pass, since the test would already be
    // in the scene it expects to return to.
    ASSERT_NE(Scene(), "GameScene");
    game.runner().Back();
    game.Frames(2);
    EXPECT_EQ(Scene(), "GameScene");
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackKeyTest,
                         ::testing::Values("ShopButton", "BackgroundButton", "ChallengeButton"));

TEST_F(ButtonHandlersTest, TheBackKeyDoesNothingInTheGameScene) {
    game.runner().Back();
    game.Frames(2);
    EXPECT_EQ(Scene(), "GameScene");
    EXPECT_TRUE(game.Shown("MainMenuCanvas"));
    // A reload of the same scene would end with the same name and canvas, so the switching flag is
    // checked as well.
    EXPECT_FALSE(gm().sceneManager->switching);

    game.store().SetInt("playedBefore", 1);  // no tutorial first
    ASSERT_TRUE(game.Press("PlayButton"));
    game.Seconds(0.5);
    ASSERT_TRUE(gm().gameStarted);
    game.runner().Back();
    game.Frames(2);
    EXPECT_TRUE(gm().gameStarted) << "play goes on";
    EXPECT_FALSE(gm().paused);
}

// ---------------------------------------------------------------- the press sound

TEST_F(ButtonHandlersTest, EveryButtonClicksOncePerPress) {
    // Drops whatever the start of the game played, so the counts below can be absolute. They then
    // add up across the scene changes: 1, 2, 3.
    Audio().ClearCalls();
    ASSERT_TRUE(game.Press("NotificationsButton"));
    EXPECT_EQ(Effects("click"), 1);
    ASSERT_TRUE(game.Press("ChallengeButton"));  // bound by the controller, not by a handler
    game.Frames(1);
    EXPECT_EQ(Effects("click"), 2);
    ASSERT_TRUE(game.Press("ExitButton"));  // a button of another scene
    EXPECT_EQ(Effects("click"), 3);
    game.Frames(1);
    ASSERT_EQ(Scene(), "GameScene");
    // A button whose own handler asks for the click as well still clicks once.
    game.Frames(3);
    gm().ShowWheel();
    game.Frames(2);
    // Showing the wheel may play effects of its own, so this press is measured against the count
    // just before it.
    const int before = Effects("click");
    ASSERT_TRUE(game.Press("SpinButton"));
    EXPECT_EQ(Effects("click"), before + 1);
}

// ---------------------------------------------------------------- the free diamonds

TEST_F(ButtonHandlersTest, TheFreeDiamondsWaitForTheClockWithTheirButtonOff) {
    // The frames let the clock's first answer arrive before the time is cleared; otherwise that
    // answer could overwrite the zero.
    game.Frames(3);
    gm().time = 0;  // the clock is not ready (as just after a return from the background)
    ASSERT_TRUE(game.Press("ShopButton"));
    game.Frames(5);
    ASSERT_EQ(Scene(), "ShopScene");
    EXPECT_TRUE(game.Shown("ShopItemWatchAd/LoadingImage"));
    EXPECT_FALSE(Interactable("ShopItemWatchAd/WatchAdButton"));
    const int coins = Coins();
    Handler().RewardShopAd();  // however it is reached, nothing is paid without a trusted time
    EXPECT_EQ(Coins(), coins);
    // The time of the last taking is kept as text, and \"0\" is also the default read here, so an
    // absent entry and a stored zero both count as not taken.
    EXPECT_EQ(game.store().GetString("shopAd_lastTime", "0"), "0");

    gm().time = 629197085770000000;  // the answer arrives
    game.Frames(2);
    EXPECT_FALSE(game.Shown("ShopItemWatchAd/LoadingImage"));
    EXPECT_TRUE(Interactable("ShopItemWatchAd/WatchAdButton"));
    gm().time = 0;  // and goes again with the shop open: the button goes off with it
    game.Frames(2);
    EXPECT_FALSE(Interactable("ShopItemWatchAd/WatchAdButton"));
    EXPECT_TRUE(game.Shown("ShopItemWatchAd/LoadingImage"));
}

TEST_F(ButtonHandlersTest, TheFreeDiamondsPressedAsTheAppComesBackAreRefusedAloudNotSilently) {
    OpenShopWithClock();
    const int coins = Coins();
    Audio().ClearCalls();
    // Back from the background: the clock is fetched again, and in that very frame the button,
    // still on, takes the press.
    game.runner().Background(true);
    game.runner().Background(false);
    // No frame may run between the return and the press: the item follows the clock frame by frame
    // and would switch its button off, and the handler's own refusal would go untested.
    ASSERT_FALSE(gm().TimeReady());
    ASSERT_EQ(game.runner().Press("ShopItemWatchAd/WatchAdButton"), "");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(game.store().GetString("shopAd_lastTime", "0"), "0");
    EXPECT_EQ(Effects("error"), 1);
    engine::GameObject* message = gm().atp->atpObject.get();
    ASSERT_NE(message, nullptr) << "a floating message, as the other refusals";
    EXPECT_TRUE(message->activeInHierarchy());
    // Compared with the handler's constant, so a new wording needs no change here.
    EXPECT_EQ(message->GetComponent<engine::Text>()->text, game::ClickHandler::SHOP_AD_NOT_READY);
    EXPECT_EQ(message->GetComponent<engine::Text>()->color, engine::Color::Hex(0xFF3B3B));
}

TEST_F(ButtonHandlersTest, NeverTakenTheFreeDiamondsAreReadyWithTheClock) {
    OpenShopWithClock();
    EXPECT_FALSE(game.Shown("ShopItemWatchAd/LoadingImage"));
    EXPECT_FALSE(game.Shown("ShopItemWatchAd/LockedImage"));
    EXPECT_TRUE(Interactable("ShopItemWatchAd/WatchAdButton"));
}

TEST_F(ButtonHandlersTest, TakingTheFreeDiamondsPaysAHundredAndStartsTheCountdownAt115959) {
    OpenShopWithClock();
    const int coins = Coins();
    Audio().ClearCalls();
    ASSERT_TRUE(game.Press("ShopItemWatchAd/WatchAdButton"));
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(game.TextOf("CoinsAmount"), std::to_string(coins + 100));
    EXPECT_EQ(Effects("buy"), 1);
    EXPECT_EQ(game.Events("shop_ad"), 1);
    EXPECT_NE(game.store().GetString("shopAd_lastTime", "0"), "0");
    EXPECT_TRUE(game.Shown("ShopItemWatchAd/LockedImage"));
    EXPECT_EQ(game.TextOf("ShopItemWatchAd/LockedImage/TimeLeft"), "11:59:59");
    EXPECT_FALSE(Interactable("ShopItemWatchAd/WatchAdButton"));
    // Slightly more than one second, so that the label must change. About 43198.98 s remain, which
    // round up to 43199 and, less one, read 11:59:58.
    game.Seconds(1.02);
    EXPECT_EQ(game.TextOf("ShopItemWatchAd/LockedImage/TimeLeft"), "11:59:58");

    // The next visit finds the offer still locked.
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(1);
    ASSERT_TRUE(game.Press("ShopButton"));
    // The item is built anew on this visit, so its lock can come only from the time in the store.
    game.Frames(3);
    EXPECT_TRUE(game.Shown("ShopItemWatchAd/LockedImage"));
    EXPECT_FALSE(Interactable("ShopItemWatchAd/WatchAdButton"));
}

TEST_F(ButtonHandlersTest, TheFreeDiamondsComeBackTwelveHoursLater) {
    game.Frames(3);
    // Taken 12 hours and 2 seconds before the server's date.
    const int64_t now = gm().GetTime();
    // Times are in ticks, 10,000,000 to the second. Adding two seconds to the moment twelve hours
    // ago leaves the offer with 2 s still to wait.
    game.store().SetString("shopAd_lastTime",
                           std::to_string(now - game::ShopAd::WAIT_TIME + 2 * 10'000'000LL));
    ASSERT_TRUE(game.Press("ShopButton"));
    game.Frames(2);
    // Two frames later about 1.97 s remain; rounded up to 2 and less one, the label reads one
    // second.
    EXPECT_EQ(game.TextOf("ShopItemWatchAd/LockedImage/TimeLeft"), "00:00:01");
    EXPECT_FALSE(Interactable("ShopItemWatchAd/WatchAdButton"));
    game.Seconds(2.5);
    EXPECT_FALSE(game.Shown("ShopItemWatchAd/LockedImage"));
    EXPECT_TRUE(Interactable("ShopItemWatchAd/WatchAdButton"));
}

TEST_F(ButtonHandlersTest, TheFreeDiamondsOutsideTheShopPayWithoutTouchingTheShopsItem) {
    game.Frames(3);
    const int coins = Coins();
    // Called in the game scene, where no shop item exists, so paying and storing the time must not
    // depend on finding one.
    Handler().RewardShopAd();
    EXPECT_EQ(Coins(), coins + 100);
    EXPECT_EQ(Scene(), "GameScene");
    const int64_t taken = std::stoll(game.store().GetString("shopAd_lastTime", "0"));
    // The tolerance of 1e6 ticks is a tenth of a second, enough for the stored time and this later
    // reading to differ by a few frames.
    EXPECT_NEAR(static_cast<double>(taken), static_cast<double>(gm().GetTime()), 1e6);
    // The reminder is planned for the moment the offer is ready again.
    const game::GameNotification* reminder =
        gm().notificationManager->GetNotification(game::NotificationType::SHOP_AD);
    ASSERT_NE(reminder, nullptr);
    // An exact match: the reminder has to be worked out from the same time that was stored, not
    // from a second reading of the clock.
    EXPECT_EQ(reminder->time, taken + game::ShopAd::WAIT_TIME);
    EXPECT_NE(game.store().GetString("notification_3", ""), "");

    // The shop's item was not there to touch; the next visit finds it locked from the stored time.
    ASSERT_TRUE(game.Press("ShopButton"));
    game.Frames(2);
    EXPECT_TRUE(game.Shown("ShopItemWatchAd/LockedImage"));
    EXPECT_FALSE(Interactable("ShopItemWatchAd/WatchAdButton"));
}

TEST(ShopAdTextTest, TimeLeftReadsHoursMinutesAndSeconds) {
    struct Case {
        int64_t ticks;
        const char* text;
    };
    constexpr int64_t S = 10'000'000;
    // The cases fit one rule: round up to whole seconds, take one away, and stop at zero. Half a
    // second under twelve hours is 43199.5 s, which rounds to 43200 and reads as 43199, or
    // 11:59:59. A hundred hours is 360000 s and reads as 359999, or 99:59:59, the most that two
    // digits of hours can show.
    for (const Case& c : {Case{game::ShopAd::WAIT_TIME, "11:59:59"},
                          {game::ShopAd::WAIT_TIME - S / 2, "11:59:59"},
                          {game::ShopAd::WAIT_TIME - S, "11:59:58"},
                          {61 * S, "00:01:00"},
                          {S, "00:00:00"},
                          {1, "00:00:00"},
                          {0, "00:00:00"},
                          {-5 * S, "00:00:00"},
                          {100 * 3600 * S, "99:59:59"}})
        EXPECT_EQ(game::ShopAd::FormatTimeLeft(c.ticks), c.text) << c.ticks;
    // A last time of zero means never taken, so the offer is open although only one tick has
    // passed since then.
    EXPECT_TRUE(game::ShopAd::Available(0, 1));
    EXPECT_FALSE(game::ShopAd::Available(100, 100 + game::ShopAd::WAIT_TIME - 1));
    // The limit is inclusive: the offer opens on the exact tick at which the wait is over, and one
    // tick earlier it is still closed.
    EXPECT_TRUE(game::ShopAd::Available(100, 100 + game::ShopAd::WAIT_TIME));
}

// ---------------------------------------------------------------- the switches

TEST_F(ButtonHandlersTest, TwoPressesOfTheNotificationsSwitchRestoreTheChoiceAndThePicture) {
    // Finds the button on every call, since the scene visit and the reboot below can leave a
    // different object under that name.
    auto picture = [this] { return game.Find("NotificationsButton")->GetComponent<engine::Image>()->sprite; };
    const engine::SpritePtr on = gm().spriteManager->notifications_on;
    const engine::SpritePtr off = gm().spriteManager->notifications_off;
    game.Frames(1);
    ASSERT_EQ(picture(), on);
    ASSERT_TRUE(game.Press("NotificationsButton"));
    EXPECT_FALSE(gm().notificationManager->notificationsOn);
    // The default of -1 tells a stored 0 from a choice that was never saved.
    EXPECT_EQ(game.store().GetInt("notification_on", -1), 0);
    EXPECT_EQ(picture(), off);

    // The switch keeps its picture across a visit to another scene.
    ASSERT_TRUE(game.Press("ShopButton"));
    ASSERT_TRUE(game.Press("ExitButton"));
    game.Frames(2);
    EXPECT_EQ(picture(), off);

    ASSERT_TRUE(game.Press("NotificationsButton"));
    EXPECT_TRUE(gm().notificationManager->notificationsOn);
    EXPECT_EQ(game.store().GetInt("notification_on", -1), 1);
    EXPECT_EQ(picture(), on);

    // Switched off, the next run of the game shows the switch off from its first frame.
    ASSERT_TRUE(game.Press("NotificationsButton"));
    // The store outlives the reboot, so the switch must come up off from the saved value alone.
    game.Reboot();
    game.Frames(1);
    EXPECT_FALSE(gm().notificationManager->notificationsOn);
    // The sprite is read from the new run's manager; the pointers taken at the top came from the
    // run before.
    EXPECT_EQ(picture(), gm().spriteManager->notifications_off);
}

// ---------------------------------------------------------------- development build

TEST_F(ButtonHandlersTest, APlayersBuildHasNoResetOrFreeDiamondButtonsAndRefusesThem) {
    EXPECT_EQ(game.Find("DevClearButton"), nullptr);
    EXPECT_EQ(game.Find("DevDiamondsButton"), nullptr);
    game.store().SetInt("coins", 7);
    // Loads the 7 into the manager, so that the store and the memory agree before the refusals. A
    // payment would then raise the sum and a reset would bring it to the default of 0.
    gm().playerPrefsManager->Init();
    Handler().AddDiamonds();
    Handler().ClearPlayerPrefs();
    EXPECT_EQ(Coins(), 7);
}

TEST(DevelopmentButtonsTest, ResetAndAThousandDiamonds) {
    // Declared before the game that asks it for the time, so it is destroyed after it.
    FakeTimeServer server;
    GameHarness::Options options = FlowGame::WithClock(server);
    options.developmentBuild = true;
    GameHarness game(options);
    game.Frames(2);
    ASSERT_TRUE(game.Press("DevDiamondsButton"));
    EXPECT_EQ(game.store().GetInt("coins", 0), 1000);
    game.store().SetInt("highscore", 55);
    ASSERT_TRUE(game.Press("DevClearButton"));
    game.Frames(1);
    // Reading with a default of -1 shows that the key is gone, not merely set to zero.
    EXPECT_EQ(game.store().GetInt("coins", -1), -1) << "nothing stored any more";
    EXPECT_EQ(game::Controller()->playerPrefsManager->coins, 0);
    auto* label = game.Find("CoinsAmount")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(game.Find("HighscoreText")->GetComponent<engine::Text>()->text, "0");
}

}  // namespace
