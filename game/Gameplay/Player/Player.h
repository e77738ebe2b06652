#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/CameraUtils/CameraShakePreset.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Combat/Teams/RelationshipState.h"
#include "game/Gameplay/NPCs/IAttackable.h"
#include "game/Gameplay/NPCs/NPCType.h"
#include "game/Gameplay/Player/GameplayStats.h"

namespace Brakmor {

class NPC;
class PlayerInputHandler;

// The player's side of the fight on the object tagged "Player": the helicopter's health, hits
// shown as a shake, a red vignette and a marker where the shot landed, the kill statistics of
// the level and of the player's lifetime, its own velocity for the enemies' aim lead, and the
// move of its rig over a cell.
class Player : public Engine::Component, public IAttackable {
    BRAKMOR_REFLECTED(Player, Engine::Component)

public:
    static constexpr float ANIMATION_DURATION_MOVE_TO_NEXT_CELL = 2.8f;
    static constexpr float INVULNERABILITY_DURATION_AFTER_REVIVE = 6;
    static constexpr float MIN_SHADOW_DISTANCE = 50;

    Engine::Ref<KorVane::Combat::Health::Health> Health;
    Engine::AssetRef<KorVane::CameraUtils::CameraShakePreset> CameraShakeOnImpact;
    Engine::Ref<Engine::Canvas> PlayerHealthCanvas;
    Engine::Ref<Engine::Image> FullScreenPlayerHealthIndicator;
    Engine::TemplateRef DamageIndicatorTemplate;
    Engine::Ref<Engine::Camera> MainCamera;
    Engine::Ref<Engine::SceneObject> WeaponsHolder;
    Engine::Ref<Engine::SceneObject> PlayerRig;
    GameplayStats LevelStats;
    // Revives used in this level (the level-lost screen counts them).
    int Revives = 0;

    Engine::Event<> OnAnimationComplete;

    bool IsAnimating() const { return isAnimating_; }
    PlayerInputHandler* GetPlayerInputHandler() const { return playerInputHandler_.Get(); }
    Engine::Color VignetteColor() const { return vignetteColor_; }

    virtual void AlignWithBounds(const Engine::Bounds& cellBounds, bool animate);
    virtual void AnimationComplete();
    virtual float CalculateTargetShadowDistance(float cameraHeightAboveGround, float cellDiagonalSize) const;

    void PlayerHit(float damage);
    void PlayerHealed(float amount);
    void PlayerDied();
    void SetHealthIndicatorAlpha(float lostShare);
    void RegisterKill(const NPC& npc);
    void RegisterKill(KorVane::Combat::Teams::RelationshipState team, NPCType npcType);

    // IAttackable
    bool IsAlive() const override;
    Engine::SceneObject& AttackableObject() const override { return Owner(); }
    Engine::Vector3 GetAttackPosition() const override;
    Engine::Vector3 GetVelocity() const override { return velocity_; }
    Engine::Bounds GetBounds() const override;

    void OnCreate() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

protected:
    // The node moved over the cells: the rig, else the player's own.
    Engine::SceneNode& RigNode();
    void SetHealthCanvasVisible(bool visible);

    bool isAnimating_ = false;

private:
    void ShowDamageMarker(float lostShare);

    Engine::Subscription damagedSubscription_;
    Engine::Subscription healedSubscription_;
    Engine::Subscription diedSubscription_;
    Engine::Subscription civilianBuildingSubscription_;

    Engine::Ref<PlayerInputHandler> playerInputHandler_;
    Engine::Color vignetteColor_{1, 0, 0, 1};
    Engine::Vector3 prevWorldPos_;
    Engine::Vector3 velocity_;
};

}  // namespace Brakmor
