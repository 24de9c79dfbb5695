// The settings file and the --set overrides.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/common/TempFolder.h"
#include "platform/AppSettings.h"

namespace {

using platform::AppSettings;

// Loads `file` (perhaps missing) into default settings; nothing may be logged.
AppSettings LoadQuietly(const std::filesystem::path& file) {
    // gtest holds one stderr capture at a time, so the capture ends before this returns. A caller
    // must not have one open already.
    testing::internal::CaptureStderr();
    AppSettings settings;
    settings.LoadFile(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    return settings;
}

// Compares the four string settings one by one, so a failure names the field that differs.
// reducedMotion is left out; its own test covers it.
void ExpectSettings(const AppSettings& got, const AppSettings& expected) {
    EXPECT_EQ(got.timeServer, expected.timeServer);
    EXPECT_EQ(got.storeLink, expected.storeLink);
    EXPECT_EQ(got.adGameId, expected.adGameId);
    EXPECT_EQ(got.remoteConfigUrl, expected.remoteConfigUrl);
}

TEST(AppSettingsTest, DefaultsWithoutAFile) {
    TempFolder dir;
    ExpectSettings(
        LoadQuietly(dir / "settings.conf"),
        {"https://www.google.com", "https://play.google.com/store/apps/details?id=com.quorvane.game",
         "quorvane-desktop", "", std::nullopt});
}

TEST(AppSettingsTest, ReadsEveryKeyFromTheFile) {
    TempFolder dir;
    WriteFile(dir / "settings.conf",
              "\xEF\xBB\xBF# Quorvane settings\n"
              "\n"
              "time_server = http://127.0.0.1:8080\n"
              "   store_link=https://example.com/game#reviews   \r\n"
              "\tad_game_id =  desktop-test\n"
              "  # remote_config_url = commented out\n"
              "remote_config_url = https://config.example.com/a?b=c\n"
              "time_server = http://127.0.0.1:9090");  // the last line wins, with or without a newline
    ExpectSettings(LoadQuietly(dir / "settings.conf"),
                   {"http://127.0.0.1:9090", "https://example.com/game#reviews", "desktop-test",
                    "https://config.example.com/a?b=c", std::nullopt});
}

TEST(AppSettingsTest, AnEmptyValueIsAValue) {
    AppSettings settings;
    // The default is already empty, so the field needs some other value first; otherwise an
    // ignored line would pass as well.
    settings.remoteConfigUrl = "https://config.example.com";
    settings.LoadText("remote_config_url =\n", "settings.conf");
    EXPECT_EQ(settings.remoteConfigUrl, "");
}

TEST(AppSettingsTest, MalformedLinesAreLoggedAndSkipped) {
    testing::internal::CaptureStderr();
    AppSettings settings;
    settings.LoadText(
        "ad_game_id = first\n"
        "just some words\n"
        " = no key\n"
        "time_servr = http://typo\n"
        "store_link = https://kept.example.com\n",
        "settings.conf");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(settings.adGameId, "first");
    EXPECT_EQ(settings.storeLink, "https://kept.example.com");
    EXPECT_EQ(settings.timeServer, "https://www.google.com");
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
    for (const char* expected :
         {"settings.conf:2: ", "settings.conf:3: ", "settings.conf:4: unknown setting 'time_servr'"}) {
        EXPECT_NE(log.find(expected), std::string::npos) << expected << " in\n"
                                                         << log;
    }
}

TEST(AppSettingsTest, OverridesApplyOverTheFile) {
    AppSettings settings;
    settings.LoadText("time_server = http://from-file\nad_game_id = from-file\n", "settings.conf");
    // ApplyOverride returns the reason for a refusal, so an empty string means the setting was
    // taken.
    EXPECT_EQ(settings.ApplyOverride("time_server=http://127.0.0.1:1234"), "");
    EXPECT_EQ(settings.ApplyOverride(" store_link = https://a.example/?x=1&y=2 "),
              "");  // splits at the first '='
    EXPECT_EQ(settings.timeServer, "http://127.0.0.1:1234");
    EXPECT_EQ(settings.storeLink, "https://a.example/?x=1&y=2");
    // An override replaces only the key it names; the rest keeps what the file said.
    EXPECT_EQ(settings.adGameId, "from-file");
}

TEST(AppSettingsTest, ABadOverrideSaysWhyAndChangesNothing) {
    AppSettings settings;
    // In turn: no '=', an empty key, an unknown key, and no text at all.
    for (const char* bad : {"time_server", "=value", "timeserver=http://x", ""}) {
        SCOPED_TRACE(bad);
        const std::string why = settings.ApplyOverride(bad);
        EXPECT_NE(why, "");
        // The command line quotes the argument in front of the reason; the reason must not again.
        EXPECT_EQ(why.find("--set"), std::string::npos) << why;
    }
    EXPECT_EQ(settings.timeServer, "https://www.google.com");
}

// What lies at the settings file's path is not trusted: a FIFO nobody writes to, a device that
// never ends, or a huge file. Each must load at once, with one line, never hanging the start.
struct OddFile {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. They return
    // void, which ASSERT_EQ needs.
    void (*make)(const std::filesystem::path&);
    const char* said;  // part of the one line logged
};

class OddSettingsFileTest : public testing::TestWithParam<OddFile> {};

TEST_P(OddSettingsFileTest, LoadsAtOnceWithOneLine) {
    TempFolder dir;
    const auto file = dir / "settings.conf";
    GetParam().make(file);
    testing::internal::CaptureStderr();
    AppSettings settings;
    settings.LoadFile(file);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(GetParam().said), std::string::npos) << log;
    // Compared with fresh settings rather than a literal, so this holds if the default id changes.
    EXPECT_EQ(settings.adGameId, AppSettings{}.adGameId);
}

// The last lambda turns `name` into the test's suffix, as in
// Files/OddSettingsFileTest.LoadsAtOnceWithOneLine/Fifo, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, OddSettingsFileTest,
    testing::Values(
        OddFile{"Fifo", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "named pipe"},
        OddFile{"LinkToDevZero",
                [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }, "device"},
        OddFile{"Folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, "folder"}),
    [](const testing::TestParamInfo<OddFile>& info) { return std::string(info.param.name); });

// A file far beyond the cap is read only up to it, and a line cut by the cap does not count.
TEST(AppSettingsTest, AHugeFileIsReadOnlyUpToTheCap) {
    TempFolder dir;
    const auto file = dir / "settings.conf";
    std::string text = "ad_game_id = first\n";
    text += std::string(AppSettings::MAX_FILE_BYTES, '#') + "\n";
    text += "store_link = after-the-cap\n";
    WriteFile(file, text);
    std::filesystem::resize_file(file, 300u << 20);  // 300 MB of zero bytes after it, sparse on disk
    testing::internal::CaptureStderr();
    AppSettings settings;
    settings.LoadFile(file);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("larger than 64 KiB"), std::string::npos) << log;
    EXPECT_EQ(settings.adGameId, "first");
    EXPECT_EQ(settings.storeLink, AppSettings{}.storeLink);
}

// An unknown key full of escape sequences must not reach the terminal as they are.
TEST(AppSettingsTest, ControlBytesInWarningsAreEscaped) {
    testing::internal::CaptureStderr();
    AppSettings settings;
    settings.LoadText(
        "\x1b[2J\x1b]0;owned\x07 = 1\nk\xc2\x9b"
        "ey = 2\n",
        "settings.conf");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("\\x1b[2J\\x1b]0;owned\\x07"), std::string::npos) << log;
    EXPECT_NE(log.find("k\\xc2\\x9bey"), std::string::npos) << log;
    for (const char c : log) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
    EXPECT_EQ(log.find("\xc2\x9b"), std::string::npos);
}

