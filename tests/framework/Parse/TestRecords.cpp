/*
 * Builds the tables that tie the members of Probe and Player to their JSON keys. Each table is
 * made on the first call, kept for the rest of the program and handed out by reference. A member
 * added to either class needs an entry here to take part in reading and saving.
 */
#include "tests/framework/Parse/TestRecords.h"

#include "framework/Parse/Api/Models/Property.h"

namespace Brakmor::Testing {

using Models::Property;
using Models::WithBase;
using ::Parse::Api::Attributes::JsonIgnoreForSerializationAttribute;

const std::vector<Models::FieldInfo<Models::ParseObject>>& Probe::Properties() const {
    // Count gives no key of its own; the reply tests address it as "count".
    static const auto props =
        WithBase({Property(&Probe::Text, "Text", "text"), Property(&Probe::Count, "Count"),
                  Property(&Probe::Ratio, "Ratio", "ratio"), Property(&Probe::Flag, "Flag", "flag"),
                  Property(&Probe::When, "When", "when"), Property(&Probe::MaybeWhen, "MaybeWhen", "maybeWhen"),
                  Property(&Probe::Data, "Data", "data"), Property(&Probe::Owner, "Owner", "owner"),
                  Property(&Probe::Friends, "Friends", "friends"),
                  Property(&Probe::MaybeFriends, "MaybeFriends", "maybeFriends"),
                  Property(&Probe::Place, "Place", "place"), Property(&Probe::Tally, "Tally", "tally"),
                  Property(&Probe::Secret, "Secret", "secret", JsonIgnoreForSerializationAttribute{})},
                 BaseProperties());
    return props;
}

const std::vector<Models::FieldInfo<Models::ParseObject>>& Player::Properties() const {
    // Extends the user's table, not the plain record's, so a Player keeps the properties of a
    // ParseUser.
    static const auto props = WithBase({Property(&Player::Nickname, "Nickname", "nickname")}, UserProperties());
    return props;
}

}  // namespace Brakmor::Testing
