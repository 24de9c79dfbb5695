// A walk through every screen of the real binary, run headless against a time server on
// 127.0.0.1, that presses every button a player sees and checks it did what it says: the scene
// or screen it opens, the value it changes. The script is fed line by line, so that where it
// waits for the trusted clock real time passes between frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/JsonValue.h"
#include "tests/common/TempFolder.h"
#include "tests/common/TestHttpServer.h"

namespace {

using Check = std::function<void(const JsonValue&)>;

// The time server's date, Thu, 24 Dec 2026 02:00:00 GMT, as a stored tick stamp.
const std::string NOW = "639336744000000000";

// One line of the script, and for a line that prints, what its output must show.
struct Step {
    std::string line;
    Check check;
    std::string why;
};

// The walk as it is written: lines, and queries with their checks, in order.
class Walk {
public:
    Walk& Do(const std::string& line) {
        steps_.push_back({line, nullptr, {}});
        return *this;
    }
    // Presses a button and runs the frames that act on it (a scene switch lands at a frame's end).
    Walk& Press(const std::string& name, int frames = 2) {
        Do("press " + name);
        return Do("frames " + std::to_string(frames));
    }
    Walk& Key(int frames = 3) {
        Do("key back");
        return Do("frames " + std::to_string(frames));
    }
    Walk& Scene(const std::string& scene) {
        return Query(
            "scene", [scene](const JsonValue& v) { EXPECT_EQ(v["scene"].String(), scene); }, "in " + scene);
    }
    Walk& Shown(const std::string& name, bool shown = true) {
        return Query(
            "show " + name, [shown](const JsonValue& v) { EXPECT_EQ(v["active"].Bool(!shown), shown); },
            name + (shown ? " shown" : " hidden"));
    }
    Walk& Sprite(const std::string& name, const std::string& sprite) {
        return Query(
            "show " + name, [sprite](const JsonValue& v) { EXPECT_EQ(v["sprite"].String(), sprite); },
            name + " shows " + sprite);
    }
    Walk& Text(const std::string& name, const std::string& text) {
        return Query(
            "show " + name, [text](const JsonValue& v) { EXPECT_EQ(v["text"].String(), text); },
            name + " reads " + text);
    }
    Walk& Interactable(const std::string& name, bool on) {
        return Query(
            "show " + name, [on](const JsonValue& v) { EXPECT_EQ(v["interactable"].Bool(!on), on); },
            name + (on ? " pressable" : " not pressable"));
    }
    // A stored integer; a key never stored reads as 0.
    Walk& Stored(const std::string& key, int value) {
        return Query(
            "store " + key,
            [value](const JsonValue& v) { EXPECT_EQ(v["absent"].Bool() ? 0 : v["int"].Number(-1), value); },
            key + " = " + std::to_string(value));
    }
    Walk& Query(const std::string& line, Check check, const std::string& why) {
        steps_.push_back({line, std::move(check), why});
        return *this;
    }
    // Frames with real time between them until the trusted clock's answer has come: a fresh
    // player's daily bonus is then ready.
    Walk& WaitForClock() { return Do("await DailyBonusButton interactable 20"); }
    // The stored diamonds, handed to `check` (to compare with what an earlier query kept).
    Walk& Coins(std::function<void(int)> check, const std::string& why) {
        return Query(
            "store coins", [check](const JsonValue& v) { check(static_cast<int>(v["int"].Number(-1))); },
            why);
    }

    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

// Runs the walk on the binary; returns its exit code, its printed lines and its errors.
struct BinaryRun {
    int rc = -1;
    std::vector<JsonValue> lines;
    std::string errors;
};

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

BinaryRun RunBinary(const Walk& walk, const TempFolder& dir, const std::string& timeServer) {
    const char* binary = std::getenv("QV_BINARY");
    BinaryRun run;
    if (!binary) return run;
    const std::string command = std::string(binary) + " --headless --script - --seed 3 --data-dir '" +
                                (dir / "data").string() + "' --set time_server=" + timeServer + " >'" +
                                (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    FILE* game = popen(command.c_str(), "w");
    if (!game) return run;
    for (const Step& step : walk.steps()) {
        // QV_WALK_ECHO=1 prints the script as it goes, to replay a failing walk by hand.
        if (std::getenv("QV_WALK_ECHO")) std::fprintf(stderr, "%s\n", step.line.c_str());
        std::fprintf(game, "%s\n", step.line.c_str());
    }
    const int status = pclose(game);
    run.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.lines = ParseJsonLines(ReadFile(dir / "out.txt"));
    run.errors = ReadFile(dir / "err.txt");
    return run;
}

void CheckRun(const Walk& walk, const BinaryRun& run) {
    ASSERT_EQ(run.rc, 0) << run.errors;
    size_t at = 0;
    for (const Step& step : walk.steps()) {
        if (!step.check) continue;
        ASSERT_LT(at, run.lines.size()) << "no output for: " << step.line;
        SCOPED_TRACE(step.line + " (" + step.why + ")");
        step.check(run.lines[at++]);
    }
    EXPECT_EQ(at, run.lines.size()) << "every printed line belongs to a query";
}

class ButtonWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("QV_BINARY")) GTEST_SKIP() << "QV_BINARY names no game binary";
    }
    TempFolder dir;
    TestHttpServer timeServer{{{"/", {HttpReply(200, "Date: Thu, 24 Dec 2026 02:00:00 GMT\r\n", "")}}}};
};

