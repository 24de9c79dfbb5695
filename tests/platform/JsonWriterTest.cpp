// The JSON writer behind the analytics file and the scenario runner's lines: the commas and
// brackets, every text escaped so that it reads back the same, numbers exact or null.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/JsonValue.h"
#include "platform/JsonWriter.h"

namespace {

using platform::JsonWriter;

// Drives JsonWriter through chains of calls and compares str() with the exact text expected, or
// reads it back with JsonValue::Parse. The writer keeps track of what is open, so the tests also
// cover asking for the text halfway, a name without a value and an End too many. As the round
// trips depend on a strict reader, the last two tests check what that reader refuses and accepts.
TEST(JsonWriterTest, PutsCommasBetweenEntriesAtEveryDepth) {
    JsonWriter json;
    json.BeginObject().Key("a").Number(1).Key("list").BeginArray();
    // Each End closes the innermost open container: the first the empty object, the second the
    // empty array, the last the list itself.
    json.Number(1.5).BeginObject().End().BeginArray().End().String("x").End();
    json.Key("flags").BeginArray().Bool(true).Bool(false).Null().End().End();
    EXPECT_EQ(json.str(), R"({"a":1,"list":[1.5,{},[],"x"],"flags":[true,false,null]})");
}

TEST(JsonWriterTest, TheTextSoFarClosesWhatIsStillOpenAndTheWriterGoesOn) {
    JsonWriter json;
    json.BeginObject().Key("position").BeginArray().Number(1.0f);
    // One array and one object are open here, so the text gets "]}" added. That closing belongs to
    // the returned text only: the next Number still lands in the array, after a comma.
    EXPECT_EQ(json.str(), R"({"position":[1]})");
    json.Number(2.0f).End().Key("name");
    EXPECT_EQ(json.str(), R"({"position":[1,2],"name":null})") << "a name without its value reads as null";
    // The null shown for the waiting name was not stored either, so the value can still follow.
    json.String("Ball");
    EXPECT_EQ(json.str(), R"({"position":[1,2],"name":"Ball"})");
}

TEST(JsonWriterTest, MisuseStillGivesReadableText) {
    JsonWriter json;
    json.End();  // nothing open: nothing to close
    // A second Key while the first still waits gives the first a null. The last End finds nothing
    // open and changes nothing.
    json.BeginObject().Key("first").Key("second").Number(2).End().End();
    EXPECT_EQ(json.str(), R"({"first":null,"second":2})");
    EXPECT_TRUE(JsonValue::Parse(json.str()));
}

TEST(JsonWriterTest, EscapesWhatJsonRequiresAndPassesUtf8Through) {
    EXPECT_EQ(JsonWriter::Quote("say \"hi\" \\ /"), R"("say \"hi\" \\ /")");
    EXPECT_EQ(JsonWriter::Quote("\b\f\n\r\t"), R"("\b\f\n\r\t")");
    // DEL, \x7f, is not among the characters JSON requires to be escaped, so it passes through
    // raw.
    EXPECT_EQ(JsonWriter::Quote(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\x7f\"");
    EXPECT_EQ(JsonWriter::Quote(std::string(1, '\0')), R"("\u0000")");
    EXPECT_EQ(JsonWriter::Quote("d\xC3\xAF" "amant \xF0\x9F\x92\x8E"), "\"d\xC3\xAF" "amant \xF0\x9F\x92\x8E\"");
    EXPECT_EQ(JsonWriter::Quote(""), R"("")");
}

TEST(JsonWriterTest, EveryByteReadsBackTheSameAsNameAndAsValue) {
    std::string every;
    // The bytes from 0x80 up in this order are not valid UTF-8, yet they must come back unchanged.
    // JsonText is held to a different rule in its own tests, where bad bytes are replaced.
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    JsonWriter json;
    json.BeginObject().Key(every).String(every).End();
    const auto read = JsonValue::Parse(json.str());
    ASSERT_TRUE(read) << json.str();
    ASSERT_EQ(read->Members().size(), 1u);
    EXPECT_EQ(read->Members()[0].first, every);
    EXPECT_EQ(read->Members()[0].second.String(), every);
}

TEST(JsonWriterTest, NumbersAreShortestForTheirTypeAndExact) {
    // A single number without any container around it is a complete text for the writer. The
    // generic parameter keeps float, double and int apart, which the shortest form depends on.
    const auto text = [](auto value) { return JsonWriter().Number(value).str(); };
    EXPECT_EQ(text(0.1f), "0.1") << "a float is written as a float, not widened";
    EXPECT_EQ(text(0.1), "0.1");
    EXPECT_EQ(text(static_cast<double>(0.1f)), "0.10000000149011612");
    // The minus sign is checked in the text itself, since a comparison of numbers would take -0.0
    // and 0.0 as equal.
    EXPECT_EQ(text(-0.0), "-0");
    EXPECT_EQ(text(1e-7), "1e-07");
    EXPECT_EQ(text(-300), "-300");
    // The smallest int has no positive counterpart in int, so a writer that negated it first would
    // overflow.
    EXPECT_EQ(text(std::numeric_limits<int>::min()), "-2147483648");
    for (const double v : {123456789.125, 5e-324, 1.7976931348623157e308, -2.2250738585072014e-308}) {
        const auto read = JsonValue::Parse(text(v));
        ASSERT_TRUE(read) << text(v);
        // Exact equality, so the shortest text must still have enough digits to lead back to the
        // same double, down to the smallest subnormal 5e-324.
        EXPECT_EQ(read->Number(), v) << text(v);
    }
}

TEST(JsonWriterTest, NumbersThatAreNotFiniteAreNull) {
    EXPECT_EQ(JsonWriter().Number(std::nan("")).str(), "null");
    EXPECT_EQ(JsonWriter().Number(-INFINITY).str(), "null");
    EXPECT_EQ(JsonWriter().Number(std::numeric_limits<float>::quiet_NaN()).str(), "null");
    // The null counts as an entry, so the comma before the 1 is still written.
    EXPECT_EQ(JsonWriter().BeginArray().Number(INFINITY).Number(1).End().str(), "[null,1]");
}

// The tests above lean on the reader to catch a writer's faults, so it must refuse what no
// writer may produce.
TEST(JsonWriterTest, TheReaderTheseTestsUseRefusesFaultyText) {
    // The list covers strings with raw control characters or broken escapes, repeated names,
    // trailing commas, numbers outside JSON's grammar or the range of double, extra or absent
    // text, and nesting 100 deep.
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

TEST(JsonWriterTest, TheReaderTakesWhatAWriterMayProduce) {
    // Holds forms that are valid but easily missed: space around the text, -0, an exponent with a
    // capital E and a plus, an escaped slash and a surrogate pair.
    const auto read = JsonValue::Parse(R"( {"b":[1,-0,0.5,1e-07,2E+3],"a":"\u00ef\ud83d\udc8e\/","t":true} )");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Members().size(), 3u);
    EXPECT_EQ(read->Members()[0].first, "b") << "members keep their order";
    EXPECT_EQ((*read)["b"][4].Number(), 2000);
    EXPECT_EQ((*read)["a"].String(), "\xC3\xAF\xF0\x9F\x92\x8E/");
    EXPECT_TRUE((*read)["t"].Bool());
    // Together with the refusal of 100 levels above, this puts the reader's limit on nesting at 64
    // or more but below 100.
    EXPECT_TRUE(JsonValue::Parse(std::string(64, '[') + std::string(64, ']')));
}

}  // namespace
