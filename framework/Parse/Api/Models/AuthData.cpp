/*
 * Holds the field tables that tie the login-data structs to their JSON keys. AuthData's table
 * covers one optional record per service, and those record types have tables of their own here.
 * The tables are function-local statics, built on first use and shared by later calls.
 */
#include "framework/Parse/Api/Models/AuthData.h"

#include "framework/Parse/Api/Models/Fields.h"

namespace Parse::Api::Models {

const std::vector<FieldInfo<AuthData>>& AuthData::Fields() {
    // No JSON name is given in these tables, so Key() falls back to the member name: renaming a
    // string here changes the key that is read, for example "accessToken".
    static const std::vector<FieldInfo<AuthData>> fields{Field(&AuthData::facebook, "facebook"),
                                                         Field(&AuthData::twitter, "twitter"),
                                                         Field(&AuthData::anonymous, "anonymous")};
    return fields;
}

const std::vector<FieldInfo<FacebookAuthData>>& FacebookAuthData::Fields() {
    static const std::vector<FieldInfo<FacebookAuthData>> fields{
        Field(&FacebookAuthData::id, "id"), Field(&FacebookAuthData::accessToken, "accessToken"),
        Field(&FacebookAuthData::expirationDate, "expirationDate")};
    return fields;
}

const std::vector<FieldInfo<TwitterAuthData>>& TwitterAuthData::Fields() {
    static const std::vector<FieldInfo<TwitterAuthData>> fields{
        Field(&TwitterAuthData::id, "id"),
        Field(&TwitterAuthData::screenName, "screenName"),
        Field(&TwitterAuthData::consumerKey, "consumerKey"),
        Field(&TwitterAuthData::consumerSecret, "consumerSecret"),
        Field(&TwitterAuthData::authToken, "authToken"),
        Field(&TwitterAuthData::authTokenSecret, "authTokenSecret")};
    return fields;
}

const std::vector<FieldInfo<AnonAuthData>>& AnonAuthData::Fields() {
    static const std::vector<FieldInfo<AnonAuthData>> fields{Field(&AnonAuthData::id, "id")};
    return fields;
}

}  // namespace Parse::Api::Models
