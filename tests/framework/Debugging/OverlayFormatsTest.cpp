#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/Debugging/PerformanceInformation.h"
#include "framework/Debugging/ProfilerInformation.h"

namespace KorVane::Tests {
namespace {

using Debugging::PerformanceInformation;
using Debugging::ProfilerInformation;

TEST(OverlayFormatsTest, CountsShortenToThousandsAndTenthsOfMillions) {
    const struct {
        std::int64_t n;
        const char* shown;
    } cases[] = {{0, "0"},          {999, "999"},      {1000, "1k"},      {25600, "25k"},     {999999, "999k"},
                 {1000000, "1.0M"}, {2345678, "2.3M"}, {2399999, "2.3M"}, {12345678, "12.3M"}};
    for (const auto& c : cases) {
        std::string out;
        ProfilerInformation::AppendShortened(out, c.n);
        EXPECT_EQ(out, c.shown) << c.n;
    }
    std::string text;
    ProfilerInformation::BuildText(text, 12, 3, 25600, 999);
    EXPECT_EQ(text, "Draw Calls: 12\nSetPass Calls: 3\nTriangles: 25k\nVertices: 999");
}

TEST(OverlayFormatsTest, PerformanceAverageGradesAndTwoDecimals) {
    using G = PerformanceInformation::Grade;
    EXPECT_EQ(PerformanceInformation::GradeOf(0.3329f), G::Critical);
    EXPECT_EQ(PerformanceInformation::GradeOf(0.333f), G::Warning);
    EXPECT_EQ(PerformanceInformation::GradeOf(0.6659f), G::Warning);
    EXPECT_EQ(PerformanceInformation::GradeOf(0.666f), G::Normal);
    EXPECT_EQ(PerformanceInformation::Format(0.666f), "0.67");
    EXPECT_EQ(PerformanceInformation::Format(1), "1.00");
}

}  // namespace
}  // namespace KorVane::Tests
