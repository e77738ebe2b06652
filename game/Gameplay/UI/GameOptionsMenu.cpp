/*
 * Refreshes the kill badges each time the menu is enabled, with a table of zeros when there are no
 * current records.
 */
#include "game/Gameplay/UI/GameOptionsMenu.h"

namespace Brakmor {

BRAKMOR_REFLECT(GameOptionsMenu) { type.Field("GameplayStatsView", &GameOptionsMenu::GameplayStatsView); }

void GameOptionsMenu::OnEnable() {
    Brakmor::GameplayStatsView* view = GameplayStatsView.Get();
    if (!view) return;
    const IPlayerRecords* records = IPlayerRecords::Current();
    view->UpdateUI(records ? records->LifetimeKills() : KillTable{});
}

}  // namespace Brakmor
