/*
 * Builds the property tables of stored-object types. Entries of different derived types share the
 * type FieldInfo<ParseObject>, so one table can hold a type's own properties and its base's. Write
 * goes through BodyShaper and Read through JsonReader.
 */
#pragma once
#include <string>

#include "framework/Parse/Api/Attributes/JsonIgnoreForSerializationAttribute.h"
#include "framework/Parse/Api/Converters/JsonReader.h"
#include "framework/Parse/Api/Extensions/BodyShaper.h"
#include "framework/Parse/Api/Models/FieldInfo.h"
#include "framework/Parse/Api/Models/ParseObject.h"

namespace Parse::Api::Models {

// A property of a stored-object type: written into bodies by the body shaping rules, read
// by the typed reader.
template <class Derived, class M>
FieldInfo<ParseObject> Property(M Derived::* member, std::string name, std::string jsonName = {}) {
    // ParseObject counts as its own base here, so its own members pass too.
    static_assert(std::is_base_of_v<ParseObject, Derived>);
    FieldInfo<ParseObject> f;
    f.Name = std::move(name);
    f.JsonName = std::move(jsonName);
    f.IsPointer = Converters::IsStoredObjectRef<M>::value;
    // The cast is unchecked: the object must really be a Derived. That holds when the table comes
    // from the object's own Properties(); using ParseUser's table on another type would be
    // undefined behaviour.
    f.Write = [member](const ParseObject& o) {
        return Extensions::BodyShaper::Shape(static_cast<const Derived&>(o).*member);
    };
    f.Read = [member](ParseObject& o, const ReplyNode& node) {
        Converters::JsonReader::Read(node, static_cast<Derived&>(o).*member);
    };
    return f;
}

// The last argument is a tag that selects this overload. It affects writing alone: Read is set up
// as for other properties.
template <class Derived, class M>
FieldInfo<ParseObject> Property(M Derived::* member, std::string name, std::string jsonName,
                                Attributes::JsonIgnoreForSerializationAttribute) {
    auto f = Property(member, std::move(name), std::move(jsonName));
    f.IgnoreForSerialization = true;
    return f;
}

// Own properties followed by the base's, for a type's Properties() table.
inline std::vector<FieldInfo<ParseObject>> WithBase(std::vector<FieldInfo<ParseObject>> own,
                                                    const std::vector<FieldInfo<ParseObject>>& base) {
    // Order matters, since bodies keep insertion order: own keys come out ahead of base keys.
    own.insert(own.end(), base.begin(), base.end());
    return own;
}

}  // namespace Parse::Api::Models
