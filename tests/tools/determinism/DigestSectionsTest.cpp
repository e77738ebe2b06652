#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <string_view>

#include "tools/determinism/DigestSections.h"

using Brakmor::Determinism::DigestSections;

// The digests every build must print, on every architecture. A change that moves one (a new
// generator, other noise, other levels) updates its line here in the same commit.
TEST(DigestSectionsTest, EverySectionPrintsItsPinnedDigest) {
    struct Pinned {
        std::string_view section;
        int items;
        uint64_t hash;
    };
    const Pinned pinned[] = {
        {"random.value", 1000, 0x2a42ac6b010f83d6},       {"random.range_int", 1000, 0xf9cbec36ad9e94a4},
        {"random.range_float", 1000, 0x6bb0cf76b0b01121}, {"random.geometry", 1000, 0x9e8d2b5207f53fdb},
        {"noise.perlin", 1000, 0x7d0f648e3243ea54},       {"level.chunks", 5, 0xa533ddc7a865c00c},
    };
    const auto sections = DigestSections::All();
    ASSERT_EQ(sections.size(), std::size(pinned));
    for (size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].name, pinned[i].section);
        const auto digest = DigestSections::Run(sections[i], false);
        ASSERT_TRUE(digest) << pinned[i].section;
        EXPECT_EQ(digest->Items(), pinned[i].items) << pinned[i].section;
        EXPECT_EQ(digest->Hash(), pinned[i].hash)
            << pinned[i].section << " now digests to 0x" << std::hex << digest->Hash();
    }
}
