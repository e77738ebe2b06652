#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct StyledCharacter {
    uint32_t codepoint = 0;
    Color color;
    bool bold = false;
};

// Splits text into characters with their colour and weight. With rich text on, the tags
// <color=name>, <color=#RRGGBB>, <color=#RRGGBBAA>, </color>, <b> and </b> are taken out;
// tags nest, and a tag that cannot be read stays in the text as written. A tag colour's
// alpha is multiplied by the base colour's, so fading the text fades its tags too.
class RichText {
public:
    static void Parse(std::string_view text, Color baseColor, bool baseBold, bool richText,
                      std::vector<StyledCharacter>& out);
    // The text without the tags it would take out.
    static std::string StripTags(std::string_view text);
};

}  // namespace Engine
