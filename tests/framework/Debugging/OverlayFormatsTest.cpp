/*
 * Pins down the text formats of the overlay readouts and the parsing behind the memory figure,
 * mostly with tables of input and expected result. Counters and memory share one shortening rule
 * that cuts digits off, while the performance value is rounded to two decimals. Parsing must give
 * an empty optional for input it cannot use, and Format turns that into "unknown". On Linux the
 * real process is measured as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/ProcessMemory.h"
#include "framework/Debugging/MemoryInformation.h"
#include "framework/Debugging/PerformanceInformation.h"
#include "framework/Debugging/ProfilerInformation.h"

namespace KorVane::Tests {
namespace {

using Debugging::PerformanceInformation;
using Debugging::ProfilerInformation;

// Digits are cut, never rounded up: 999999 stays 999k instead of becoming 1000k, and 2399999 stays
// 2.3M. Thousands have no decimal, millions have one.
TEST(OverlayFormatsTest, CountsShortenToThousandsAndTenthsOfMillions) {
    const struct {
        std::int64_t n;
        const char* shown;
    } cases[] = {{0, "0"},          {999, "999"},      {1000, "1k"},      {25600, "25k"},     {999999, "999k"},
                 {1000000, "1.0M"}, {2345678, "2.3M"}, {2399999, "2.3M"}, {12345678, "12.3M"}};
    for (const auto& c : cases) {
        // A new string for each case, because AppendShortened adds to what is already there.
        std::string out;
        ProfilerInformation::AppendShortened(out, c.n);
        EXPECT_EQ(out, c.shown) << c.n;
    }
    std::string text;
    ProfilerInformation::BuildText(text, 12, 3, 25600, 999);
    EXPECT_EQ(text, "Draw Calls: 12\nSetPass Calls: 3\nTriangles: 25k\nVertices: 999");
}

TEST(OverlayFormatsTest, MemoryIsTheResidentSetShortenedLikeTheCounters) {
    EXPECT_EQ(Debugging::MemoryInformation::Format(183500800), "Memory: 183.5M");
    EXPECT_EQ(Debugging::MemoryInformation::Format(25600), "Memory: 25k");
    EXPECT_EQ(Debugging::MemoryInformation::Format(std::nullopt), "Memory: unknown");
    // The second count of the statm text, in pages.
    const struct {
        const char* text;
        std::int64_t pageSize;
        // Empty means no usable result: the second count is missing, not a number or negative, the
        // page size is zero, or pages times page size does not fit in 64 bits, as in the last
        // case.
        std::optional<std::int64_t> bytes;
    } cases[] = {{"51234 12000 800 10 0 900 0\n", 4096, 12000 * 4096LL},
                 {"  7 3", 16384, 3 * 16384LL},
                 {"51234", 4096, std::nullopt},
                 {"", 4096, std::nullopt},
                 {"a b c", 4096, std::nullopt},
                 {"5 -3", 4096, std::nullopt},
                 {"5 3", 0, std::nullopt},
                 {"1 9223372036854775807", 4096, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(Engine::ProcessMemory::ParseStatm(c.text, c.pageSize), c.bytes) << c.text;
#if defined(__linux__)
    // This test process holds at least a megabyte.
    const std::optional<std::int64_t> own = Engine::ProcessMemory::ResidentBytes();
    ASSERT_TRUE(own.has_value());
    // 1 << 20 is 1048576 bytes. The bound is loose because the real figure differs from run to
    // run.
    EXPECT_GT(*own, 1 << 20);
#endif
}

TEST(OverlayFormatsTest, PerformanceAverageGradesAndTwoDecimals) {
    using G = PerformanceInformation::Grade;
    EXPECT_EQ(PerformanceInformation::GradeOf(0.3329f), G::Critical);
    // The limits belong to the better grade: exactly 0.333 is already Warning and exactly 0.666
    // already Normal.
    EXPECT_EQ(PerformanceInformation::GradeOf(0.333f), G::Warning);
    EXPECT_EQ(PerformanceInformation::GradeOf(0.6659f), G::Warning);
    EXPECT_EQ(PerformanceInformation::GradeOf(0.666f), G::Normal);
    // Rounded here, unlike the counters: 0.666 becomes 0.67.
    EXPECT_EQ(PerformanceInformation::Format(0.666f), "0.67");
    EXPECT_EQ(PerformanceInformation::Format(1), "1.00");
}

}  // namespace
}  // namespace KorVane::Tests
