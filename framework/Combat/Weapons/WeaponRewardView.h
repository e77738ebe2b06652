#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Gameplay/LevelRewardView.h"

namespace KorVane::Combat::Weapons {

// A level reward that also shows, as a model, the weapon the level just won unlocks.
class WeaponRewardView : public Gameplay::LevelRewardView {
    BRAKMOR_REFLECTED(WeaponRewardView, Gameplay::LevelRewardView)

public:
    Engine::Ref<Engine::SceneObject> Weapon3DModelHolder;

    void Initialize(int levelNum, float delayAnimation) override;
};

}  // namespace KorVane::Combat::Weapons
