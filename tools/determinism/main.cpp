// Prints a digest of seeded work, one line per section: "<section> <items> <fnv1a-64>".
// Builds for different architectures must print identical lines; tools/arm64/determinism.sh
// compares an amd64 run with an arm64 run under qemu. "--dump" prints every item instead,
// so two dumps can be diffed to find the first draw that differs. A section whose work
// fails (no content, no level) is reported on stderr and the run exits with 1.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "tools/determinism/DigestSections.h"

int main(int argc, char** argv) {
    using Brakmor::Determinism::DigestSections;
    const bool dump = argc > 1 && std::strcmp(argv[1], "--dump") == 0;
    if (argc > 2 || (argc == 2 && !dump)) {
        std::fprintf(stderr, "usage: %s [--dump]\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (const DigestSections::Section& section : DigestSections::All()) {
        const auto digest = DigestSections::Run(section, dump);
        const auto name = static_cast<int>(section.name.size());
        if (!digest) {
            std::fprintf(stderr, "%.*s: the work failed; no digest\n", name, section.name.data());
            status = 1;
        } else if (!dump) {
            std::printf("%.*s %d %016" PRIx64 "\n", name, section.name.data(), digest->Items(), digest->Hash());
        }
    }
    return status;
}
