/*
 * Maps the reply members to their JSON keys. One table serves several kinds of reply, so a given
 * reply may fill just some of the members and leave the others at their defaults.
 */
#include "framework/Parse/Api/Models/Internal/ServerReply.h"

#include "framework/Parse/Api/Models/Fields.h"

namespace Parse::Api::Models::Internal {

const std::vector<FieldInfo<ServerReply>>& ServerReply::Fields() {
    static const std::vector<FieldInfo<ServerReply>> fields{
        Field(&ServerReply::ObjectId, "ObjectId", "objectId"), Field(&ServerReply::CreatedAt, "CreatedAt", "createdAt"),
        Field(&ServerReply::UpdatedAt, "UpdatedAt", "updatedAt"),
        Field(&ServerReply::SessionToken, "SessionToken", "sessionToken"),
        Field(&ServerReply::Result, "Result", "result")};
    return fields;
}

}  // namespace Parse::Api::Models::Internal
