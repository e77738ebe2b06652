/*
 * Reduces each value type to 32-bit words and sends them all through the word overload, which
 * prints when dumping and then hashes; component order therefore counts.
 */
#include "tools/determinism/SectionDigest.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

namespace Brakmor::Determinism {

void SectionDigest::Add(uint32_t word) {
    if (dump_) std::printf("%.*s %d %08" PRIx32 "\n", static_cast<int>(section_.size()), section_.data(), items_, word);
    // Shifting takes the low byte first on any host, whatever its memory order.
    for (int i = 0; i < 4; ++i) {
        hash_ ^= (word >> (8 * i)) & 0xFFu;
        hash_ *= 0x100000001B3ull;
    }
}

void SectionDigest::Add(float value) { Add(std::bit_cast<uint32_t>(value)); }

void SectionDigest::Add(const Engine::Vector2& v) {
    Add(v.x);
    Add(v.y);
}

void SectionDigest::Add(const Engine::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void SectionDigest::Add(const Engine::Quaternion& q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

}  // namespace Brakmor::Determinism
