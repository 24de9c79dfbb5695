// The remote setting "shortAd_rate": read from a configuration served over HTTP on 127.0.0.1,
// 3 when the answer lacks it, and the start value 5 whenever the fetch fails.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/LogCapture.h"
#include "tests/game/ServicesScope.h"
#include "tests/common/TestHttpServer.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/services/RemoteConfigManager.h"
#include "game/services/RemoteConfigParser.h"
#include "platform/AppSettings.h"
#include "platform/TlsHttpClient.h"

using game::RemoteConfigManager;
using game::RemoteConfigParser;

namespace {

// ---------------------------------------------------------------- the answer's JSON

struct ParseCase {
    // A C string ends at its first NUL, so answers containing NUL bytes have their own test with
    // explicit lengths.
    const char* json;
    // An engaged but empty map is a different result from none: `{}` is a valid answer without
    // settings.
    std::optional<RemoteConfigParser::Settings> settings;  // none: refused
};

TEST(RemoteConfigParserTest, ReadsIntegerMembersOfOneStrictJsonObject) {
    using S = RemoteConfigParser::Settings;
    const std::vector<ParseCase> cases = {
        {R"({"shortAd_rate": 7})", S{{"shortAd_rate", 7}}},
        {" \r\n\t{ } \n", S{}},
        {R"({"a":-2147483648,"b":2147483647,"c":0,"d":-0})", S{{"a", INT32_MIN}, {"b", INT32_MAX}, {"c", 0}, {"d", 0}}},
        {R"({"a":1,"a":2})", S{{"a", 2}}},
        {R"({"a":1,"a":"x"})", S{}},
        // Other values are allowed and skipped: only whole 32-bit numbers are settings.
        {R"({"f":5.0,"e":1e1,"s":"5","t":true,"n":null,"o":{"x":1},"l":[1,[2,{}]],"big":2147483648,"k":4})",
         S{{"k", 4}}},
        {R"({"sh\u006frtAd_rate":9,"\"\\\/\b\f\n\r\t":1,"\ud83d\ude00":2})",
         S{{"shortAd_rate", 9}, {"\"\\/\b\f\n\r\t", 1}, {"\xF0\x9F\x98\x80", 2}}},
        {"", std::nullopt},
        {"not json", std::nullopt},
        {"[1,2]", std::nullopt},
        {"7", std::nullopt},
        {R"("shortAd_rate")", std::nullopt},
        {R"({"a":1)", std::nullopt},
        {R"({"a":1,})", std::nullopt},
        {R"({"a" 1})", std::nullopt},
        {R"({a:1})", std::nullopt},
        {R"({'a':1})", std::nullopt},
        {R"({"a":01})", std::nullopt},
        {R"({"a":+1})", std::nullopt},
        {R"({"a":1.})", std::nullopt},
        {R"({"a":.5})", std::nullopt},
        {R"({"a":1e})", std::nullopt},
        {R"({"a":-})", std::nullopt},
        {R"({"a":tru})", std::nullopt},
        {R"({"a":NaN})", std::nullopt},
        {R"({"a":1} {"b":2})", std::nullopt},
        {R"({"a":1}x)", std::nullopt},
        {"{\"a\nb\":1}", std::nullopt},
        {R"({"a\q":1})", std::nullopt},
        {R"({"\u12":1})", std::nullopt},
        {R"({"\ud83d":1})", std::nullopt},
        {R"({"\ude00":1})", std::nullopt},
        {R"({"a":"unterminated})", std::nullopt},
        {R"({"a":[1,2})", std::nullopt},
        // JSON is UTF-8 text: a stray byte, even inside an ignored string, refuses the answer, and
        // a byte-order mark is not whitespace.
        {"{\"a\":\"\x80\",\"k\":1}", std::nullopt},
        {"\xEF\xBB\xBF{\"k\":1}", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        std::string why;
        const auto parsed = RemoteConfigParser::Parse(c.json, &why);
        EXPECT_EQ(parsed, c.settings) << c.json;
        // The reason must be filled in exactly when the answer is refused, so callers can log it
        // without a further check.
        EXPECT_EQ(why.empty(), c.settings.has_value()) << c.json << ": " << why;
    }
}

