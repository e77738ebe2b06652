#include "game/Gameplay/Player/Player.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace Brakmor {

BRAKMOR_REFLECT(Player) {
    type.Field("Health", &Player::Health);
    type.Field("WeaponsHolder", &Player::WeaponsHolder);
}

void Player::OnCreate() {
    if (!Health) Health = Owner().GetComponentInChildren<KorVane::Combat::Health::Health>(true);
}

void Player::AlignWithBounds(const Engine::Bounds& bounds, bool animate) {
    const Engine::Vector3 target{bounds.center.x, bounds.center.y + bounds.extents.y + HOVER_HEIGHT, bounds.center.z};
    if (!animate) {
        animating_ = false;
        velocity_ = {};
        Node().SetPosition(target);
        return;
    }
    moveFrom_ = Node().Position();
    moveTo_ = target;
    moveTime_ = 0;
    animating_ = true;
}

void Player::OnUpdate() {
    if (!animating_) return;
    const Engine::Vector3 before = Node().Position();
    moveTime_ += Engine::Time::DeltaTime();
    const float t = std::min(moveTime_ / ANIMATION_DURATION_MOVE_TO_NEXT_CELL, 1.0f);
    // Smooth start and stop.
    const float eased = t * t * (3 - 2 * t);
    Node().SetPosition(moveFrom_ + (moveTo_ - moveFrom_) * eased);
    const float dt = Engine::Time::DeltaTime();
    velocity_ = dt > 0 ? (Node().Position() - before) / dt : Engine::Vector3{};
    if (t < 1) return;
    animating_ = false;
    velocity_ = {};
    OnAnimationComplete.Invoke();
}

bool Player::IsAlive() const {
    const KorVane::Combat::Health::Health* health = Health.Get();
    return health && health->IsAlive();
}

Engine::Vector3 Player::GetAttackPosition() const { return Node().Position(); }

Engine::Bounds Player::GetBounds() const { return Engine::Bounds{Node().Position(), {4, 2, 4}}; }

}  // namespace Brakmor
