#pragma once
#include <array>

#include "framework/Combat/Teams/RelationshipState.h"
#include "game/Gameplay/Player/TeamStats.h"

namespace Brakmor {

// Kill statistics of the three teams (Enemy, Neutral, Ally), in that stored order.
class GameplayStats : public KorVane::Helpers::DataPersistence::IDataPersistence {
public:
    std::array<TeamStats, 3> Teams;

    // A team outside the three gives a scratch set that nothing keeps.
    TeamStats& GetTeam(KorVane::Combat::Teams::RelationshipState team);
    const TeamStats& GetTeam(KorVane::Combat::Teams::RelationshipState team) const;
    void Reset();

    void FromStream(KorVane::Helpers::DataPersistence::BinaryReader& stream) override;
    void ToStream(KorVane::Helpers::DataPersistence::BinaryWriter& stream) const override;

private:
    TeamStats outside_;
};

}  // namespace Brakmor
