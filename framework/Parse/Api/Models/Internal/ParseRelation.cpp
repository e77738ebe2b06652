/*
 * Builds the relation shape from an object's class name alone; the object's id plays no part, so
 * an unsaved object serves as well.
 */
#include "framework/Parse/Api/Models/Internal/ParseRelation.h"

#include "framework/Parse/Api/Models/Fields.h"
#include "framework/Parse/Api/Models/ParseObject.h"

namespace Parse::Api::Models::Internal {

ParseRelation::ParseRelation(const ParseObject* obj) {
    // A null object leaves ClassName none.
    if (obj) ClassName = std::string(obj->ClassName());
}

const std::vector<FieldInfo<ParseRelation>>& ParseRelation::Fields() {
    static const std::vector<FieldInfo<ParseRelation>> fields{
        Field(&ParseRelation::Type, "Type", "__type"), Field(&ParseRelation::ClassName, "ClassName", "className")};
    return fields;
}

}  // namespace Parse::Api::Models::Internal
