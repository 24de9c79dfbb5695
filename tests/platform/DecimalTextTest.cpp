// Numbers as text the same on every standard library: shortest digits that read back exactly, and
// a strict reader that refuses what is not one whole finite number of its type.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/DecimalText.h"

namespace {

using platform::FloatBits;
using platform::ParseDecimal;
using platform::ShortestText;

// Checks ShortestText and ParseDecimal against each other, against fixed tables and, where the
// standard library supports it, against std::to_chars and std::from_chars. FromBits makes a float
// from its 32-bit pattern, copying bytes because reading through a cast pointer would break the
// aliasing rules. SweepOfFloats uses it to build the sample shared by the round-trip test and the
// library comparison. That sample includes NaN patterns, so both tests skip non-finite values
// before parsing.
float FromBits(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Floats across the whole range: a stride through every bit pattern, plus each power of two and
// its neighbours, where the gap below a float is half the gap above it.
std::vector<float> SweepOfFloats() {
    std::vector<float> out;
    // The counter is 64 bits wide because a 32-bit one could never exceed 0xFFFFFFFF and the loop
    // would not end. The stride gives about 107 thousand patterns.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 40009) out.push_back(FromBits(static_cast<uint32_t>(bits)));
    // 2^-149 is the smallest positive float and 2^127 the largest power of two a float holds. The
    // lower neighbour of 2^-149 is zero, so both signed zeros are in the sample.
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        // For p = 1 the neighbours are 1 - 2^-24 and 1 + 2^-23, the uneven gaps where
        // shortest-digit code can pick a wrong digit.
        for (const float f : {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())}) {
            out.push_back(f);
            out.push_back(-f);
        }
    }
    return out;
}

TEST(DecimalTextTest, ShortestTextWritesTheFewestDigitsInTheShorterLayout) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter layout wins and a tie goes to the plain one: 0.001 and 1e-03 both take five
    // characters, while 1e-05 takes five against seven for 0.00001. The literal 123456789 is not a
    // float value; it rounds to 123456792, whose nine plain digits beat 1.2345679e+08.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-300.0f, "-300"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.001f, "0.001"},
        {1e-5f, "1e-05"},
        {1e-7f, "1e-07"},
        {2.5e-3f, "0.0025"},
        {1e10f, "1e+10"},
        {16777216.0f, "16777216"},
        {123456789.0f, "123456792"},
        {1.5e15f, "1.5e+15"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortestText(c.value), c.text) << c.text;
}

