/*
 * Numbers new teams and looks up how one regards another, reading only its own list, so relations
 * can be one-sided.
 */
#include "framework/Combat/Teams/Team.h"

namespace KorVane::Combat::Teams {

// A copied team keeps its source's id.
Team::Team() : TeamUniqueId(TEAMS_UNIQUE_NUMBER_COUNTER++) {}

RelationshipState Team::GetRelationTo(const Team& other) const {
    for (const Relationship& r : Relationships)
        if (r.OtherTeamUniqueId == other.TeamUniqueId) return r.Relation;
    return Equals(other) ? RelationshipState::Ally : RelationshipState::Neutral;
}

}  // namespace KorVane::Combat::Teams
