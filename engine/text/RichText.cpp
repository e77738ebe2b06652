/*
 * Separates inline tags from text. Parse and StripTags both ask ReadTag at each '<', so they agree
 * on what counts as a tag; Parse tracks the open tags and gives each decoded character the style
 * in force, while StripTags copies the remaining bytes unchanged.
 */
#include "engine/text/RichText.h"

#include <string>

#include "engine/text/Utf8.h"

namespace Engine {

namespace {
enum class Tag { None, Color, EndColor, Bold, EndBold };

// Reads a tag starting at s[pos] == '<'; on success sets the length and, for colours, the value.
Tag ReadTag(std::string_view s, size_t pos, size_t& length, Color& color) {
    // The tag runs to the first '>', so "a < b > c" yields the body " b ", which matches nothing
    // and stays as text.
    const size_t close = s.find('>', pos);
    if (close == std::string_view::npos) return Tag::None;
    std::string_view body = s.substr(pos + 1, close - pos - 1);
    // Set before the body is recognised, so callers may use it only when the result isn't
    // Tag::None.
    length = close - pos + 1;
    if (body == "b") return Tag::Bold;
    if (body == "/b") return Tag::EndBold;
    if (body == "/color") return Tag::EndColor;
    constexpr std::string_view prefix = "color=";
    if (body.substr(0, prefix.size()) == prefix) {
        std::string_view value = body.substr(prefix.size());
        // The size test keeps a lone quote from counting as both the opening and closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (Color::ParseHtmlString(value, color)) return Tag::Color;
    }
    return Tag::None;
}
}  // namespace

void RichText::Parse(std::string_view text, Color base, bool baseBold, bool richText,
                     std::vector<StyledCharacter>& out) {
    out.clear();
    // The base colour stays at the bottom of the stack, so back() is valid even after surplus
    // closing tags.
    std::vector<Color> colors{base};
    int boldDepth = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            size_t length = 0;
            Color c;
            switch (ReadTag(text, pos, length, c)) {
                case Tag::Color:
                    // Alpha is scaled by the base and not by the enclosing tag: 0.5 inside a base
                    // of 0.5 gives 0.25 at any depth.
                    colors.push_back({c.r, c.g, c.b, c.a * base.a});
                    pos += length;
                    continue;
                case Tag::EndColor:
                    if (colors.size() > 1) colors.pop_back();
                    pos += length;
                    continue;
                case Tag::Bold:
                    ++boldDepth;
                    pos += length;
                    continue;
                case Tag::EndBold:
                    if (boldDepth > 0) --boldDepth;
                    pos += length;
                    continue;
                // Leaves the switch only, so the '<' is then decoded as an ordinary character.
                case Tag::None: break;
            }
        }
        out.push_back({DecodeUtf8(text, pos), colors.back(), baseBold || boldDepth > 0});
    }
}

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '<') {
            size_t length = 0;
            Color c;
            if (ReadTag(text, pos, length, c) != Tag::None) {
                pos += length;
                continue;
            }
        }
        // Copying by byte is enough, because '<' can't occur inside a multi-byte UTF-8 sequence.
        out.push_back(text[pos++]);
    }
    return out;
}

}  // namespace Engine
