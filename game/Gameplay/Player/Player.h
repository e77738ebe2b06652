#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "framework/Combat/Health/Health.h"
#include "game/Gameplay/NPCs/IAttackable.h"

namespace Brakmor {

// The player's side of the level on the object tagged "Player": its health, the holder of its
// weapons and the move from cell to cell. (The helicopter's flight, camera, input and kill
// statistics build on it.)
class Player : public Engine::Component, public IAttackable {
    BRAKMOR_REFLECTED(Player, Engine::Component)

public:
    static constexpr float ANIMATION_DURATION_MOVE_TO_NEXT_CELL = 2.8f;
    // Above the middle of the fight, where the helicopter circles.
    static constexpr float HOVER_HEIGHT = 40;

    Engine::Ref<KorVane::Combat::Health::Health> Health;
    Engine::Ref<Engine::SceneObject> WeaponsHolder;
    // Revives used in this level (the level-lost screen counts them).
    int Revives = 0;

    // Raised when a move to a cell ends.
    Engine::Event<> OnAnimationComplete;

    bool IsAnimating() const { return animating_; }
    // Over the centre of the bounds: at once, or in a move of ANIMATION_DURATION_MOVE_TO_NEXT_CELL.
    void AlignWithBounds(const Engine::Bounds& bounds, bool animate);

    // IAttackable
    bool IsAlive() const override;
    Engine::SceneObject& AttackableObject() const override { return Owner(); }
    Engine::Vector3 GetAttackPosition() const override;
    Engine::Vector3 GetVelocity() const override { return velocity_; }
    Engine::Bounds GetBounds() const override;

    void OnCreate() override;
    void OnUpdate() override;

private:
    bool animating_ = false;
    float moveTime_ = 0;
    Engine::Vector3 moveFrom_;
    Engine::Vector3 moveTo_;
    Engine::Vector3 velocity_;
};

}  // namespace Brakmor
