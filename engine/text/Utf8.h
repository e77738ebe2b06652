#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

inline constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes one code point at `pos` and advances it; malformed, overlong or surrogate
// sequences give U+FFFD and skip one byte.
uint32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace Engine
