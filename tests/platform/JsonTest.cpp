// The game's JSON text for the analytics file and the scenario runner's lines: members in their
// order, every text escaped so that it reads back the same, numbers exact or null.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/common/JsonValue.h"
#include "platform/Json.h"

namespace {

using platform::Json;
using platform::JsonNumber;
using platform::JsonQuote;
using platform::JsonText;

// Values go through the writer and the text is compared with an exact literal, or read back with
// JsonValue where the meaning matters more than the spelling. Here "z" is set before "a", so a
// writer that sorted its names would fail. The round trips prove something only if the reader is
// strict, so the last two tests check the reader itself: first the texts it must refuse, then the
// unusual but valid ones it must accept.
TEST(JsonTest, MembersKeepTheirOrderOnOneLineAtEveryDepth) {
    Json line = Json::object();
    line["z"] = 1;
    line["list"] = Json::array({JsonNumber(1.5), Json::object(), Json::array(), "x"});
    line["a"] = Json::array({true, false, nullptr});
    EXPECT_EQ(JsonText(line), R"({"z":1,"list":[1.5,{},[],"x"],"a":[true,false,null]})");
}

TEST(JsonTest, EscapesWhatJsonRequiresAndPassesUtf8Through) {
    EXPECT_EQ(JsonQuote("say \"hi\" \\ /"), R"("say \"hi\" \\ /")");
    EXPECT_EQ(JsonQuote("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    // JSON requires escapes for control characters below 0x20, for the quote and for the
    // backslash. 0x7f is outside that range, so it passes through as a raw byte.
    EXPECT_EQ(JsonQuote(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    EXPECT_EQ(JsonQuote(std::string(1, '\0')), R"("\u0000")");
    // The literal is split because a hex escape takes as many hex digits as follow: joined, the
    // "a" of "amant" would become part of \xAF.
    EXPECT_EQ(JsonQuote("d\xC3\xAF"
                        "amant \xF0\x9F\x92\x8E"),
              "\"d\xC3\xAF"
              "amant \xF0\x9F\x92\x8E\"");
    EXPECT_EQ(JsonQuote(""), R"("")");
}

TEST(JsonTest, EveryTextReadsBackAsNameAndAsValueWithBadBytesReplaced) {
    std::string ascii;
    for (int c = 0; c < 128; ++c) ascii += static_cast<char>(c);
    struct Case {
        std::string written, read;
    };
    // EF BF BD is U+FFFD, the replacement character. A cut-off sequence gives one for the whole
    // piece, so E2 82 becomes a single one, while C0 and AF can neither start nor continue a valid
    // sequence here and give one each.
    const std::vector<Case> cases = {
        {ascii, ascii},
        {"caf\xC3\xA9 \xF0\x9F\x92\x8E", "caf\xC3\xA9 \xF0\x9F\x92\x8E"},
        // Not UTF-8: a lone continuation byte, a cut-off sequence, an overlong slash.
        {"a\x80"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"end \xE2\x82", "end \xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        Json line = Json::object();
        line[c.written] = c.written;
        const std::string text = JsonText(line);
        const auto read = JsonValue::Parse(text);
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(read->Members().size(), 1u);
        EXPECT_EQ(read->Members()[0].first, c.read) << text;
        EXPECT_EQ(read->Members()[0].second.String(), c.read) << text;
    }
}

TEST(JsonTest, NumbersAreShortestForTheirTypeAndExact) {
    // The parameter is auto so that a float reaches JsonNumber as a float; a double parameter
    // would widen 0.1f and print 0.10000000149011612.
    const auto text = [](auto value) { return JsonText(JsonNumber(value)); };
    EXPECT_EQ(text(0.1f), "0.1") << "a float is written as a float, not widened";
    EXPECT_EQ(text(0.1), "0.1");
    EXPECT_EQ(text(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(text(1.0f), "1") << "a whole number reads as one";
    EXPECT_EQ(text(-300.0), "-300");
    EXPECT_EQ(text(1e-7), "1e-07");
    EXPECT_EQ(JsonText(Json(std::numeric_limits<int>::min())), "-2147483648");
    for (const double v : {123456789.125, 5e-324, 1.7976931348623157e308, -2.2250738585072014e-308, -0.0, 1e300}) {
        const auto read = JsonValue::Parse(text(v));
        ASSERT_TRUE(read) << text(v);
        EXPECT_EQ(read->Number(), v) << text(v);
        // -0.0 equals 0.0 in the comparison above, so a lost minus sign shows only here.
        EXPECT_EQ(std::signbit(read->Number()), std::signbit(v)) << text(v);
    }
}

TEST(JsonTest, NumbersThatAreNotFiniteAreNull) {
    EXPECT_EQ(JsonText(JsonNumber(std::nan(""))), "null");
    EXPECT_EQ(JsonText(JsonNumber(-INFINITY)), "null");
    EXPECT_EQ(JsonText(JsonNumber(std::numeric_limits<float>::quiet_NaN())), "null");
    EXPECT_EQ(JsonText(Json::array({JsonNumber(INFINITY), 1})), "[null,1]");
}

// The tests above lean on the reader to catch a writer's faults, so it must refuse what no
// writer may produce.
TEST(JsonTest, TheReaderTheseTestsUseRefusesFaultyText) {
    for (const std::string& bad : {
             std::string("\"raw\ttab\""), std::string("\"raw\nnewline\""), std::string("\"nul \0\"", 7),
             std::string(R"("\u12")"), std::string(R"("\u+07A")"), std::string(R"("\u 07A")"),
             std::string(R"("\ud83d")"), std::string(R"("\ude8e")"), std::string(R"("\ud83d\u0041")"),
             std::string(R"("\x41")"), std::string("\"open"), std::string(R"({"a":1,"a":2})"),
             std::string(R"({"a":1,})"), std::string("[1,]"), std::string("+1"), std::string("01"),
             std::string(".5"), std::string("1."), std::string("1e"), std::string("-"),
             std::string("1e999"), std::string("nan"), std::string("{} {}"), std::string(""),
             std::string(100, '[') + std::string(100, ']')}) {
        EXPECT_FALSE(JsonValue::Parse(bad)) << bad;
    }
}

TEST(JsonTest, TheReaderTakesWhatAWriterMayProduce) {
    const auto read = JsonValue::Parse(R"( {"b":[1,-0,0.5,1e-07,2E+3],"a":"\u00ef\ud83d\udc8e\/","t":true} )");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Members().size(), 3u);
    EXPECT_EQ(read->Members()[0].first, "b") << "members keep their order";
    EXPECT_EQ((*read)["b"][4].Number(), 2000);
    EXPECT_EQ((*read)["a"].String(), "\xC3\xAF\xF0\x9F\x92\x8E/");
    EXPECT_TRUE((*read)["t"].Bool());
    EXPECT_TRUE(JsonValue::Parse(std::string(64, '[') + std::string(64, ']')));
}

}  // namespace
