/*
 * Reads JSON text into JsonValue trees and writes such trees back as pure ASCII JSON. The parser
 * is a recursive descent over code points: NextToken classifies what comes next, ParseByToken
 * dispatches on it, and the object and array readers call back into ParseByToken for their
 * members. None doubles as the failure signal, so these readers compare it with the token to tell
 * a real null from an error. The serializer walks the tree and appends to a single buffer. Both
 * directions share the UTF-8 helpers.
 */
#include "framework/Parse/Helpers/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace KorVane::Parse::Helpers::MiniJSON {

namespace {
constexpr std::int32_t REPLACEMENT = 0xFFFD;

// Decodes one UTF-8 sequence at `pos`; a malformed byte reads as U+FFFD of length 1.
std::int32_t DecodeUtf8(std::string_view s, size_t pos, size_t& length) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    length = 1;
    if (b0 < 0x80) return b0;
    int extra = 0;
    std::int32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return REPLACEMENT;
    }
    // A sequence cut off by the end of the text is malformed too. The length is still 1 at this
    // point, so decoding resumes at the very next byte.
    if (pos + static_cast<size_t>(extra) >= s.size()) return REPLACEMENT;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + static_cast<size_t>(i)]);
        if ((b & 0xC0) != 0x80) return REPLACEMENT;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest code point for each number of extra bytes. It rejects overlong forms such as C0
    // 80, which would decode to 0; surrogates and values beyond U+10FFFF are refused as well.
    static constexpr std::int32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return REPLACEMENT;
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

