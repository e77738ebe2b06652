/*
 * Counts frame time up to a delay, then makes a single attempt to open the named menu.
 */
#include "game/Gameplay/UI/MenuPreview.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Gameplay/GameManager.h"
#include "framework/Menus/IMenuController.h"

namespace Brakmor {

BRAKMOR_REFLECT(MenuPreview) { type.Field("MenuName", &MenuPreview::MenuName).Field("Delay", &MenuPreview::Delay); }

void MenuPreview::OnUpdate() {
    if (opened_) return;
    // Unscaled time keeps the wait the same length when the game's time scale is slowed or zero.
    waited_ += Engine::Time::UnscaledDeltaTime();
    if (waited_ < Delay) return;
    // Set before the attempt, so a failure is logged once and not every frame.
    opened_ = true;
    auto* manager = KorVane::Gameplay::GameManager::Instance();
    KorVane::Menus::IMenuController* menus = manager ? manager->MenuController() : nullptr;
    if (!menus || !menus->OpenMenu(MenuName, nullptr, {})) Engine::Log::Error("menu '" + MenuName + "' did not open");
}

}  // namespace Brakmor
