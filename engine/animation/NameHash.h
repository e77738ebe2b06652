#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// 32-bit FNV-1a of the name's UTF-8 bytes, as a signed int: the same on every run and
// architecture, so ids may be taken once and kept.
constexpr int NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace Engine