TEST(AppSettingsTest, ReducedMotionIsASwitchFromTheFileOrTheCommandLine) {
    struct Case {
        const char* value;
        bool on;
        bool accepted;
    };
    for (const Case& c : std::initializer_list<Case>{{"1", true, true}, {"true", true, true}, {"on", true, true}, {"0", false, true}, {"off", false, true}, {"no", false, true}, {"2", true, false}, {"", true, false}, {"maybe", true, false}}) {
        SCOPED_TRACE(c.value);
        AppSettings fromLine;
        fromLine.reducedMotion = true;  // a refused value leaves what was there
        const std::string why = fromLine.ApplyOverride(std::string("reduced_motion=") + c.value);
        EXPECT_EQ(why.empty(), c.accepted) << why;
        EXPECT_EQ(why.find("reduced_motion must be 0 or 1") != std::string::npos, !c.accepted) << why;
        EXPECT_EQ(fromLine.reducedMotion, c.on);

        testing::internal::CaptureStderr();
        AppSettings fromFile;
        fromFile.reducedMotion = true;
        fromFile.LoadText(std::string("reduced_motion = ") + c.value + "\n", "settings.conf");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(fromFile.reducedMotion, c.on);
        EXPECT_EQ(log.find("settings.conf:1: reduced_motion must be 0 or 1") != std::string::npos, !c.accepted) << log;
    }
    EXPECT_FALSE(AppSettings().reducedMotion.has_value()) << "unset unless asked: the player's switch decides";
}

}  // namespace

