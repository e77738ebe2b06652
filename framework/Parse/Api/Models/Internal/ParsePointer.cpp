/*
 * Builds a reference to a stored object from its class name and id, without copying its other
 * properties.
 */
#include "framework/Parse/Api/Models/Internal/ParsePointer.h"

#include "framework/Parse/Api/Models/Fields.h"
#include "framework/Parse/Api/Models/ParseObject.h"

namespace Parse::Api::Models::Internal {

ParsePointer::ParsePointer(const ParseObject* obj) {
    if (!obj) return;
    // ClassName(), not TypeName(), is used here: a ParseUser gives "_User", not "ParseUser".
    ClassName = std::string(obj->ClassName());
    // An empty id becomes none, so an unsaved object is not written with "" as its id.
    if (!obj->ObjectId.empty()) ObjectId = obj->ObjectId;
}

const std::vector<FieldInfo<ParsePointer>>& ParsePointer::Fields() {
    static const std::vector<FieldInfo<ParsePointer>> fields{Field(&ParsePointer::Type, "Type", "__type"),
                                                             Field(&ParsePointer::ClassName, "ClassName", "className"),
                                                             Field(&ParsePointer::ObjectId, "ObjectId", "objectId")};
    return fields;
}

}  // namespace Parse::Api::Models::Internal
