#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "tools/determinism/SectionDigest.h"

namespace Brakmor::Determinism {

// The seeded work whose digests must be the same on every architecture, one section each.
class DigestSections {
public:
    static constexpr int SEED = 12345;

    struct Section {
        std::string_view name;
        // False when the work could not be done (the digest then means nothing).
        std::function<bool(SectionDigest&)> run;
    };

    static std::span<const Section> All();
    // Seeds the global generator with SEED, so each section stands on its own; none when
    // the section's work failed.
    static std::optional<SectionDigest> Run(const Section& section, bool dump);
};

}  // namespace Brakmor::Determinism
