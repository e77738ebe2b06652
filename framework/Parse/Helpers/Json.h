#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Parse/Helpers/JsonValue.h"

namespace KorVane::Parse::Helpers::MiniJSON {

// A small, lenient JSON reader and writer over JsonValue. Malformed input never throws: the
// construct that fails reads as none, and so does every object or list around it.
class Json {
public:
    // Deeper nesting fails the read instead of exhausting the stack.
    static constexpr int MAX_DEPTH = 512;

    // None for a missing text; text after the first value is ignored.
    static JsonValue Deserialize(std::optional<std::string_view> json);
    static std::string Serialize(const JsonValue& value);

    class Parser {
    public:
        enum class TOKEN {
            NONE = 0,
            CURLY_OPEN = 1,
            CURLY_CLOSE = 2,
            SQUARED_OPEN = 3,
            SQUARED_CLOSE = 4,
            COLON = 5,
            COMMA = 6,
            STRING = 7,
            NUMBER = 8,
            TRUE = 9,
            FALSE = 10,
            NULL_ = 11,
        };
        static constexpr std::string_view WORD_BREAK = "{}[],:\"";
        static constexpr std::string_view HEX_DIGIT = "0123456789ABCDEFabcdef";
        static constexpr std::int32_t END = -1;

        explicit Parser(std::string_view json) : json_(json) {}

        static bool IsWordBreak(std::int32_t c);
        static bool IsHexDigit(std::int32_t c);

        JsonValue ParseValue() { return ParseByToken(NextToken()); }

    private:
        std::int32_t PeekChar() const;
        std::int32_t NextChar();
        std::string NextWord();
        void EatWhitespace();
        TOKEN NextToken();
        JsonValue ParseByToken(TOKEN token);
        JsonValue ParseObject();
        JsonValue ParseArray();
        std::optional<std::string> ParseString();
        JsonValue ParseNumber();

        std::string_view json_;
        size_t pos_ = 0;
        int depth_ = 0;
    };

    class Serializer {
    public:
        static std::string Serialize(const JsonValue& value);

    private:
        void SerializeValue(const JsonValue& value);
        void SerializeObject(const JsonValue::Object& object);
        void SerializeArray(const JsonValue::Array& array);
        void SerializeString(std::string_view text);
        void SerializeOther(const JsonValue& value);
        std::string builder_;
    };
};

}  // namespace KorVane::Parse::Helpers::MiniJSON
