// Scenario scripts against the demo scene: what they print, what they do to the game and the
// store, and how a line that cannot run stops them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/JsonValue.h"
#include "tests/common/TempFolder.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "tests/demo/headless/DemoScene.h"
#include "frontend/headless/ScenarioRunner.h"
#include "platform/SqliteSettingsStore.h"

namespace {

// Feeds scenario scripts to one runner wired to a demo world, a settings store on disk and two
// string streams, then checks the exit code, the printed JSON lines, the error text and what is
// left in the world and the store. The boot function and the store are set before a script runs,
// so the first run starts the demo scene. A run clears the streams but keeps the world, so later
// scripts in a test carry on from earlier ones. Lines that must be refused are table rows, fed one
// by one to a single parameterised test.
struct Result {
    // Neither 0 nor 2, the codes the tests look for, so a result that was never filled in matches
    // neither.
    int code = -1;
    std::string out, err;
    std::vector<JsonValue> lines;  // stdout, parsed line by line
};

class ScenarioRunnerTest : public ::testing::Test {
protected:
    ScenarioRunnerTest() : store(folder / "player.db"), runner(world, out, err) {
        runner.SetBoot(frontend::BootDemo);
        runner.SetStore(&store);
    }

    // May be called several times in a test: a key held or a scene booted by one script is still
    // there for the next. Line numbers in errors start again at 1, since each call reads a new
    // stream.
    Result Run(const std::string& script) {
        // Without the two resets a second run's result would also hold the first run's output, and
        // the line counts would be off.
        out.str({});
        err.str({});
        std::istringstream in(script);
        Result r;
        r.code = runner.Run(in);
        r.out = out.str();
        r.err = err.str();
        r.lines = ParseJsonLines(r.out);
        return r;
    }