TEST_F(ButtonWalkTest, TheMenuItsSwitchesAndEverySceneItOpens) {
    Walk walk;
    walk.Do("set playedBefore int 1")
        .Do("frames 3")
        .WaitForClock()
        .Scene("GameScene")
        .Shown("MainMenuCanvas");

    // The switches: each press changes the picture, the second one puts it back.
    walk.Sprite("SoundButton", "icon_sound_on").Press("SoundButton").Sprite("SoundButton", "icon_sound_off");
    walk.Press("SoundButton").Sprite("SoundButton", "icon_sound_on");
    walk.Press("NotificationsButton")
        .Sprite("NotificationsButton", "icon_notifications_off")
        .Stored("notification_on", 0);
    walk.Press("NotificationsButton")
        .Sprite("NotificationsButton", "icon_notifications_on")
        .Stored("notification_on", 1);

    // The plus button. A fresh player has every timed reward ready: the wheel's and the daily
    // bonus's buttons pulse, and the menu stays.
    walk.Shown("MainMenuExclamation").Press("MainMenuPlusButton").Do("seconds 0.5").Scene("GameScene");
    walk.Query(
        "show WheelButton", [](const JsonValue& v) { EXPECT_GT(v["scale"][0].Number(), 1.1); },
        "the wheel's button pulses");
    walk.Query(
        "show DailyBonusButton", [](const JsonValue& v) { EXPECT_GT(v["scale"][0].Number(), 1.1); },
        "the daily bonus's button pulses");
    walk.Do("seconds 3");

    // With the wheel and the daily bonus taken just now, only the free diamonds are ready: the
    // shop opens at them. The menu is built again on the way back from the challenges.
    walk.Do("set wheel_lastTime string " + NOW).Do("set dailyBonus_lastTime string " + NOW);
    walk.Press("ChallengeButton").Press("ExitButton", 3).Shown("MainMenuExclamation");
    walk.Press("MainMenuPlusButton", 3).Scene("ShopScene");
    walk.Query(
        "show ShopText",
        [](const JsonValue& v) {
            // The list's view spans the screen's height (1920 pixels) less its header and margins.
            EXPECT_GT(v["position"][1].Number(), 40);
            EXPECT_LT(v["position"][1].Number(), 1600);
        },
        "the free diamonds' heading is in the view");

    // The free diamonds pay 100 and lock for twelve hours; the back key leaves the shop.
    walk.Shown("ShopItemWatchAd/LoadingImage", false).Interactable("ShopItemWatchAd/WatchAdButton", true);
    walk.Stored("coins", 0)
        .Press("ShopItemWatchAd/WatchAdButton")
        .Stored("coins", 100)
        .Text("CoinsAmount", "100");
    walk.Text("ShopItemWatchAd/LockedImage/TimeLeft", "11:59:59")
        .Interactable("ShopItemWatchAd/WatchAdButton", false);
    walk.Key().Scene("GameScene");

    // Nothing ready: the badge is hidden and the plus button opens the shop.
    walk.Do("frames 3").Shown("MainMenuExclamation", false).Press("MainMenuPlusButton", 3).Scene("ShopScene");
    walk.Press("ExitButton").Scene("GameScene");
    walk.Press("ShopButton").Scene("ShopScene").Shown("ShopItemWatchAd/LockedImage").Key().Scene("GameScene");

    // The design shop and the challenges: the exit button and the back key both return.
    for (const char* button : {"BackgroundButton", "ChallengeButton"}) {
        walk.Press(button).Query(
            "scene", [](const JsonValue& v) { EXPECT_NE(v["scene"].String(), "GameScene"); },
            std::string(button) + " leaves the menu");
        walk.Press("ExitButton").Scene("GameScene").Press(button).Key().Scene("GameScene");
    }
    walk.Press("BackgroundButton")
        .Scene("ShopSceneBackground")
        .Key()
        .Press("ChallengeButton")
        .Scene("ChallengeScene")
        .Key();

    // The back key on the menu does nothing.
    walk.Key().Scene("GameScene").Shown("MainMenuCanvas");

    const BinaryRun run = RunBinary(walk, dir, timeServer.Url("/"));
    CheckRun(walk, run);
}

