/*
 * Parses reply text within fixed bounds and turns the resulting nodes into short quotes or ordered
 * documents. Parse checks the size, then the nesting by a plain scan, and only then runs the JSON
 * parser, whose exceptions it converts to JsonReadError. Excerpt writes a value piece by piece and
 * stops near its limit, so a large value is not dumped whole just to be cut. ToOrdered recurses
 * once per level, which MAX_DEPTH bounds for nodes that come from Parse.
 */
#include "framework/Parse/Api/Converters/ReplyJson.h"

#include <algorithm>

#include "framework/Parse/Api/Converters/JsonReadError.h"

namespace Parse::Api::Converters {

namespace {
// Deepest nesting of brackets outside strings; stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
    // Kinds of brackets are not matched here, since the parser does that later. For [[1],{}] depth
    // ends at 0 and deepest is 2.
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, so brackets behind it are still not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Stopping at limit + 1 is enough, because the caller only asks whether the limit was
            // passed.
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The dots come on top of the limit, so a cut text is limit + 3 characters long.
std::string Cut(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    text.resize(limit);
    return text + "...";
}

// Callers may cut a string inside a UTF-8 character. The replace handler writes a substitute
// character there, where the default one would throw while an error message is being built.
std::string DumpScalar(const ReplyNode& node) { return node.dump(-1, ' ', false, ReplyNode::error_handler_t::replace); }

// Writes until `out` holds `limit` characters; false once it stopped early. Every level writes
// a bracket before it descends, so the recursion is no deeper than the limit.
bool WriteBounded(const ReplyNode& node, std::string& out, std::size_t limit) {
    if (out.size() >= limit) return false;
    if (node.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : node.items()) {
            if (!first) out += ',';
            first = false;
            out += DumpScalar(ReplyNode(key.substr(0, limit)));
            out += ':';
            if (!WriteBounded(value, out, limit)) return false;
            if (out.size() >= limit) return false;
        }
        out += '}';
    } else if (node.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& value : node) {
            if (!first) out += ',';
            first = false;
            if (!WriteBounded(value, out, limit)) return false;
            if (out.size() >= limit) return false;
        }
        out += ']';
    } else if (node.is_string()) {
        // Cutting before the dump keeps the cost independent of the string's full length. A string
        // of limit or more characters still gets its two quotes, so out passes the limit and the
        // result is false.
        out += DumpScalar(ReplyNode(node.get_ref<const std::string&>().substr(0, limit)));
    } else {
        out += DumpScalar(node);
    }
    return out.size() <= limit;
}
}  // namespace

ReplyNode ReplyJson::Parse(std::string_view text) {
    if (text.size() > MAX_REPLY_BYTES)
        throw JsonReadError("Reply of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                            std::to_string(MAX_REPLY_BYTES));
    if (NestingDepth(text, MAX_DEPTH) > MAX_DEPTH)
        throw JsonReadError("Reply is nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    try {
        return ReplyNode::parse(text);
    } catch (const ReplyNode::exception& e) {
        // The parser's message can quote part of the input, so it is held to 2 * 160 = 320
        // characters plus the dots.
        throw JsonReadError(Cut(e.what(), 2 * EXCERPT_CHARS));
    }
}

std::string ReplyJson::Excerpt(const ReplyNode& node, std::size_t limit) {
    std::string out;
    // True means that the whole value fitted, so it is returned without a cut.
    if (WriteBounded(node, out, limit)) return out;
    return Cut(std::move(out), limit);
}

JsonNode ReplyJson::ToOrdered(const ReplyNode& node) {
    if (node.is_object()) {
        JsonNode out = JsonNode::object();
        // The map's keys are unique already, so they are appended without a lookup each.
        auto& members = out.get_ref<JsonNode::object_t&>();
        members.reserve(node.size());
        for (const auto& [key, value] : node.items()) members.emplace_back(key, ToOrdered(value));
        return out;
    }
    if (node.is_array()) {
        JsonNode out = JsonNode::array();
        auto& items = out.get_ref<JsonNode::array_t&>();
        items.reserve(node.size());
        for (const auto& value : node) items.push_back(ToOrdered(value));
        return out;
    }
    // Objects and arrays have returned above, and null falls to the default. Signed and unsigned
    // stay apart so that integers above the int64_t maximum keep their value.
    switch (node.type()) {
        case ReplyNode::value_t::string: return node.get<std::string>();
        case ReplyNode::value_t::boolean: return node.get<bool>();
        case ReplyNode::value_t::number_integer: return node.get<std::int64_t>();
        case ReplyNode::value_t::number_unsigned: return node.get<std::uint64_t>();
        case ReplyNode::value_t::number_float: return node.get<double>();
        default: return nullptr;
    }
}

}  // namespace Parse::Api::Converters