namespace {

// Twenty thousand bad lines, one of them a 60 KB key: a few lines say what is wrong, one more
// counts the rest, every quoted key and value is cut short, and the good lines still count.
TEST(AppSettingsTest, ThousandsOfBadLinesGiveAFewShortComplaints) {
    struct Case {
        const char* what;
        std::string text;
        int lines;         // logged
        size_t longest;    // bytes of the longest logged line, at most
        const char* last;  // in the last line logged
    };
    std::string many;
    for (int i = 0; i < 20000; ++i) many += "x\n";
    many += "store_link = kept\n";
    const std::string hugeKey = std::string(60 * 1024, 'k') + " = 1\n";
    const std::string hugeValue = "reduced_motion = " + std::string(5000, 'v') + "\n";
    const Case cases[] = {
        {"20,000 lines without '='", many, AppSettings::MAX_COMPLAINTS + 1, 200, "and 19995 more line(s) skipped"},
        {"a 60 KB key", hugeKey, 1, 200, "(61440 bytes)"},
        {"a 5000-byte value", hugeValue, 1, 200, "(5000 bytes)"},
        {"exactly the complaints shown", std::string(AppSettings::MAX_COMPLAINTS, '\n') + "a\nb\nc\nd\ne\n",
         AppSettings::MAX_COMPLAINTS, 200, "settings.conf:10:"},
        {"one more than shown", "a\nb\nc\nd\ne\nf\n", AppSettings::MAX_COMPLAINTS + 1, 200, "and 1 more"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        AppSettings settings;
        settings.LoadText(c.text, "settings.conf");
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.lines) << c.what << "\n"
                                                                     << log.substr(0, 2000);
        size_t longest = 0;
        for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
            longest = std::max(longest, end - start);
        EXPECT_LE(longest, c.longest) << c.what;
        const std::string lastLine = log.substr(log.rfind('\n', log.size() - 2) + 1);
        EXPECT_NE(lastLine.find(c.last), std::string::npos) << c.what << ": " << lastLine;
        if (c.text == many) {
            EXPECT_EQ(settings.storeLink, "kept") << "the good line after them";
        }
    }
}

// A key cut short is cut between characters, never inside one.
TEST(AppSettingsTest, AKeyCutShortKeepsWholeCharacters) {
    std::string key;
    for (int i = 0; i < 30; ++i) key += "\xc3\xa9";  // é, two bytes each
    testing::internal::CaptureStderr();
    AppSettings settings;
    settings.LoadText(key + " = 1\n", "settings.conf");
    const std::string log = testing::internal::GetCapturedStderr();
    const auto open = log.find('\''), close = log.find("...'");
    ASSERT_NE(open, std::string::npos) << log;
    ASSERT_NE(close, std::string::npos) << log;
    const std::string shown = log.substr(open + 1, close - open - 1);
    EXPECT_EQ(shown.size() % 2, 0u) << shown;
    EXPECT_EQ(shown, key.substr(0, shown.size()));
}

}  // namespace