TEST_F(ButtonWalkTest, PlayPauseAndGameOver) {
    Walk walk;
    walk.Do("set playedBefore int 1").Do("frames 3");
    walk.Press("PlayButton").Shown("GameCanvas").Shown("MainMenuCanvas", false);
    // Pause, then resume through the countdown.
    walk.Press("PauseButton").Shown("PauseCanvas").Shown("GameCanvas", false);
    walk.Press("ResumeButton").Shown("PauseCanvas", false).Shown("CountdownCanvas");
    walk.Do("seconds 4").Shown("GameCanvas");
    // Restart: a new game at once, no countdown.
    walk.Press("PauseButton").Press("RestartButton").Shown("PauseCanvas", false).Shown("GameCanvas");
    walk.Query(
        "tag score", [](const JsonValue& v) { EXPECT_EQ(v["text"].String(), "0"); }, "a fresh score");
    // Menu: back to the main menu.
    walk.Press("PauseButton").Press("MenuButton").Shown("MainMenuCanvas").Shown("PauseCanvas", false);

    // A game played out: the ball gets away, the result screen shows.
    walk.Press("PlayButton").Do("seconds 150").Shown("GameOverCanvas");
    walk.Press("ShareButton").Shown("GameOverCanvas");  // shares (or says it cannot) and stays
    walk.Press("BackButton").Shown("MainMenuCanvas").Shown("GameOverCanvas", false);
    walk.Press("PlayButton").Do("seconds 150").Shown("GameOverCanvas");
    walk.Press("ReplayButton").Shown("GameCanvas").Shown("GameOverCanvas", false);

    const BinaryRun run = RunBinary(walk, dir, timeServer.Url("/"));
    CheckRun(walk, run);
}

