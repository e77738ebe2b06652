/*
 * Pins down a small JSON reader and writer through tables of text and value. Reading is forgiving
 * about separators and trailing text but turns a broken structure into None, and writing yields
 * compact ASCII text. The last test joins both halves by reading back what was written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/Parse/Helpers/Json.h"

namespace {

using KorVane::Parse::Helpers::MiniJSON::Json;
using KorVane::Parse::Helpers::MiniJSON::JsonValue;
using Object = JsonValue::Object;
using Array = JsonValue::Array;

TEST(MiniJsonTest, ReadsLeniently) {
    struct Case {
        const char* text;
        JsonValue expected;
    };
    // A number token that cannot be converted becomes zero instead of None: 12ab and the
    // overflowing 99999999999999999999 give integer 0, while 1.2.3 gives 0.0 because of its
    // period. Extra or missing commas are tolerated and the last of two equal keys wins. An
    // unclosed array or object is None as a whole, yet an unclosed string keeps its text.
    const Case cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"5 x", std::int64_t{5}},
        {"15", std::int64_t{15}},
        {"-7", std::int64_t{-7}},
        {"1.5", 1.5},
        {"2e3", 2000.0},
        {"12ab", std::int64_t{0}},
        {"1.2.3", 0.0},
        {"99999999999999999999", std::int64_t{0}},
        {"true", true},
        {"null", {}},
        {"nope", {}},
        {"{\"a\":1 \"b\":2}", Object{{"a", std::int64_t{1}}, {"b", std::int64_t{2}}}},
        {"{\"a\":1,,\"a\":2,\"c\":3}", Object{{"a", std::int64_t{2}}, {"c", std::int64_t{3}}}},
        {"{\"a\" 1}", {}},
        {"{1:2}", {}},
        {"{\"a\":nope}", {}},
        {"{\"a\":null}", Object{{"a", {}}}},
        {"{\"a\":1", {}},
        {"[1,,2,]", Array{std::int64_t{1}, std::int64_t{2}}},
        {"[1,2", {}},
        {"[1,null]", Array{std::int64_t{1}, {}}},
        {"[1,{\"a\":}]", {}},
        {"\"abc", "abc"},
        {"\"a\\qb\"", "ab"},
        {"\"\\u00e9\\n\\/\"", "\xC3\xA9\n/"},
        {"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
        {"\"\\ud83dx\"", "\xEF\xBF\xBDx"},
        {"[\"\\u12\"]", {}},
        {"{\"k\":\"\\u12G4\"}", {}},
        {"\xC2\xA0[1]", Array{std::int64_t{1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Deserialize(c.text), c.expected) << c.text;
    EXPECT_TRUE(Json::Deserialize(std::nullopt).IsNone());
}

TEST(MiniJsonTest, DeepNestingFailsInsteadOfOverflowing) {
    // These brackets are never closed, so None is due with or without a depth limit; what matters
    // is that the call returns. The balanced texts below fix the limit itself: MAX_DEPTH levels
    // still read as an array, one more gives None.
    const std::string deep(1'000'000, '[');
    EXPECT_TRUE(Json::Deserialize(deep).IsNone());
    std::string ok(Json::MAX_DEPTH, '[');
    ok += std::string(Json::MAX_DEPTH, ']');
    EXPECT_TRUE(Json::Deserialize(ok).Is<Array>());
    std::string tooDeep(Json::MAX_DEPTH + 1, '[');
    tooDeep += std::string(Json::MAX_DEPTH + 1, ']');
    EXPECT_TRUE(Json::Deserialize(tooDeep).IsNone());
}

TEST(MiniJsonTest, WritesCompactly) {
    struct Case {
        JsonValue value;
        const char* expected;
    };
    const Case cases[] = {
        {Object{{"a", Array{1, true, nullptr}}}, R"({"a":[1,true,null]})"},
        {"\n\xC3\xA9/", R"("\n\u00e9/")"},
        {"\"\\\b\f\r\t\x7F", R"("\"\\\b\f\r\t\u007f")"},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
        {char32_t{'x'}, R"("x")"},
        {std::uint64_t{18446744073709551615u}, "18446744073709551615"},
        {static_cast<short>(-3), "-3"},
        {1.5, "1.5"},
        {1.0, "1"},
        {0.1f, "0.1"},
        {1e20, "1E+20"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
        {Object{}, "{}"},
        {Array{}, "[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Json::Serialize(c.value), c.expected);
}

TEST(MiniJsonTest, RoundTripsItsOwnOutput) {
    // The double is 2.25 because a whole one would lose its type: 1.0 is written as 1, which reads
    // back as an integer.
    const JsonValue value = Object{{"name", "a&b \xC3\xA9 \xF0\x9F\x98\x80"},
                                   {"list", Array{std::int64_t{-1}, 2.25, false, nullptr, Object{{"x", "y"}}}}};
    EXPECT_EQ(Json::Deserialize(Json::Serialize(value)), value);
}

}  // namespace