TEST(DecimalTextTest, EveryFloatReadsBackBitForBitFromItsShortestText) {
    for (const float f : SweepOfFloats()) {
        if (!std::isfinite(f)) continue;
        const std::string text = ShortestText(f);
        float back = 0;
        ASSERT_TRUE(ParseDecimal(text, back)) << text;
        // Bits are compared because == would accept 0 for -0.
        ASSERT_EQ(FloatBits(back), FloatBits(f)) << text;
        double wide = 0;
        ASSERT_TRUE(ParseDecimal(text, wide)) << text;
        ASSERT_EQ(static_cast<float>(wide), f) << text << ": the same digits read as a double round to the float";
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has floating-point to_chars and from_chars, ours agree with them on
// every float of the sweep, so a build without them writes and reads the same text.
TEST(DecimalTextTest, AgreesWithTheStandardLibraryWhereItHasFloatingPointCharconv) {
    for (const float f : SweepOfFloats()) {
        char reference[64];
        const auto written = std::to_chars(reference, reference + sizeof reference, f);
        // to_chars writes no terminating NUL, so the text's end comes from the returned pointer.
        const std::string expected(reference, written.ptr);
        // This runs before the non-finite skip, so infinities and NaNs, including NaNs with the
        // sign bit set, must be spelled as the library spells them.
        ASSERT_EQ(ShortestText(f), expected) << "bits " << FloatBits(f);
        if (!std::isfinite(f)) continue;
        double wide = 0, ours = 0;
        std::from_chars(expected.data(), expected.data() + expected.size(), wide);
        ASSERT_TRUE(ParseDecimal(expected, ours));
        ASSERT_EQ(ours, wide) << expected;
    }
    // These sit at the edges of double: near the smallest normal, the smallest subnormal, the
    // largest finite value, and more digits than a double holds. 9007199254740993 is 2^53 + 1,
    // halfway between two doubles, and rounds to the even one, 9007199254740992.
    for (const char* text : {"0.1", "2.2250738585072011e-308", "4.9406564584124654e-324", "1.7976931348623157e308",
                             "123456789012345678901234567890", "0.30000000000000004", "9007199254740993"}) {
        double ours = 0, reference = 0;
        std::from_chars(text, text + std::strlen(text), reference);
        ASSERT_TRUE(ParseDecimal(text, ours)) << text;
        EXPECT_EQ(ours, reference) << text;
    }
}
#endif

TEST(DecimalTextTest, ReadsOnlyOneWholeFiniteDecimalNumberOfItsType) {
    struct Case {
        const char* text;
        bool asFloat, asDouble;
        double value;  // when read
    };
    // A number can fit double and still be refused as float: 1e39 is above the float maximum, and
    // 1e-46 would round to zero. A written zero such as 0e99999 is accepted whatever its exponent.
    const Case cases[] = {
        {"0", true, true, 0},
        {"1.5", true, true, 1.5},
        {".5", true, true, 0.5},
        {"5.", true, true, 5},
        {"007", true, true, 7},
        {"2.5e-3", true, true, 0.0025},
        {"1E+07", true, true, 1e7},
        {"-4e2", true, true, -400},
        {"0e99999", true, true, 0},
        {"1e-45", true, true, 1e-45},  // the smallest float, not a normal one
        {"1e39", false, true, 1e39},
        {"1e-46", false, true, 1e-46},  // nearer zero than the smallest float
        {"1e308", false, true, 1e308},
        {"1e309", false, false, 0},
        {"1e-400", false, false, 0},
        {"", false, false, 0},
        {"-", false, false, 0},
        {".", false, false, 0},
        {"-.", false, false, 0},
        {"+1", false, false, 0},
        {" 1", false, false, 0},
        {"1 ", false, false, 0},
        {"1e", false, false, 0},
        {"1e+", false, false, 0},
        {"e5", false, false, 0},
        {"--1", false, false, 0},
        {"1.2.3", false, false, 0},
        {"1,5", false, false, 0},
        {"0x10", false, false, 0},
        {"inf", false, false, 0},
        {"-infinity", false, false, 0},
        {"nan", false, false, 0},
    };
    for (const Case& c : cases) {
        // No row reads as -7, so finding it afterwards proves that a refused parse did not write
        // to its output.
        float f = -7.0f;
        double d = -7.0;
        EXPECT_EQ(ParseDecimal(c.text, f), c.asFloat) << "'" << c.text << "'";
        EXPECT_EQ(ParseDecimal(c.text, d), c.asDouble) << "'" << c.text << "'";
        // The narrowing happens only in rows a float can hold; converting 1e39 to float would be
        // undefined.
        EXPECT_EQ(f, c.asFloat ? static_cast<float>(c.value) : -7.0f) << "'" << c.text << "': a refusal leaves it alone";
        EXPECT_EQ(d, c.asDouble ? c.value : -7.0) << "'" << c.text << "'";
    }
    // Starts at 1, whose sign bit is clear, so the check below passes only if the parse stored a
    // negative zero.
    double negativeZero = 1;
    ASSERT_TRUE(ParseDecimal("-0", negativeZero));
    EXPECT_TRUE(std::signbit(negativeZero));
    // The length is explicit because a view made from the literal alone would stop at the NUL and
    // read as a valid "1".
    EXPECT_FALSE(ParseDecimal(std::string_view("1\0", 2), negativeZero)) << "a NUL inside the text is not its end";
}

TEST(DecimalTextTest, FloatBitsTellZerosApartAndNaNFromOtherValues) {
    EXPECT_EQ(FloatBits(1.0f), 0x3F800000u);
    EXPECT_EQ(FloatBits(-0.0f), 0x80000000u);
    EXPECT_NE(FloatBits(0.0f), FloatBits(-0.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN never equals itself under ==, so the bits are what make it comparable.
    EXPECT_EQ(FloatBits(nan), FloatBits(nan));
}

}  // namespace