    // Declaration order matters: members are built top to bottom and destroyed in reverse. The
    // store needs the folder's path, and the runner needs the world and both streams, so folder
    // comes first and runner last; the store is also gone before the folder that holds its file.
    TempFolder folder;
    platform::SqliteSettingsStore store;
    engine::World world;
    std::ostringstream out, err;
    frontend::ScenarioRunner runner;
};

// NaN equals nothing, itself included, so an element that falls back to it makes a comparison of
// the whole list fail.
std::vector<double> Numbers(const JsonValue& array) {
    std::vector<double> out;
    for (const JsonValue& v : array.Items()) out.push_back(v.Number(NAN));
    return out;
}

TEST_F(ScenarioRunnerTest, ShowAndTagPrintOneObjectALineInactiveOnesIncluded) {
    const Result r = Run(
        "frames 1\n"
        "show PlayButton\n"
        "show LevelBar\n"
        "show Ball\n"
        "show PausePanel\n"
        "show DemoCanvas/PausePanel/ResumeButton\n"
        "show NoSuchObject\n"
        "tag score\n"
        "tag nobody\n");
    // ASSERT rather than EXPECT: the checks below index into the lines, which would run past the
    // end of the vector if the script had stopped early.
    ASSERT_EQ(r.code, 0) << r.err;
    // Six shows and two tags make eight lines, because a lookup that finds nothing still prints
    // one. Line n therefore belongs to the nth query; the frames command prints nothing.
    ASSERT_EQ(r.lines.size(), 8u) << r.out;

    const JsonValue& play = r.lines[0];
    EXPECT_EQ(play["name"].String(), "PlayButton");
    EXPECT_EQ(play["tag"].String(), "Untagged");
    EXPECT_TRUE(play["active"].Bool());
    EXPECT_EQ(Numbers(play["position"]), (std::vector<double>{540, 960, 0}));  // the screen's centre
    EXPECT_EQ(Numbers(play["scale"]), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(play["rotation"].Number(NAN), 0);
    EXPECT_TRUE(play["interactable"].Bool());
    // A field that does not apply is left out, not printed empty: this button has no text, and the
    // bar below has no interactable.
    EXPECT_FALSE(play.Has("text"));
    ASSERT_EQ(play["color"].Items().size(), 4u);
    // Index 2 is blue: FF is 255, and 255 / 255 = 1.
    EXPECT_NEAR(play["color"][2].Number(), 1.0, 1e-6);  // 0x3CC8FF

    const JsonValue& bar = r.lines[1];
    EXPECT_NEAR(bar["fill"].Number(), 0.25, 1e-6);
    EXPECT_FALSE(bar.Has("interactable"));

    const JsonValue& ball = r.lines[2];
    EXPECT_EQ(ball["tag"].String(), "ball");
    EXPECT_EQ(ball["sprite"].String(), "demo_ball");
    EXPECT_EQ(Numbers(ball["scale"]), (std::vector<double>{0.5, 0.5, 1}));

    EXPECT_EQ(r.lines[3]["name"].String(), "PausePanel");
    // The fallback is true, so a missing field fails this check instead of passing as false.
    EXPECT_FALSE(r.lines[3]["active"].Bool(true));
    EXPECT_EQ(r.lines[4]["name"].String(), "ResumeButton");
    EXPECT_FALSE(r.lines[4]["interactable"].Bool(true));  // hidden with its panel

    EXPECT_EQ(r.lines[5]["name"].String(), "NoSuchObject");
    EXPECT_FALSE(r.lines[5]["found"].Bool(true));
    EXPECT_EQ(r.lines[6]["name"].String(), "ScoreText");
    EXPECT_EQ(r.lines[6]["text"].String(), "0");
    EXPECT_FALSE(r.lines[7]["found"].Bool(true));
}

TEST_F(ScenarioRunnerTest, TextIsPrintedAsAValidJsonString) {
    // Boots the scene first; before that the world has no ScoreText for the lookup below to
    // return.
    ASSERT_EQ(Run("frames 1\n").code, 0);
    // A hex escape takes in as many hex digits as follow it, so the space after \x01 is needed: an
    // "a" directly behind it would become part of the number.
    const std::string awkward = "say \"hi\"\\\n\ttab \x01 and \xC3\xA9";
    // Set on the component directly, since a script line could not carry the newline. The next
    // script runs no frame, so the text is shown just as it was put here.
    world.Find("ScoreText")->GetComponent<engine::Text>()->text = awkward;
    const Result r = Run("show ScoreText\n");
    ASSERT_EQ(r.lines.size(), 1u) << r.out;
    EXPECT_EQ(r.lines[0]["text"].String(), awkward);
}

TEST_F(ScenarioRunnerTest, PressTouchAndMouseEachClickTheButton) {
    const Result r = Run(
        "press PlayButton\n"
        "touch began 540 960\n"
        "frames 1\n"
        "touch ended 540 960\n"
        "frames 1\n"
        "mouse down 540 960\n"
        "mouse up 540 960\n"
        "frames 1\n"
        "touch began 540 960\n"
        "frames 1\n"
        "touch moved 100 100\n"
        "release\n"
        "frames 2\n"  // let go elsewhere: no click
        "show ScoreText\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    // One click each from the press, the touch and the mouse makes 3. The fourth gesture begins on
    // the button but is let go at 100,100 and adds nothing.
    EXPECT_EQ(r.lines[0]["text"].String(), "3");
    EXPECT_EQ(world.input.touchCount, 0);
}

TEST_F(ScenarioRunnerTest, ScenesSwitchAtTheEndOfTheFrame) {
    const Result r = Run(
        "scene\n"
        "press ShopButton\n"
        "scene\n"
        "frames 1\n"
        "scene\n"
        "show PlayButton\n"
        "press BackButton\n"
        "frames 1\n"
        "scene\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 5u);
    EXPECT_EQ(r.lines[0]["scene"].String(), "DemoScene");
    // The shop has been asked for, but no frame has run since the press, so the old scene is still
    // the active one.
    EXPECT_EQ(r.lines[1]["scene"].String(), "DemoScene");
    EXPECT_EQ(r.lines[2]["scene"].String(), "DemoShop");
    // PlayButton went with the demo scene when the shop replaced it.
    EXPECT_FALSE(r.lines[3]["found"].Bool(true));
    EXPECT_EQ(r.lines[4]["scene"].String(), "DemoScene");
}

TEST_F(ScenarioRunnerTest, FramesSecondsAndDragDriveTheClockAndTheFinger) {
    const Result r = Run(
        "frames 50 0.02\n"  // 50 fixed steps of 0.05 units
        "show Ball\n"
        "seconds 1.5\n"
        "drag 100 200 900 200 10\n"
        "show Paddle\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_NEAR(r.lines[0]["position"][0].Number(), 2.5, 1e-4);
    // 50 frames of 0.02 make 1.0, then 1.5 seconds, then the drag: its 10 steps take 12 frames of
    // 1/60, or 0.2. The total is 2.7.
    EXPECT_NEAR(world.time.unscaledTime, 1.0 + 1.5 + 12.0 / 60, 1e-9);
    // Pixel 900 of 1080 on a camera 5.625 units wide centred on 0.
    EXPECT_NEAR(r.lines[1]["position"][0].Number(), -2.8125 + 900.0 / 1080 * 5.625, 1e-4);
    EXPECT_EQ(world.input.touchCount, 0);
}

TEST_F(ScenarioRunnerTest, BackKeyAndAppTripsReachTheGame) {
    const Result r = Run(
        "key back\n"
        "frames 1\n"
        "show PausePanel\n"
        "app background\n"
        "show StatusText\n"
        "app foreground\n"
        "show StatusText\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(r.lines[0]["active"].Bool());
    // No frame is run between the app line and the show, so the game must hear of the trip at
    // once.
    EXPECT_EQ(r.lines[1]["text"].String(), "paused");
    EXPECT_EQ(r.lines[2]["text"].String(), "running");
}

// Arrow keys are held until let go, across frames; opposite keys cancel; Enter is one frame's press.
TEST_F(ScenarioRunnerTest, ArrowKeysStayHeldUntilLetGoAndEnterLastsOneFrame) {
    struct Step {
        const char* script;
        engine::Vec2 axis;
    };
    // Steps build on each other and cannot be reordered. Left is still down when right is pressed,
    // so x goes from -1 to 0; letting left go leaves right alone and x becomes 1.
    const Step steps[] = {
        {"key left down\nframes 3\n", {-1, 0}},
        {"key up down\nframes 1\n", {-1, 1}},
        {"key right down\n", {0, 1}},
        {"key left up\nkey up up\n", {1, 0}},
        {"key down down\nkey right up\n", {0, -1}},
        {"key down up\n", {0, 0}},
    };
    for (const Step& step : steps) {
        // A separate run for each step also shows that held keys outlast the end of a script.
        const Result r = Run(step.script);
        ASSERT_EQ(r.code, 0) << step.script << r.err;
        EXPECT_EQ(world.input.moveAxis.x, step.axis.x) << step.script;
        EXPECT_EQ(world.input.moveAxis.y, step.axis.y) << step.script;
    }
    ASSERT_EQ(Run("key enter\n").code, 0);
    // The script ran no frame, so the press is still waiting to be seen; the single frame below
    // uses it up.
    EXPECT_TRUE(world.input.primaryPressed);
    ASSERT_EQ(Run("frames 1\n").code, 0);
    EXPECT_FALSE(world.input.primaryPressed) << "a press is seen by one frame only";
}

TEST_F(ScenarioRunnerTest, SetAndStoreRoundTripEveryType) {
    const Result r = Run(
        "set coins int -42\n"
        "set volume float 0.25\n"
        "set player string  Ada  Lovelace \n"
        "store coins\n"
        "store volume\n"
        "store player\n"
        "store never_set\n"
        "set coins string now text\n"
        "store coins\n"
        "set zero int 0\n"
        "store zero\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // Six store lines, six results: set prints nothing.
    ASSERT_EQ(r.lines.size(), 6u) << r.out;
    EXPECT_EQ(r.lines[0]["key"].String(), "coins");
    EXPECT_EQ(r.lines[0]["int"].Number(NAN), -42);
    EXPECT_EQ(r.lines[1]["float"].Number(NAN), 0.25);
    // Spaces around the value are trimmed, while the double space inside it is kept.
    EXPECT_EQ(r.lines[2]["string"].String(), "Ada  Lovelace");
    EXPECT_TRUE(r.lines[3]["absent"].Bool());
    EXPECT_EQ(r.lines[4]["string"].String(), "now text");
    // Setting a key with another type replaces the old value, so the int -42 must not show up
    // beside the text.
    EXPECT_FALSE(r.lines[4].Has("int"));
    // A stored zero is a value and prints as one, unlike the key that was never set, which prints
    // as absent.
    EXPECT_EQ(r.lines[5]["int"].Number(NAN), 0);
    // Written to the game's own store, not a copy.
    EXPECT_EQ(store.GetString("coins", ""), "now text");
    EXPECT_EQ(store.GetFloat("volume", 0), 0.25f);
}

// Bytes that are not UTF-8 in a stored string (or a name asked for) must still print valid JSON,
// each broken byte shown as U+FFFD and the good characters kept.
TEST_F(ScenarioRunnerTest, TextsThatAreNotUtf8PrintAsValidJson) {
    const Result r = Run(
        "set name string caf\xe9 \xc3\xa9 \xed\xa0\x80 \xf0\x9f\x98\x80 \xc0\xaf end\xe2\x82\n"
        "store name\n"
        "show No\xffSuchThing\n");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    const std::string bad = "\xEF\xBF\xBD";
    // One mark for each broken byte: e9 lacks its continuation bytes (1), ed a0 80 encodes a
    // surrogate (3), c0 af is an overlong form (2), and e2 82 is cut off by the line's end (2).
    // The two well-formed characters pass unchanged.
    EXPECT_EQ(r.lines[0]["string"].String(),
              "caf" + bad + " \xc3\xa9 " + bad + bad + bad + " \xf0\x9f\x98\x80 " + bad + bad + " end" + bad + bad);
    EXPECT_EQ(r.lines[1]["name"].String(), "No" + bad + "SuchThing");
}

TEST_F(ScenarioRunnerTest, SeedComesBeforeBootAndCommentsAreSkipped) {
    // Outside the range drawn below, so a boot function that was never called cannot match the
    // expected number.
    int atBoot = -1;
    // Takes the place of the fixture's boot function, so it must be set before the first run. It
    // still boots the demo, which the scene line needs.
    runner.SetBoot([&](engine::World& w) {
        atBoot = w.random.Range(0, 1'000'000);
        frontend::BootDemo(w);
    });
    const Result r = Run(
        "# a comment line\n"
        "\n"
        "   seed 7   # then a trailing comment\n"
        "frames 2 # two frames\r\n"
        "scene\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // A new generator with the same seed gives the same first draw only if the seed was applied
    // before boot and nothing else drew from the world's generator in between.
    engine::Random expected(7);
    EXPECT_EQ(atBoot, expected.Range(0, 1'000'000));
    EXPECT_EQ(r.lines.size(), 1u);
    // The frame count was read correctly despite the trailing comment and the carriage return on
    // that line.
    EXPECT_EQ(world.time.frameCount, 2);
}

// A line that cannot run: malformed, or a press the game cannot take.
struct BadLine {
    std::string line;
    std::string expectedInMessage;
    // GoogleTest finds this through the argument's type and prints the script line in failure
    // messages instead of the object's raw bytes.
    friend void PrintTo(const BadLine& b, std::ostream* os) { *os << b.line; }
};

// Adds the parameter through WithParamInterface because the fixture is already a Test;
// TestWithParam would bring in a second Test base.
class BadLineTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(BadLineTest, StopsTheRunWithItsLineNumberAndExitCodeTwo) {
    const BadLine& bad = GetParam();
    // The bad line comes third, after a scene line and a comment, so the expected number also
    // proves that comment lines are counted.
    const Result r = Run("scene\n# fine so far\n" + bad.line + "\nscene\n");
    EXPECT_EQ(r.code, 2);
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(r.err.rfind("line 3: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(bad.expectedInMessage), std::string::npos) << r.err;
    EXPECT_EQ(r.lines.size(), 1u) << "the lines after it must not run";
    EXPECT_EQ(world.Find("StatusText")->GetComponent<engine::Text>()->text, "running") << "a refused press clicked";
}

// Several rows sit just past a limit: 2147483648 is one above the largest int, 99 and 8193 are one
// outside the range for a side, 2047 * 4 = 8188 falls short of 8192, and 300 * 4 = 1200 is one
// less than 1201. Each expected text is a part of the message, not the whole of it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, BadLineTest,
    ::testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""},
        BadLine{"frames", "usage: frames"},
        BadLine{"frames ten", "\"ten\""},
        BadLine{"frames -1", "\"-1\""},
        BadLine{"frames 2 0", "frame length"},
        BadLine{"frames 2 1/60", "\"1/60\""},
        BadLine{"seconds forever", "\"forever\""},
        BadLine{"seconds 1e12", "\"1e12\""},
        BadLine{"seed -3", "\"-3\""},
        BadLine{"touch sideways 1 2", "\"sideways\""},
        BadLine{"touch began 1", "usage: touch"},
        BadLine{"touch began x 2", "point"},
        BadLine{"drag 1 2 3 4", "usage: drag"},
        BadLine{"drag 1 2 3 4 0", "\"0\""},
        BadLine{"mouse left 1 2", "usage: mouse"},
        BadLine{"key home", "usage: key back|p|space|enter"},
        BadLine{"key left", "usage: key"},
        BadLine{"key left held", "usage: key"},
        BadLine{"key enter now", "usage: key"},
        BadLine{"app sleep", "usage: app"},
        BadLine{"release now", "usage: release"},
        BadLine{"show", "usage: show"},
        BadLine{"press", "usage: press"},
        BadLine{"store", "usage: store"},
        BadLine{"set coins int", "usage: set"},
        BadLine{"set coins int 3.5", "\"3.5\""},
        BadLine{"set coins int 2147483648", "\"2147483648\""},
        BadLine{"set volume float nan", "\"nan\""},
        BadLine{"set volume float 1e999", "\"1e999\""},
        BadLine{"set coins long 5", "\"long\""},
        BadLine{"scene now", "usage: scene"},
        BadLine{"window 1280", "usage: window W H"},
        BadLine{"window 1280 720 60", "usage: window W H"},
        BadLine{"window 0 720", "\"0\""},
        BadLine{"window 1280 99", "from 100 to 8192"},
        BadLine{"window 8192 2047", "at most 4 times"},
        BadLine{"window 300 1201", "at most 4 times"},
        BadLine{"window 1280 wide", "\"wide\""},
        BadLine{"window 1280 8193", "\"8193\""},
        BadLine{"window -640 480", "\"-640\""}));

// Each reason has its own message. ResumeButton is reported as not active, although show also
// prints it as not interactable, so the hidden panel is the reason given. It is refused the same
// way by name and by path.
INSTANTIATE_TEST_SUITE_P(
    RefusedPress, BadLineTest,
    ::testing::Values(BadLine{"press LockedButton", "not interactable"},
                      BadLine{"press ResumeButton", "not active"},
                      BadLine{"press DemoCanvas/PausePanel/ResumeButton", "not active"},
                      BadLine{"press ScoreText", "has no button"},
                      BadLine{"press NoSuchButton", "no object"}));

// "await" lets real time pass for the network: a bounded wait with a clear message when it runs out.
INSTANTIATE_TEST_SUITE_P(
    Await, BadLineTest,
    ::testing::Values(BadLine{"await LockedButton", "usage: await"},
                      BadLine{"await LockedButton pressed", "\"pressed\""},
                      BadLine{"await LockedButton active 999", "\"999\""},
                      BadLine{"await LockedButton interactable 0.05", "\"LockedButton\" is not interactable in the time allowed"},
                      BadLine{"await NoSuchButton active 0.05", "\"NoSuchButton\" is not active"}));

TEST_F(ScenarioRunnerTest, AwaitGoesOnAtOnceWhenTheStateIsThere) {
    // The button is locked but active, and await tests just the state it is asked for. No time
    // limit is given, so that argument is optional.
    const Result r = Run("await LockedButton active\nscene\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines.size(), 1u);
}

TEST_F(ScenarioRunnerTest, ScreenshotNeedsAWindowFrontEnd) {
    Result r = Run("screenshot shot.png\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 1: screenshot needs the window front end"), std::string::npos) << r.err;

    std::vector<std::string> saved;
    // The callback returns whether the picture was saved and, if not, puts the reason in why; the
    // runner adds it to its own message. It keeps a reference to the local list, so it must not be
    // called after this test returns.
    runner.SetScreenshot([&](const std::string& file, std::string* why) {
        saved.push_back(file);
        if (file == "full.png") *why = "disk full";
        return file != "full.png";
    });
    // The first name holds a space, so the rest of the line is taken as one file name.
    r = Run("screenshot shots/menu one.png\nscreenshot full.png\nscene\n");
    EXPECT_EQ(saved, (std::vector<std::string>{"shots/menu one.png", "full.png"}));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 2: screenshot \"full.png\" failed: disk full"), std::string::npos) << r.err;
}

TEST_F(ScenarioRunnerTest, WindowResizesTheHeadlessScreenOrTheWindowFrontEnds) {
    // No resize callback is set yet, so the runner changes the world's screen size itself.
    Result r = Run("window 1280 720\nframes 1\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(world.screen.width, 1280);
    EXPECT_EQ(world.screen.height, 720);

    std::vector<std::pair<int, int>> asked;
    runner.SetResize([&](int width, int height, std::string* why) {
        asked.emplace_back(width, height);
        if (width > 3000) *why = "too big for the display";
        return width <= 3000;
    });
    // 3200 by 900 passes the runner's own limits, as 3200 / 900 is about 3.6 and under 4, so the
    // refusal can come only from the callback.
    r = Run("window 360 640\nwindow 3200 900\nscene\n");
    // Both sizes reached the callback, the refused one included; the run stops after its answer,
    // before the scene line.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{360, 640}, {3200, 900}}));
    EXPECT_EQ(world.screen.width, 1280) << "the front end, not the runner, sizes its window";
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 2: window 3200 900 failed: too big for the display"), std::string::npos) << r.err;
}

}  // namespace
