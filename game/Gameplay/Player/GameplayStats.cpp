/*
 * Keeps one TeamStats per team and saves them back to back with no count or header, so reading
 * must follow the same order and array size as writing.
 */
#include "game/Gameplay/Player/GameplayStats.h"

namespace Brakmor {

TeamStats& GameplayStats::GetTeam(KorVane::Combat::Teams::RelationshipState team) {
    const auto index = static_cast<std::size_t>(team);
    if (index < Teams.size()) return Teams[index];
    // Cleared on each request, so kills written for an unknown team don't show up in the next one.
    outside_.Reset();
    return outside_;
}

const TeamStats& GameplayStats::GetTeam(KorVane::Combat::Teams::RelationshipState team) const {
    static const TeamStats none;
    const auto index = static_cast<std::size_t>(team);
    return index < Teams.size() ? Teams[index] : none;
}

void GameplayStats::Reset() {
    for (TeamStats& team : Teams) team.Reset();
}

void GameplayStats::FromStream(KorVane::Helpers::DataPersistence::BinaryReader& stream) {
    for (TeamStats& team : Teams) team.FromStream(stream);
}

void GameplayStats::ToStream(KorVane::Helpers::DataPersistence::BinaryWriter& stream) const {
    for (const TeamStats& team : Teams) team.ToStream(stream);
}

}  // namespace Brakmor
