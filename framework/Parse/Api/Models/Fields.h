/*
 * Builds the FieldInfo entries of plain records from member pointers. Field captures the pointer
 * in two closures, one that writes the member through JsonWriter and one that reads it through
 * JsonReader.
 */
#pragma once
#include <string>

#include "framework/Parse/Api/Converters/JsonReader.h"
#include "framework/Parse/Api/Converters/JsonWriter.h"
#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {

// Omit has an effect on optional and shared-pointer members; an int of 0 is still written under
// Omit.
enum class WhenNone { Write, Omit };

// A member of a plain record, written by the default writer.
template <class Owner, class M>
FieldInfo<Owner> Field(M Owner::* member, std::string name, std::string jsonName = {},
                       WhenNone none = WhenNone::Write) {
    FieldInfo<Owner> f;
    f.Name = std::move(name);
    f.JsonName = std::move(jsonName);
    f.Write = [member, none](const Owner& o) -> std::optional<JsonNode> {
        const M& value = o.*member;
        static_cast<void>(none);  // read only for optional members
        // Decided at compile time, because !value need not compile for other member types.
        if constexpr (Converters::IsOptional<M>::value || Converters::IsSharedPtr<M>::value) {
            if (none == WhenNone::Omit && !value) return std::nullopt;
        }
        return Converters::JsonWriter::ToNode(value);
    };
    f.Read = [member](Owner& o, const ReplyNode& node) { Converters::JsonReader::Read(node, o.*member); };
    return f;
}

}  // namespace Parse::Api::Models
