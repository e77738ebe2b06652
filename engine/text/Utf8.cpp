/*
 * Decodes one UTF-8 code point at a time and moves pos past it; malformed input gives
 * REPLACEMENT_CHARACTER and moves pos by a single byte, so a caller's loop keeps advancing and
 * resumes at the next byte.
 */
#include "engine/text/Utf8.h"

namespace Engine {

// Needs pos < s.size(). For C3 A9 the lead byte gives 3, and (3 << 6) | 0x29 is 0xE9.
uint32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int extra = 0;
    uint32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0)
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    else {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    // The sequence would run past the end of the text.
    if (pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return REPLACEMENT_CHARACTER;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, surrogates and values above the Unicode range: C0 80 decodes to 0,
    // below its minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return REPLACEMENT_CHARACTER;
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace Engine
