#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "framework/Combat/Teams/Relationship.h"

namespace KorVane::Combat::Teams {

// A named side with explicit relations to other teams. Each team takes the next unique id
// when it is constructed; teams are equal when their ids are.
class Team {
public:
    static inline std::int32_t TEAMS_UNIQUE_NUMBER_COUNTER = 0;
    static constexpr std::array<std::string_view, 3> RANDOM_NAMES{"Player", "Neutral", "Enemy"};

    Team();
    virtual ~Team() = default;
    Team(const Team&) = default;
    Team& operator=(const Team&) = default;

    std::string Name;
    std::int32_t TeamUniqueId;
    Engine::Color MainColor;
    std::vector<Relationship> Relationships;
    std::uint32_t Score = 0;
    std::uint32_t KillCounter = 0;
    std::uint32_t DeathCounter = 0;

    // The first explicit relation to the other team; else Ally to itself, Neutral to others.
    RelationshipState GetRelationTo(const Team& other) const;
    virtual bool Equals(const Team& other) const { return TeamUniqueId == other.TeamUniqueId; }
    // False for none.
    bool Equals(const Team* other) const { return other != nullptr && Equals(*other); }
    bool operator==(const Team& other) const { return Equals(other); }
    std::size_t Hash() const { return static_cast<std::size_t>(TeamUniqueId); }
};

}  // namespace KorVane::Combat::Teams

template <>
struct std::hash<KorVane::Combat::Teams::Team> {
    std::size_t operator()(const KorVane::Combat::Teams::Team& team) const noexcept { return team.Hash(); }
};
