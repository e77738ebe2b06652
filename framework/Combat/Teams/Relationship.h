#pragma once
#include <cstdint>

#include "framework/Combat/Teams/RelationshipState.h"

namespace KorVane::Combat::Teams {

// An explicit relation of a team to another one, by the other's unique id.
struct Relationship {
    std::int32_t OtherTeamUniqueId = 0;
    RelationshipState Relation = RelationshipState::Neutral;
};

}  // namespace KorVane::Combat::Teams
