/*
 * Turns kill counts into nine badge updates. They come as a ready KillTable or as GameplayStats,
 * which KillsOf first converts to signed numbers, and both ways end in the same loop. Team and
 * kind are plain indices, so the table and the badge array must keep the same order.
 */
#include "game/Gameplay/UI/GameplayStatsView.h"

#include <algorithm>
#include <limits>

namespace Brakmor {

BRAKMOR_REFLECT(GameplayStatsView) {
    type.Field("EnemyHumansKilled", &GameplayStatsView::EnemyHumansKilled)
        .Field("EnemyVehiclesKilled", &GameplayStatsView::EnemyVehiclesKilled)
        .Field("EnemyStructuresKilled", &GameplayStatsView::EnemyStructuresKilled)
        .Field("CivilianHumansKilled", &GameplayStatsView::CivilianHumansKilled)
        .Field("CivilianVehiclesKilled", &GameplayStatsView::CivilianVehiclesKilled)
        .Field("CivilianStructuresKilled", &GameplayStatsView::CivilianStructuresKilled)
        .Field("PlayerHumansKilled", &GameplayStatsView::PlayerHumansKilled)
        .Field("PlayerVehiclesKilled", &GameplayStatsView::PlayerVehiclesKilled)
        .Field("PlayerStructuresKilled", &GameplayStatsView::PlayerStructuresKilled);
}

KillTable GameplayStatsView::KillsOf(const GameplayStats& stats) {
    KillTable kills{};
    // The limit is applied while the value is still unsigned: 3000000000 becomes 2147483647, where
    // a bare cast would turn negative.
    for (size_t team = 0; team < 3; ++team)
        for (size_t kind = 0; kind < 3; ++kind)
            kills[team][kind] = static_cast<std::int32_t>(
                std::min<std::uint32_t>(stats.Teams[team].KillCounter[kind], std::numeric_limits<std::int32_t>::max()));
    return kills;
}

void GameplayStatsView::UpdateUI(const KillTable& kills) {
    // Rows are teams and columns are kinds, so [1][2] is civilian structures. A badge that is not
    // assigned is skipped.
    const Engine::Ref<EnemiesCounter>* badges[3][3] = {
        {&EnemyHumansKilled, &EnemyVehiclesKilled, &EnemyStructuresKilled},
        {&CivilianHumansKilled, &CivilianVehiclesKilled, &CivilianStructuresKilled},
        {&PlayerHumansKilled, &PlayerVehiclesKilled, &PlayerStructuresKilled}};
    for (size_t team = 0; team < 3; ++team)
        for (size_t kind = 0; kind < 3; ++kind)
            if (EnemiesCounter* badge = badges[team][kind]->Get()) badge->SetNumber(kills[team][kind]);
}

}  // namespace Brakmor
