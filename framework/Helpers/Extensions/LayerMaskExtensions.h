#pragma once
#include <cstdint>

// Layer masks are 32-bit sets of layers 0-31.
class LayerMaskExtensions {
public:
    static bool Contains(std::uint32_t mask, int layer) {
        return (mask | (1u << (static_cast<unsigned>(layer) & 31u))) == mask;
    }
    static bool Contains(std::uint32_t mask, std::uint32_t otherMask) { return (mask | otherMask) == mask; }
};