TEST(RemoteConfigParserTest, RefusesNULsAndNestingPastTheLimit) {
    // The length is passed explicitly: seven characters of valid JSON plus the NUL. Built from the
    // bare literal, the view would stop before the NUL and the answer would be accepted.
    EXPECT_FALSE(RemoteConfigParser::Parse(std::string_view("{\"a\":1}\0", 8)));
    EXPECT_FALSE(RemoteConfigParser::Parse(std::string_view("{\"a\0\":1}", 8)));

    // The outer object counts as the first level, so the loops start at 1 and add depth - 1
    // arrays: nested(3) gives `{"k":1,"deep":[[]]}`. The depth must be at least 2, because with 1
    // the member has no value and the text is invalid for another reason.
    auto nested = [](int depth) {
        std::string json = "{\"k\":1,\"deep\":";
        for (int i = 1; i < depth; ++i) json += "[";
        for (int i = 1; i < depth; ++i) json += "]";
        return json + "}";
    };
    // This pair pins the limit from both sides: exactly MAX_DEPTH levels pass, one more is
    // refused.
    EXPECT_TRUE(RemoteConfigParser::Parse(nested(RemoteConfigParser::MAX_DEPTH)));
    EXPECT_FALSE(RemoteConfigParser::Parse(nested(RemoteConfigParser::MAX_DEPTH + 1)));
    EXPECT_FALSE(RemoteConfigParser::Parse("{\"a\":" + std::string(100000, '[')))
        << "a hostile answer cannot exhaust the stack";
}

TEST(RemoteConfigParserTest, SaysWhatIsWrongAndAtWhichByteWithoutRepeatingTheAnswer) {
    struct Case {
        std::string json;
        const char* what;
        const char* where;
    };
    // Offsets count from 0, and an early end is reported at the length of the text: `{"a":1` has
    // six bytes, so byte 6. In `{"a":1,}` the brace found where a key should be is byte 7. The
    // last case opens 41 levels, the object and 40 arrays, against a limit of 32.
    const std::vector<Case> cases = {
        {"", "unexpected end of input", "at byte 0"},
        {R"({"a":1)", "unexpected end of input", "at byte 6"},
        {R"({"a":1,})", "parsing object key", "at byte 7"},
        {R"({"a":1} secret)", "expected end of input", "at byte 8"},
        {"{\"a\":\"x\ny\"}", "invalid string", "at byte 7"},
        {std::string("{\"a\":1}\0", 8), "NUL byte", "at byte 7"},
        {"[1]", "expected an object", ""},
        {"{\"a\":" + std::string(40, '['), "nested more than 32 levels", ""},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(RemoteConfigParser::Parse(c.json, &why)) << c.json;
        EXPECT_NE(why.find(c.what), std::string::npos) << c.json << ": " << why;
        EXPECT_NE(why.find(c.where), std::string::npos) << c.json << ": " << why;
        EXPECT_EQ(why.find("secret"), std::string::npos) << "the server's bytes stay out of the log: " << why;
        // One of the cases has a raw line break inside a string. Copied into the reason, it would
        // split the log entry.
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
}

// ---------------------------------------------------------------- the fetch

class RemoteConfigFetchTest : public ::testing::Test {
protected:
    // Two of the failing routes carry a believable rate on purpose. `/down` sends a complete
    // configuration with status 503, so the status has to count before the body does, and
    // `/broken` lacks only its closing brace, so a partly readable answer must not be used.
    RemoteConfigFetchTest()
        : server({{"/config", {HttpReply(200, "Content-Type: application/json\r\n", R"({"shortAd_rate": 8})")}},
                  {"/other", {HttpReply(200, "", R"({"longAd_rate": 2})")}},
                  {"/garbage", {HttpReply(200, "", "<html>maintenance</html>")}},
                  {"/broken", {HttpReply(200, "", R"({"shortAd_rate": 8)")}},
                  {"/down", {HttpReply(503, "", R"({"shortAd_rate": 8})")}}}) {
        services->settings = &settings;
        services->http = &http;
        // The world owns the component. This pointer dangles once the object has been removed, so
        // a test that destroys it must not read the manager afterwards.
        manager = &world.CreateObject("GameManager").AddComponent<RemoteConfigManager>();
    }

    // Runs the HTTP client as the game's frames do, until nothing is pending (at most 10 s).
    void Settle() {
        // The deadline keeps a request that never completes from hanging the whole test run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (http.Pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            http.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // still goes on to its own checks.
        ASSERT_EQ(http.Pending(), 0) << "the fetch did not end";
    }

    // Init is called again for each address, and the check for 5 before Settle shows that it
    // resets the rate each time. One manager can therefore serve a whole list of addresses without
    // a value left from the previous one.
    int32_t FetchedRate(const std::string& url) {
        settings.remoteConfigUrl = url;
        manager->Init();
        EXPECT_EQ(manager->shortAdRate, 5) << "the start value holds until the answer";
        Settle();
        return manager->shortAdRate;
    }

    LogCapture log;
    ServicesScope services;
    TestHttpServer server;
    platform::AppSettings settings;
    platform::TlsHttpClient http{platform::TlsHttpClient::Options{2'000, 5'000, 1 << 16}};
    // Declared after the client and the services, so at the end of a test the manager is destroyed
    // while the client it used still exists.
    engine::World world;
    RemoteConfigManager* manager = nullptr;
};

TEST_F(RemoteConfigFetchTest, ARemoteAnswerSetsTheRate) { EXPECT_EQ(FetchedRate(server.Url("/config")), 8); }

TEST_F(RemoteConfigFetchTest, ARemoteAnswerWithoutTheKeyMeansThree) {
    EXPECT_EQ(FetchedRate(server.Url("/other")), 3);
}

TEST_F(RemoteConfigFetchTest, AFailedFetchKeepsFive) {
    struct Case {
        std::string url;
        const char* logged;
    };
    // The first address has no listener, so the connection itself fails. `/missing` is not among
    // the server's routes and comes back as 404.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/config", "fetch failed"},
        {server.Url("/down"), "HTTP 503"},
        {server.Url("/garbage"), "not a JSON object"},
        {server.Url("/broken"), "not a JSON object"},
        {server.Url("/missing"), "HTTP 404"},
    };
    for (const Case& c : cases) {
        // Two cases expect the same message, so a line left from the earlier one would let the
        // later one pass without logging anything.
        log.lines.clear();
        EXPECT_EQ(FetchedRate(c.url), 5) << c.url;
        EXPECT_TRUE(log.Contains(c.logged)) << c.url << " should log " << c.logged;
    }
}