// Does not check its argument; callers replace surrogates and values above U+10FFFF beforehand.
void AppendUtf8(std::string& out, std::int32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Wider than the four whitespace characters of the JSON standard, so a no-break space between
// tokens, for example, is skipped as well.
bool IsUnicodeSpace(std::int32_t c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
    switch (c) {
        case 0x85:
        case 0xA0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000: return true;
        default: return c >= 0x2000 && c <= 0x200A;
    }
}

int HexValue(std::int32_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

template <class I>
void AppendDecimal(std::string& out, I value) {
    // The longest 64-bit integers take 20 characters, sign included, and to_chars writes no
    // terminator.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, static_cast<size_t>(res.ptr - buf));
}

// Shortest text that reads back to the same value, with a period, in fixed notation for
// decimal exponents from -4 to 14 and as d.dddE+XX otherwise.
template <class F>
std::string RoundTrip(F value) {
    if (!std::isfinite(value)) return "null";  // JSON has no spelling for these
    char buf[64];
    // The scientific form is only raw material, taken apart into digits and exponent and laid out
    // anew below: 1234.5 arrives as 1.2345e+03 and gives the digits "12345" with exponent 3.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const size_t ePos = sci.find('e');
    std::string digits;
    for (char ch : sci.substr(0, ePos))
        if (ch != '.') digits += ch;
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    if (digits == "0") return negative ? "-0" : "0";
    if (exponent >= -4 && exponent < 15) {
        // 0.00012 has the digits "12" and exponent -4, so three zeros go between the period and
        // the digits.
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<int>(digits.size()) <= exponent + 1) {
            // No fraction is left, so zeros pad the digits up to the units place: 1200 has "12"
            // with exponent 3 and gets two. Whole numbers carry no period, so a double 5.0 is
            // written as 5 and reads back as an integer.
            out += digits;
            out.append(static_cast<size_t>(exponent + 1) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent) + 1);
            out += '.';
            out += digits.substr(static_cast<size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    char exp[16];
    // The exponent has at least two digits: 1e-7 becomes 1E-07 and 1.5e20 becomes 1.5E+20.
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return out + exp;
}
}  // namespace

JsonValue Json::Deserialize(std::optional<std::string_view> json) {
    if (!json) return {};
    // The parser only views the text, while the result owns its strings, so the text need not
    // outlive this call.
    Parser parser(*json);
    return parser.ParseValue();
}

std::string Json::Serialize(const JsonValue& value) { return Serializer::Serialize(value); }

// Parser

bool Json::Parser::IsWordBreak(std::int32_t c) {
    // Only ASCII is looked up, because narrowing a larger code point to char could hit a delimiter
    // by accident: U+012C would turn into a comma.
    return IsUnicodeSpace(c) || (c >= 0 && c < 0x80 && WORD_BREAK.find(static_cast<char>(c)) != std::string_view::npos);
}

bool Json::Parser::IsHexDigit(std::int32_t c) {
    return c >= 0 && c < 0x80 && HEX_DIGIT.find(static_cast<char>(c)) != std::string_view::npos;
}

std::int32_t Json::Parser::PeekChar() const {
    if (pos_ >= json_.size()) return END;
    size_t length = 0;
    return DecodeUtf8(json_, pos_, length);
}

std::int32_t Json::Parser::NextChar() {
    if (pos_ >= json_.size()) return END;
    size_t length = 0;
    const std::int32_t c = DecodeUtf8(json_, pos_, length);
    pos_ += length;
    return c;
}

std::string Json::Parser::NextWord() {
    // END is negative and no word break, so the loop tests it separately; otherwise it would not
    // stop at the end of the text.
    const size_t start = pos_;
    while (PeekChar() != END && !IsWordBreak(PeekChar())) NextChar();
    return std::string(json_.substr(start, pos_ - start));
}

void Json::Parser::EatWhitespace() {
    while (PeekChar() != END && IsUnicodeSpace(PeekChar())) NextChar();
}

// Closing brackets, commas and bare words are consumed here. Opening brackets, colons, quotes and
// numbers stay in place, and whoever handles that token has to step over them.
Json::Parser::TOKEN Json::Parser::NextToken() {
    EatWhitespace();
    const std::int32_t c = PeekChar();
    switch (c) {
        case END: return TOKEN::NONE;
        case '{': return TOKEN::CURLY_OPEN;
        case '[': return TOKEN::SQUARED_OPEN;
        case '}': NextChar(); return TOKEN::CURLY_CLOSE;
        case ']': NextChar(); return TOKEN::SQUARED_CLOSE;
        case ',': NextChar(); return TOKEN::COMMA;
        case ':': return TOKEN::COLON;
        case '"': return TOKEN::STRING;
        default: break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return TOKEN::NUMBER;
    const std::string word = NextWord();
    if (word == "true") return TOKEN::TRUE;
    if (word == "false") return TOKEN::FALSE;
    if (word == "null") return TOKEN::NULL_;
    return TOKEN::NONE;
}

JsonValue Json::Parser::ParseByToken(TOKEN token) {
    switch (token) {
        case TOKEN::CURLY_OPEN:
        case TOKEN::SQUARED_OPEN: {
            // The depth is lowered again after each container, so it measures nesting and not the
            // number of siblings. None returned here makes the enclosing containers fail in turn.
            if (depth_ >= MAX_DEPTH) return {};
            ++depth_;
            JsonValue v = token == TOKEN::CURLY_OPEN ? ParseObject() : ParseArray();
            --depth_;
            return v;
        }
        case TOKEN::STRING: {
            auto s = ParseString();
            return s ? JsonValue(std::move(*s)) : JsonValue();
        }
        case TOKEN::NUMBER: return ParseNumber();
        case TOKEN::TRUE: return true;
        case TOKEN::FALSE: return false;
        default: return {};
    }
}

JsonValue Json::Parser::ParseObject() {
    NextChar();  // {
    JsonValue::Object table;
    while (true) {
        const TOKEN token = NextToken();
        if (token == TOKEN::CURLY_CLOSE) return JsonValue(std::move(table));
        // Commas are skipped wherever a key could stand, so doubled, trailing or missing ones are
        // accepted: {,"a":1,,} reads as one member.
        if (token == TOKEN::COMMA) continue;
        if (token != TOKEN::STRING) return {};
        auto key = ParseString();
        if (!key) return {};
        if (NextToken() != TOKEN::COLON) return {};
        NextChar();  // :
        const TOKEN valueToken = NextToken();
        JsonValue value = ParseByToken(valueToken);
        // None from any token but null means the value failed, and the whole object fails with it.
        if (value.IsNone() && valueToken != TOKEN::NULL_) return {};
        JsonValue::Set(table, std::move(*key), std::move(value));
    }
}

JsonValue Json::Parser::ParseArray() {
    NextChar();  // [
    JsonValue::Array array;
    while (true) {
        const TOKEN token = NextToken();
        if (token == TOKEN::COMMA) continue;
        if (token == TOKEN::NONE) return {};
        if (token == TOKEN::SQUARED_CLOSE) return JsonValue(std::move(array));
        JsonValue value = ParseByToken(token);
        // This also catches a stray closing brace or colon, for which ParseByToken returns none.
        if (value.IsNone() && token != TOKEN::NULL_) return {};
        array.push_back(std::move(value));
    }
}

std::optional<std::string> Json::Parser::ParseString() {
    NextChar();  // "
    std::string s;
    std::int32_t pendingHigh = -1;  // a high surrogate from \u waiting for its low half
    auto flushPending = [&] {
        if (pendingHigh >= 0) AppendUtf8(s, REPLACEMENT);
        pendingHigh = -1;
    };
    while (true) {
        const std::int32_t c = NextChar();
        // The end of the text closes the string just as a quote does, so an unterminated string
        // keeps what was read so far.
        if (c == END || c == '"') break;
        if (c != '\\') {
            flushPending();
            AppendUtf8(s, c);
            continue;
        }
        const std::int32_t e = NextChar();
        if (e == END) break;
        if (e != 'u') flushPending();
        switch (e) {
            case '"':
            case '\\':
            case '/': AppendUtf8(s, e); break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'u': {
                std::int32_t unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const std::int32_t h = NextChar();
                    if (!IsHexDigit(h)) return std::nullopt;
                    unit = unit * 16 + HexValue(h);
                }
                if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh >= 0) {
                    AppendUtf8(s, 0x10000 + ((pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                    pendingHigh = -1;
                } else {
                    flushPending();
                    if (unit >= 0xD800 && unit <= 0xDBFF)
                        pendingHigh = unit;
                    else
                        AppendUtf8(s, unit >= 0xDC00 && unit <= 0xDFFF ? REPLACEMENT : unit);
                }
                break;
            }
            default: break;  // other escaped characters are dropped
        }
    }
    flushPending();
    return s;
}

JsonValue Json::Parser::ParseNumber() {
    const std::string word = NextWord();
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // A period or an exponent selects double, anything else a 64-bit integer. A word that does not
    // convert completely or overflows reads as 0 rather than none, so "12abc" and
    // 9223372036854775808 both give 0 and the container around them survives.
    if (word.find_first_of(".Ee") != std::string::npos) {
        double d = 0;
        const auto r = std::from_chars(first, last, d);
        return r.ec == std::errc() && r.ptr == last ? d : 0.0;
    }
    std::int64_t i = 0;
    const auto r = std::from_chars(first, last, i);
    return r.ec == std::errc() && r.ptr == last ? i : std::int64_t{0};
}

// Serializer

std::string Json::Serializer::Serialize(const JsonValue& value) {
    Serializer s;
    s.SerializeValue(value);
    // A member is not moved implicitly on return, so without std::move the text would be copied.
    return std::move(s.builder_);
}

void Json::Serializer::SerializeValue(const JsonValue& value) {
    if (value.IsNone()) {
        builder_ += "null";
    } else if (value.Is<std::string>()) {
        SerializeString(value.As<std::string>());
    } else if (value.Is<bool>()) {
        builder_ += value.As<bool>() ? "true" : "false";
    } else if (value.Is<JsonValue::Array>()) {
        SerializeArray(value.As<JsonValue::Array>());
    } else if (value.Is<JsonValue::Object>()) {
        SerializeObject(value.As<JsonValue::Object>());
    } else if (value.Is<char32_t>()) {
        std::string one;
        const char32_t c = value.As<char32_t>();
        // A single character is written as a string of one; values that are no valid code point
        // become U+FFFD.
        AppendUtf8(one, c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? REPLACEMENT : static_cast<std::int32_t>(c));
        SerializeString(one);
    } else {
        SerializeOther(value);
    }
}

void Json::Serializer::SerializeObject(const JsonValue::Object& object) {
    builder_ += '{';
    bool first = true;
    for (const auto& [key, value] : object) {
        if (!first) builder_ += ',';
        SerializeString(key);
        builder_ += ':';
        SerializeValue(value);
        first = false;
    }
    builder_ += '}';
}

void Json::Serializer::SerializeArray(const JsonValue::Array& array) {
    builder_ += '[';
    bool first = true;
    for (const auto& value : array) {
        if (!first) builder_ += ',';
        SerializeValue(value);
        first = false;
    }
    builder_ += ']';
}

void Json::Serializer::SerializeString(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    auto unit = [&](std::int32_t u) {
        const char escaped[6] = {'\\', 'u', hex[(u >> 12) & 15], hex[(u >> 8) & 15], hex[(u >> 4) & 15], hex[u & 15]};
        builder_.append(escaped, 6);
    };
    builder_ += '"';
    for (size_t pos = 0; pos < text.size();) {
        // Runs of plain printable ASCII go in one append.
        size_t run = pos;
        while (run < text.size()) {
            const auto b = static_cast<unsigned char>(text[run]);
            if (b < 32 || b > 126 || b == '"' || b == '\\') break;
            ++run;
        }
        builder_.append(text.data() + pos, run - pos);
        pos = run;
        if (pos >= text.size()) break;
        size_t length = 0;
        const std::int32_t c = DecodeUtf8(text, pos, length);
        pos += length;
        switch (c) {
            case '"': builder_ += "\\\""; break;
            case '\\': builder_ += "\\\\"; break;
            case '\b': builder_ += "\\b"; break;
            case '\f': builder_ += "\\f"; break;
            case '\n': builder_ += "\\n"; break;
            case '\r': builder_ += "\\r"; break;
            case '\t': builder_ += "\\t"; break;
            default:
                if (c >= 0x10000) {
                    // JSON escapes are UTF-16 units, so larger code points need a pair: U+1F600
                    // less 0x10000 is 0xF600, which splits into d83d and de00.
                    unit(0xD800 + ((c - 0x10000) >> 10));
                    unit(0xDC00 + ((c - 0x10000) & 0x3FF));
                } else {
                    unit(c);
                }
        }
    }
    builder_ += '"';
}

void Json::Serializer::SerializeOther(const JsonValue& value) {
    // Floats keep a branch of their own because the shortest text depends on the type: 0.1f gives
    // 0.1, but widened to double it would give 0.10000000149011612.
    if (value.Is<float>())
        builder_ += RoundTrip(value.As<float>());
    else if (value.Is<double>())
        builder_ += RoundTrip(value.As<double>());
    else if (value.Is<std::int64_t>())
        AppendDecimal(builder_, value.As<std::int64_t>());
    else if (value.Is<std::uint64_t>())
        AppendDecimal(builder_, value.As<std::uint64_t>());
}

}  // namespace KorVane::Parse::Helpers::MiniJSON
