/*
 * Gives stored objects their base property table and their save, create, update and delete tasks.
 * The tasks pass the object itself to a ParseClient, either a given one or the current instance
 * from RequireClient.
 */
#include "framework/Parse/Api/Models/ParseObject.h"

#include <stdexcept>

#include "framework/Parse/Api/Models/Property.h"
#include "framework/Parse/Api/ParseClient.h"

namespace Parse::Api::Models {

using Attributes::JsonIgnoreForSerializationAttribute;

namespace {
ParseClient& RequireClient() {
    auto* client = ParseClient::Instance();
    if (!client) throw std::logic_error("no ParseClient has been constructed");
    return *client;
}
}  // namespace

// All three are marked, so BuildParseBody skips them, yet their Read stays usable for replies.
const std::vector<FieldInfo<ParseObject>>& ParseObject::BaseProperties() {
    static const std::vector<FieldInfo<ParseObject>> props{
        Property(&ParseObject::CreatedAt, "CreatedAt", "createdAt", JsonIgnoreForSerializationAttribute{}),
        Property(&ParseObject::UpdatedAt, "UpdatedAt", "updatedAt", JsonIgnoreForSerializationAttribute{}),
        Property(&ParseObject::ObjectId, "ObjectId", "objectId", JsonIgnoreForSerializationAttribute{})};
    return props;
}

const std::vector<FieldInfo<ParseObject>>& ParseObject::Properties() const { return BaseProperties(); }

Engine::Task<> ParseObject::SaveAsync() { co_await SaveAsync(RequireClient()); }

Engine::Task<> ParseObject::SaveAsync(ParseClient& client) {
    // The id decides: empty means the record has not been created yet, so it is created; otherwise
    // the existing one is updated.
    if (ObjectId.empty())
        co_await client.CreateObjectAsync(*this);
    else
        co_await client.UpdateAsync(*this);
}

// Unlike SaveAsync, this does not look at ObjectId, so calling it on a saved record asks for
// another create.
Engine::Task<> ParseObject::CreateObjectAsync() { co_await RequireClient().CreateObjectAsync(*this); }

Engine::Task<> ParseObject::UpdateObjectAsync() { co_await RequireClient().UpdateAsync(*this); }

Engine::Task<> ParseObject::DeleteAsync() {
    // Nothing to delete without an id. This comes before RequireClient, so an unsaved record ends
    // quietly even with no client.
    if (ObjectId.empty()) co_return;
    co_await RequireClient().DeleteObjectAsync(*this);
}

}  // namespace Parse::Api::Models