TEST_F(RemoteConfigFetchTest, NoAddressMeansNoFetchAndTheDefaults) {
    // A value that is neither the start value 5 nor the fallback 3 shows that Init writes the rate
    // even when it fetches nothing.
    manager->shortAdRate = 1;
    settings.remoteConfigUrl.clear();
    manager->Init();
    EXPECT_EQ(http.Pending(), 0);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(manager->shortAdRate, 5);
}

TEST_F(RemoteConfigFetchTest, AnAnswerAfterTheManagerIsGoneIsDropped) {
    settings.remoteConfigUrl = server.Url("/config");
    manager->Init();
    // The request is still pending here. Destroy only marks the object, and the zero-length tick
    // removes it without advancing the game's time.
    world.Destroy(&manager->gameObject());
    world.Tick(0.0);  // removed at the end of the frame
    // Polling goes on so that the answer arrives with its manager already gone. The callback must
    // not touch the destroyed component.
    Settle();
    // The request did reach the server, so there was an answer to drop.
    EXPECT_EQ(server.Requests(), 1);
}

TEST(RemoteConfigApplyTest, OnlyARemoteAnswerChangesTheRate) {
    engine::World world;
    auto& manager = world.CreateObject("GameManager").AddComponent<RemoteConfigManager>();
    using Origin = RemoteConfigManager::ConfigOrigin;
    // Both origins offer 9, so a rate still at 5 shows that the origin decides, not the content.
    manager.ApplyRemoteSettings({Origin::Cached, {{"shortAd_rate", 9}}});
    manager.ApplyRemoteSettings({Origin::Default, {{"shortAd_rate", 9}}});
    EXPECT_EQ(manager.shortAdRate, 5);
    manager.ApplyRemoteSettings({Origin::Remote, {{"shortAd_rate", 9}}});
    EXPECT_EQ(manager.shortAdRate, 9);
    // An empty remote answer gives the fallback 3. The 9 from the answer before it is not kept.
    manager.ApplyRemoteSettings({Origin::Remote, {}});
    EXPECT_EQ(manager.shortAdRate, 3);
}

}  // namespace
