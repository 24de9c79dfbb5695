// The analytics file: one JSON object a line, every text escaped, each event on disk at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <regex>

#include "tests/common/JsonValue.h"
#include "tests/common/TempFolder.h"
#include "platform/FileAnalyticsSink.h"
#include "platform/RecordingAnalyticsSink.h"

namespace {

using platform::AnalyticsParams;
using platform::FileAnalyticsSink;

// Logs events through the file sink into a temporary folder, then reads the file back to check its
// line structure, its JSON and what happens when it cannot be opened; a last test covers the sink
// that keeps events in memory. File text passes through Lines, which splits it and requires a
// closing newline, and then line by line through Event, which checks the common shape and returns
// the parsed object for closer checks. Both helpers return values, so they can use only the
// non-fatal EXPECT macros and the caller carries on after a failure. Tests therefore assert the
// line count before indexing.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // After the loop, start is just past the last newline. For "a\nb" it is 2 while the size is 3,
    // so the check below fails; an empty text gives no lines and passes.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the file does not end with a newline";
    return lines;
}

// The event on `line`, checked for the fields every event carries, in their order.
JsonValue Event(const std::string& line) {
    auto event = JsonValue::Parse(line);
    EXPECT_TRUE(event.has_value()) << line;
    if (!event) return {};
    const JsonValue::Object& fields = event->Members();
    EXPECT_TRUE(event->IsObject() && fields.size() == 4) << line;
    // The EXPECT above does not leave the function, so this return keeps the indexing below within
    // four fields.
    if (!event->IsObject() || fields.size() != 4) return {};
    EXPECT_EQ(fields[0].first, "time");
    EXPECT_EQ(fields[1].first, "name");
    EXPECT_EQ(fields[2].first, "value");
    EXPECT_EQ(fields[3].first, "parameters");
    const JsonValue& time = (*event)["time"];
    // regex_match must cover the whole string, so the time needs exactly three fraction digits and
    // the closing Z.
    EXPECT_TRUE(time.IsString() &&
                std::regex_match(time.String(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << line;
    EXPECT_TRUE((*event)["parameters"].IsObject()) << line;
    return *event;
}

TEST(FileAnalyticsSinkTest, WritesOneEventALineWithItsParametersInOrder) {
    TempFolder dir;
    FileAnalyticsSink sink(dir / "analytics.jsonl");
    sink.Log("diamonds_gained", 1, {{"amount", "-300"}, {"total", "1700"}});
    sink.Log("game_start", 1, {});
    const auto lines = Lines(ReadFile(dir / "analytics.jsonl"));  // read while the sink is open: flushed
    ASSERT_EQ(lines.size(), 2u);

    const JsonValue gained = Event(lines[0]);
    EXPECT_EQ(gained["name"].String(), "diamonds_gained");
    ASSERT_TRUE(gained["value"].IsNumber());
    EXPECT_EQ(gained["value"].Number(), 1.0);
    // This reference points into gained, which must stay a named variable; taken from a temporary
    // Event result it would dangle.
    const JsonValue::Object& params = gained["parameters"].Members();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].first, "amount");
    EXPECT_EQ(params[0].second.String(), "-300");
    EXPECT_EQ(params[1].first, "total");
    EXPECT_EQ(params[1].second.String(), "1700");

    const JsonValue started = Event(lines[1]);
    EXPECT_EQ(started["name"].String(), "game_start");
    ASSERT_TRUE(started["parameters"].IsObject());
    EXPECT_TRUE(started["parameters"].Members().empty());
}

TEST(FileAnalyticsSinkTest, EscapesEveryTextSoItReadsBackTheSame) {
    // The NUL is appended as a one-character string because a literal converted to std::string
    // would be cut there. The literal is also split before "amant", since a hex escape takes every
    // hex digit that follows and would swallow the "a".
    const std::string tricky =
        std::string("quote \" backslash \\ slash / newline \n cr \r tab \t bell \x07 ") + "unit \x1f nul " +
        std::string(1, '\0') +
        " del \x7f d\xC3\xAF"
        "amant \xF0\x9F\x92\x8E";
    TempFolder dir;
    FileAnalyticsSink sink(dir / "analytics.jsonl");
    // The second pair looks like JSON structure and contains a newline; written unescaped, it
    // would split the event and break the line count.
    sink.Log(tricky, 1, {{tricky, tricky}, {"{\"key\":", "}\n{"}});
    const auto lines = Lines(ReadFile(dir / "analytics.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\\u0007"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\\u0000"), std::string::npos) << lines[0];

    const JsonValue event = Event(lines[0]);
    EXPECT_EQ(event["name"].String(), tricky);
    const JsonValue::Object& params = event["parameters"].Members();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].first, tricky);
    EXPECT_EQ(params[0].second.String(), tricky);
    EXPECT_EQ(params[1].first, "{\"key\":");
    EXPECT_EQ(params[1].second.String(), "}\n{");
}

TEST(FileAnalyticsSinkTest, ValuesReadBackExactlyAndNonNumbersAsNull) {
    TempFolder dir;
    // The read-back is compared exactly, so rounded output fails: six significant digits would
    // turn 123456789.125 into 123457000.
    const double values[] = {1, -300, 0.1, 1e-7, 123456789.125, -0.0};
    {
        FileAnalyticsSink sink(dir / "analytics.jsonl");
        for (double v : values) sink.Log("v", v, {});
        // JSON has no spelling for NaN or infinity, so these two events must carry null and still
        // take a line each.
        sink.Log("nan", std::nan(""), {});
        sink.Log("inf", INFINITY, {});
    }
    const auto lines = Lines(ReadFile(dir / "analytics.jsonl"));
    ASSERT_EQ(lines.size(), std::size(values) + 2);
    for (size_t i = 0; i < std::size(values); ++i) {
        const JsonValue event = Event(lines[i]);
        ASSERT_TRUE(event["value"].IsNumber()) << lines[i];
        EXPECT_EQ(event["value"].Number(), values[i]) << lines[i];
    }
    EXPECT_TRUE(Event(lines[std::size(values)])["value"].IsNull());
    EXPECT_TRUE(Event(lines[std::size(values) + 1])["value"].IsNull());
}

TEST(FileAnalyticsSinkTest, AppendsToAnExistingFile) {
    TempFolder dir;
    // Each temporary sink is destroyed at the end of its statement, so the second one opens a file
    // that already has a line; truncating it would leave one event instead of two.
    FileAnalyticsSink(dir / "analytics.jsonl").Log("first_run", 1, {});
    FileAnalyticsSink(dir / "analytics.jsonl").Log("second_run", 1, {});
    const auto lines = Lines(ReadFile(dir / "analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Event(lines[0])["name"].String(), "first_run");
    EXPECT_EQ(Event(lines[1])["name"].String(), "second_run");
}

TEST(FileAnalyticsSinkTest, AFileThatCannotBeOpenedIsOneLineAndEventsAreDropped) {
    TempFolder dir;
    // Capturing starts before the sink is built, so the single line allowed below covers the
    // failed open and both dropped events together.
    testing::internal::CaptureStderr();
    FileAnalyticsSink sink(dir / "missing-folder" / "analytics.jsonl");
    sink.Log("game_start", 1, {});
    sink.Log("game_end", 1, {{"score", "5"}});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("analytics.jsonl"), std::string::npos) << log;
    // The sink must not create the missing parent folder.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing-folder"));
}

// A FIFO at the file's place would block the start until someone reads it; a device would swallow
// the events. Neither is opened: one line, and the game goes on without analytics.
TEST(FileAnalyticsSinkTest, AFifoOrADeviceIsNotOpenedAndNothingWaits) {
    TempFolder dir;
    const auto fifo = dir / "analytics.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const auto device = dir / "device.jsonl";
    // A link to /dev/null stands in for a device file, because creating a device node normally
    // needs root.
    std::filesystem::create_symlink("/dev/null", device);
    for (const auto& file : {fifo, device}) {
        SCOPED_TRACE(file);
        testing::internal::CaptureStderr();
        FileAnalyticsSink sink(file);
        sink.Log("game_start", 1, {});
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(sink.IsOpen());
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find("not a regular file"), std::string::npos) << log;
    }
}

TEST(RecordingAnalyticsSinkTest, KeepsEveryEventInOrder) {
    platform::RecordingAnalyticsSink sink;
    sink.Log("game_end", 1, {{"score", "42"}});
    sink.Log("shared", 1, {});
    ASSERT_EQ(sink.events.size(), 2u);
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // macro argument separators.
    EXPECT_EQ(sink.events[0], (platform::RecordingAnalyticsSink::Event{"game_end", 1, {{"score", "42"}}}));
    EXPECT_EQ(sink.events[1].name, "shared");
}

}  // namespace
