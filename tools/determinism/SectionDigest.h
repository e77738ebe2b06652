#pragma once
#include <cstdint>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Brakmor::Determinism {

// FNV-1a 64 over 32-bit little-endian words of one section; with dump on it also prints
// each word as "<section> <item> <word>", so two dumps can be diffed.
class SectionDigest {
public:
    SectionDigest(std::string_view section, bool dump) : section_(section), dump_(dump) {}

    void Add(uint32_t word);
    void Add(int value) { Add(static_cast<uint32_t>(value)); }
    // Floats by their bits: equal digests mean bit-identical results, not merely close ones.
    void Add(float value);
    void Add(const Engine::Vector2& v);
    void Add(const Engine::Vector3& v);
    void Add(const Engine::Quaternion& q);

    void NextItem() { ++items_; }

    std::string_view Section() const { return section_; }
    int Items() const { return items_; }
    uint64_t Hash() const { return hash_; }

private:
    std::string_view section_;
    bool dump_;
    int items_ = 0;
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace Brakmor::Determinism
