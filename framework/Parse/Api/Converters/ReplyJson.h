#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/Parse/Api/JsonNode.h"

namespace Parse::Api::Converters {

// Reading reply text with the limits a hostile or broken server cannot get past: a size cap, a
// nesting limit, and error messages that quote a short excerpt instead of the whole value.
class ReplyJson {
public:
    // Larger replies are refused (the HTTP transfer stops there too).
    static constexpr std::size_t MAX_REPLY_BYTES = 4u << 20;
    // Deeper nesting is refused before the text is parsed.
    static constexpr int MAX_DEPTH = 512;
    // Longest quote of a value in an error message.
    static constexpr std::size_t EXCERPT_CHARS = 160;

    // Throws JsonReadError (with a short message) for text that is too large, too deeply
    // nested or not JSON.
    static ReplyNode Parse(std::string_view text);
    // Compact JSON text of the value, cut to about `limit` characters (then ending in "...").
    static std::string Excerpt(const ReplyNode& node, std::size_t limit = EXCERPT_CHARS);
    // The same value as an insertion-ordered document (keys in the map's order).
    static JsonNode ToOrdered(const ReplyNode& node);
};

}  // namespace Parse::Api::Converters
