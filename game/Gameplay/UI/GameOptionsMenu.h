#pragma once
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "framework/Menus/BasicMenu.h"
#include "game/Gameplay/UI/GameplayStatsView.h"

namespace Brakmor {

// The game's options screen: the framework's settings and the lifetime kills.
class GameOptionsMenu : public KorVane::Menus::BasicMenu<GameOptionsMenu> {
    BRAKMOR_REFLECTED(GameOptionsMenu, KorVane::Menus::BasicMenuBase)

public:
    Engine::Ref<Brakmor::GameplayStatsView> GameplayStatsView;

    void OnEnable() override;
};

}  // namespace Brakmor
