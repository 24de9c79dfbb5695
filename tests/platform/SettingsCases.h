// A table of keys and values that every settings store must keep exactly: each type's edges,
// texts that would break spliced SQL, unicode, and keys of the same kind.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "platform/DecimalText.h"
#include "platform/MemorySettingsStore.h"

// One table serves both sides of a round trip: WriteCases stores its rows and ExpectCases reads
// them back and compares. The alternative held by a row's variant picks the setter, and later
// which getter must return the value and which two must return their defaults. All rows are in the
// store together, so a key that is mangled or confused with another shows up as a wrong value.
// ExpectCases needs WriteCases to have run on the same store, or on the same stored data, first.
struct SettingCase {
    std::string key;
    platform::SettingValue value;
};

// Keys must stay unique: a second row with the same key would replace the first in the store, and
// the check of the first would fail.
inline std::vector<SettingCase> SettingCases() {
    using I = std::numeric_limits<int32_t>;
    using F = std::numeric_limits<float>;
    // Each value is spelled with its exact type, since that chooses the variant's alternative. The
    // text with a zero byte passes its length, 6 + 1 + 5 = 12, or it would stop at "before".
    return {
        {"int_zero", int32_t{0}},
        {"int_negative", int32_t{-1}},
        {"int_min", I::min()},
        {"int_max", I::max()},
        {"int_large", int32_t{123456789}},
        {"float_zero", 0.0f},
        {"float_negative_zero", -0.0f},
        {"float_inexact", 1.1f},  // reads back as 1.100000023841858 once widened, never as 1.1
        {"float_negative", -1234.5678f},
        {"float_smallest_normal", F::min()},
        {"float_denormal", F::denorm_min()},
        {"float_max", F::max()},
        {"float_infinity", F::infinity()},
        {"float_minus_infinity", -F::infinity()},
        {"float_nan", F::quiet_NaN()},
        {"string_empty", std::string()},
        {"string_plain", std::string("hello")},
        {"string_unicode", std::string("d\xC3\xAF"
                                       "amant \xE2\x9C\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x92\x8E")},
        {"string_quotes", std::string("say \"hi\" and 'bye'")},
        {"string_injection", std::string("'); DROP TABLE settings; --")},
        {"string_controls", std::string("line\nbreak\ttab\r\x01")},
        {"string_nul", std::string("before\0after", 12)},
        {"string_number_text", std::string("42")},  // stays a string, never becomes an int
        {"string_long", std::string(100000, 'x')},
        {"key \"with\" 'quotes'", int32_t{7}},
        {"'; DROP TABLE settings; --", std::string("still here")},
        {"cl\xC3\xA9_\xE6\x97\xA5\xE6\x9C\xAC_\xF0\x9F\x92\x8E", 2.5f},
        {"", int32_t{99}},
    };
}

inline void WriteCases(platform::SettingsStore& store) {
    for (const auto& c : SettingCases()) {
        if (auto* i = std::get_if<int32_t>(&c.value)) store.SetInt(c.key, *i);
        if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
        if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
    }
}

// Each key reads back its own value, and its defaults under the two other types.
inline void ExpectCases(const platform::SettingsStore& store) {
    for (const auto& c : SettingCases()) {
        SCOPED_TRACE("key '" + c.key + "'");
        EXPECT_TRUE(store.HasKey(c.key));
        if (auto* i = std::get_if<int32_t>(&c.value)) {
            // The defaults -5, -5.5f and "def" match no value in the table, so a default returned
            // by mistake cannot pass for the stored value, nor a converted value for a default.
            EXPECT_EQ(store.GetInt(c.key, -5), *i);
            EXPECT_EQ(store.GetFloat(c.key, -5.5f), -5.5f);
            EXPECT_EQ(store.GetString(c.key, "def"), "def");
        }
        if (auto* f = std::get_if<float>(&c.value)) {
            const float got = store.GetFloat(c.key, -5.5f);
            // NaN is unequal even to itself, so it has its own check, which accepts a NaN with
            // other bits.
            if (std::isnan(*f)) {
                EXPECT_TRUE(std::isnan(got)) << got;
            } else {
                // Comparing bits tells -0.0f from 0.0f, which == treats as equal.
                EXPECT_EQ(platform::FloatBits(got), platform::FloatBits(*f)) << got << " vs " << *f;
            }
            EXPECT_EQ(store.GetInt(c.key, -5), -5);
            EXPECT_EQ(store.GetString(c.key, "def"), "def");
        }
        if (auto* s = std::get_if<std::string>(&c.value)) {
            EXPECT_EQ(store.GetString(c.key, "def"), *s);
            EXPECT_EQ(store.GetInt(c.key, -5), -5);
            EXPECT_EQ(store.GetFloat(c.key, -5.5f), -5.5f);
        }
    }
}