TEST_F(ButtonWalkTest, TheRewardScreensTheShopsTheChallengesAndTheTutorial) {
    // A first run gives the player diamonds and a challenge ready to claim.
    Walk setUp;
    setUp.Do("set coins int 5000")
        .Do("set playedBefore int 1")
        .Do("set challenge_progress_hit_bars_all int 1000000");
    setUp.Do("frames 2");
    CheckRun(setUp, RunBinary(setUp, dir, timeServer.Url("/")));

    auto kept = std::make_shared<int>(0);
    auto keep = [kept](int coins) { *kept = coins; };
    auto grew = [kept](int coins) { EXPECT_GT(coins, *kept); };
    auto fell = [kept](int coins) { EXPECT_LT(coins, *kept); };
    Walk walk;
    walk.Do("frames 3").WaitForClock();

    // The daily bonus: its tiles, then the dialog; the normal reward pays and closes it.
    walk.Coins(keep, "before the daily bonus").Press("DailyBonusButton").Do("seconds 7");
    walk.Shown("DailyBonusCanvas").Shown("DailyBonusEndDialog").Press("NormalReward").Do("seconds 2");
    walk.Coins(grew, "the daily bonus paid").Shown("MainMenuCanvas");

    // The wheel: Spin turns it and the prize is paid; Close brings the menu back.
    walk.Coins(keep, "before the wheel").Press("WheelButton").Shown("WheelCanvas").Press("SpinButton");
    walk.Do("seconds 20").Shown("EndDialog").Press("EndButton").Do("seconds 1");
    walk.Shown("WheelCanvas", false).Shown("MainMenuCanvas").Coins(grew, "the wheel paid its prize");

    // The design shop: the arrows move between designs, Buy buys the one shown.
    walk.Press("BackgroundButton").Do("seconds 1.5").Shown("ArrowLeft", false).Shown("ArrowRight");
    walk.Press("ArrowRight").Do("seconds 1").Shown("BackgroundCanvas/Background_2").Shown("ArrowLeft");
    walk.Press("ArrowLeft").Do("seconds 1").Shown("BackgroundCanvas/Background_1");
    walk.Coins(keep, "before a design").Press("BuyButton").Stored("BACKGROUND_1_owned", 1);
    walk.Coins(fell, "the design was paid for").Key();

    // The shop: a ball, its own-state switch, and the two bonuses.
    walk.Press("ShopButton").Do("seconds 1").Coins(keep, "before a ball").Press("Content/BALL_1/BuyButton");
    walk.Stored("BALL_1_owned", 1).Coins(fell, "the ball was paid for");
    walk.Stored("BALL_active", 1).Press("Content/BALL_1/OwnState").Stored("BALL_active", 0);
    walk.Press("Content/ShopItemExtraLife/BuyButton").Stored("EXTRA_LIFE_amount", 1);
    walk.Press("Content/ShopItemWatcher/BuyButton").Stored("WATCHER_amount", 1).Press("ExitButton");

    // The challenges: a reached goal's claim pays its reward.
    walk.Press("ChallengeButton").Do("seconds 1").Interactable("Challenge_hit_bars_all/ClaimButton", true);
    walk.Coins(keep, "before the claim")
        .Press("Challenge_hit_bars_all/ClaimButton")
        .Coins(grew, "the claim paid");
    walk.Press("ExitButton");

    // Play with a watcher owned: the offer comes first and its button spends one.
    walk.Press("PlayButton").Shown("WatcherButton").Press("WatcherButton").Stored("WATCHER_amount", 0);
    walk.Shown("GameCanvas")
        .Do("seconds 150")
        .Shown("GameOverCanvas")
        .Press("BackButton")
        .Shown("MainMenuCanvas");

    const BinaryRun run = RunBinary(walk, dir, timeServer.Url("/"));
    CheckRun(walk, run);

    // A new player: Play starts the tutorial, whose skip button starts the game after a countdown.
    TempFolder fresh;
    Walk tutorial;
    tutorial.Do("frames 3")
        .Press("PlayButton")
        .Shown("TutorialCanvas")
        .Press("SkipTutorialButton")
        .Do("seconds 3.5");
    tutorial.Shown("TutorialCanvas", false).Shown("GameCanvas").Stored("playedBefore", 1);
    CheckRun(tutorial, RunBinary(tutorial, fresh, timeServer.Url("/")));
}

}  // namespace
