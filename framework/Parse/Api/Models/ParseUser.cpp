/*
 * Supplies the user's property table: its own five entries, then the three of ParseObject. The
 * virtual Properties() returns this shared table, which BuildParseBody walks for a user.
 */
#include "framework/Parse/Api/Models/ParseUser.h"

#include "framework/Parse/Api/Models/Property.h"

namespace Parse::Api::Models {

using Attributes::JsonIgnoreForSerializationAttribute;

const std::vector<FieldInfo<ParseObject>>& ParseUser::UserProperties() {
    static const auto props = WithBase(
        {Property(&ParseUser::Username, "Username", "username"), Property(&ParseUser::Password, "Password", "password"),
         Property(&ParseUser::Email, "Email", "email"),
         Property(&ParseUser::EmailVerified, "EmailVerified", "emailVerified", JsonIgnoreForSerializationAttribute{}),
         Property(&ParseUser::AuthData, "AuthData", "authData", JsonIgnoreForSerializationAttribute{})},
        BaseProperties());
    return props;
}

const std::vector<FieldInfo<ParseObject>>& ParseUser::Properties() const { return UserProperties(); }

}  // namespace Parse::Api::Models
