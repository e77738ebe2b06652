/*
 * Connects the player's health to the screen effects, counts kills, measures velocity and moves
 * the camera rig from cell to cell. Health events arrive through subscriptions made in OnCreate
 * and set the vignette, the health canvas and the damage markers from the share of health lost.
 * Kills, including the player's own death, go into both the level's and the player's statistics.
 * AlignWithBounds places the rig over a cell at once or by tweens, which OnDestroy must stop.
 */
#include "game/Gameplay/Player/Player.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRect.h"
#include "framework/Combat/Health/Attack.h"
#include "framework/Helpers/Easing.h"
#include "framework/Helpers/GraphicsUtils.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/NPCs/CivilianStructure.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/Player/PlayerInputHandler.h"
#include "game/Gameplay/Player/PlayerStats.h"

namespace Brakmor {

using KorVane::Combat::Teams::RelationshipState;
using KorVane::Helpers::GraphicsUtils;

BRAKMOR_REFLECT(Player) {
    type.Field("Health", &Player::Health);
    type.Field("CameraShakeOnImpact", &Player::CameraShakeOnImpact);
    type.Field("PlayerHealthCanvas", &Player::PlayerHealthCanvas);
    type.Field("FullScreenPlayerHealthIndicator", &Player::FullScreenPlayerHealthIndicator);
    type.Field("DamageIndicatorTemplate", &Player::DamageIndicatorTemplate);
    type.Field("MainCamera", &Player::MainCamera);
    type.Field("WeaponsHolder", &Player::WeaponsHolder);
    type.Field("PlayerRig", &Player::PlayerRig);
}

namespace {
// Keeps the velocity division finite on a frame with zero or tiny delta time.
constexpr float MIN_VELOCITY_DELTA_TIME = 0.001f;
constexpr float MARKER_BASE_ALPHA = 0.6f;
constexpr float MARKER_DAMAGE_ALPHA = 0.4f;
constexpr float SHADOW_DISTANCE_MARGIN = 5;
}  // namespace

void Player::OnCreate() {
    // A Health assigned beforehand wins over the one found on the owner.
    if (!Health) Health = Owner().GetComponent<KorVane::Combat::Health::Health>();
    if (KorVane::Combat::Health::Health* health = Health.Get()) {
        // The handlers capture this, so their subscriptions are kept as members and mustn't
        // outlive the player.
        damagedSubscription_ = health->OnDamaged.SubscribeScoped([this](float damage) { PlayerHit(damage); });
        healedSubscription_ = health->OnHealed.SubscribeScoped([this](float amount) { PlayerHealed(amount); });
        diedSubscription_ = health->OnZeroHealth.SubscribeScoped([this] { PlayerDied(); });
    }
    // A civilian building counts as destroyed by the player when few of its pieces are left.
    civilianBuildingSubscription_ = CivilianStructure::OnCountedAsDestroyed.SubscribeScoped(
        [this] { RegisterKill(KorVane::Combat::Teams::RelationshipState::Neutral, NPCType::Structure); });
    playerInputHandler_ = Owner().GetComponent<PlayerInputHandler>();
    // The original tint is remembered because later updates replace only its alpha.
    if (const Engine::Image* vignette = FullScreenPlayerHealthIndicator.Get()) vignetteColor_ = vignette->GetColor();
    SetHealthCanvasVisible(false);
    // Without this the first velocity would include a jump from the default position.
    prevWorldPos_ = Node().Position();
}

// The tween callback captures this. The move tween works on the rig and the shadow tween is tagged
// with it, so one Kill covers both.
void Player::OnDestroy() { Engine::Tweens::Kill(&RigNode()); }

Engine::SceneNode& Player::RigNode() {
    Engine::SceneObject* rig = PlayerRig.Get();
    return rig ? rig->Node() : Node();
}

void Player::SetHealthCanvasVisible(bool visible) {
    if (Engine::Canvas* canvas = PlayerHealthCanvas.Get()) canvas->Owner().SetActive(visible);
}

// The effects scale with the total health lost so far, not with this hit's damage, which is
// ignored. The canvas is shown before the marker is spawned beneath it.
void Player::PlayerHit(float) {
    if (CameraShakeOnImpact) CameraShakeOnImpact->Shake();
    const KorVane::Combat::Health::Health* health = Health.Get();
    const float lost = health ? health->InvHealthPercent() : 0.0f;
    SetHealthIndicatorAlpha(lost);
    SetHealthCanvasVisible(true);
    ShowDamageMarker(lost);
}

void Player::ShowDamageMarker(float lostShare) {
    const KorVane::Combat::Health::Health* health = Health.Get();
    const KorVane::Combat::Health::Attack* attack = health ? health->LastAttackFrom() : nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::Canvas* canvas = PlayerHealthCanvas.Get();
    if (!attack || !camera || !canvas || !DamageIndicatorTemplate) return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(attack->HitPoint());
    // Behind the camera the projection mirrors the point: no marker.
    if (screen.z <= 0) return;
    // A hit outside the view gets its marker on the nearest screen edge: on a screen 1920 pixels
    // wide, x = 2100 becomes 1920.
    const Engine::Vector3 at{std::clamp(screen.x, 0.0f, camera->PixelWidth()),
                             std::clamp(screen.y, 0.0f, camera->PixelHeight()), 0};
    Engine::SceneObject* marker = Engine::World::Current().System<Engine::ObjectPool>().Spawn(
        *DamageIndicatorTemplate.target, at, Engine::Quaternion::Identity(), &canvas->Node());
    if (!marker) return;
    // On the overlay the marker is laid out from the screen's lower-left corner.
    if (auto* rect = marker->GetComponent<Engine::LayoutRect>()) rect->SetAnchoredPosition({at.x, at.y});
    // Runs from 0.6 to 1, so even a light hit is visible; with half the health lost it is 0.8.
    const float alpha = MARKER_DAMAGE_ALPHA * lostShare + MARKER_BASE_ALPHA;
    if (auto* particles = marker->GetComponent<Engine::ParticleSystem>()) {
        Engine::Color c = particles->StartColor.colorMax;
        c.a = alpha;
        // Collapses the start colour to a single value, and does so before Play so that the first
        // particles already carry the new alpha.
        particles->StartColor = Engine::MinMaxGradient(c);
        particles->Play();
    } else if (auto* image = marker->GetComponent<Engine::Image>()) {
        Engine::Color c = image->GetColor();
        c.a = alpha;
        image->SetColor(c);
    }
}

void Player::SetHealthIndicatorAlpha(float lostShare) {
    Engine::Image* vignette = FullScreenPlayerHealthIndicator.Get();
    if (!vignette) return;
    Engine::Color c = vignetteColor_;
    // The cubic curve keeps the vignette faint until health is low: half lost gives 0.125, nine
    // tenths give 0.729.
    c.a = KorVane::Helpers::Easing::easeInCubic(0, 1, lostShare);
    vignette->SetColor(c);
}

void Player::PlayerHealed(float) {
    const KorVane::Combat::Health::Health* health = Health.Get();
    if (!health) return;
    SetHealthIndicatorAlpha(health->InvHealthPercent());
    // The canvas disappears only at exactly full health; a partial heal keeps it up with a weaker
    // vignette.
    SetHealthCanvasVisible(health->CurrentHealth() != health->MaxHealth);
}

void Player::PlayerDied() {
    // The player's own death counts as a lost allied vehicle, and is entered before GameOver so
    // the totals already include it.
    RegisterKill(RelationshipState::Ally, NPCType::Vehicle);
    if (GameplayManager* director = GameplayManager::Instance()) director->GameOver();
}

void Player::RegisterKill(const NPC& npc) { RegisterKill(npc.NPCTeam, npc.GetNPCType()); }

// Each kill is entered twice, once for the level and once in the lasting player statistics. A team
// outside the three known ones lands in the scratch set and is lost.
void Player::RegisterKill(RelationshipState team, NPCType npcType) {
    LevelStats.GetTeam(team).RegisterKill(npcType);
    PlayerStats::Instance()->GameplayStats.GetTeam(team).RegisterKill(npcType);
}

// Velocity comes from the distance covered since the last call, so it holds however the node was
// moved.
void Player::OnAfterUpdate() {
    const Engine::Vector3 position = Node().Position();
    velocity_ = (position - prevWorldPos_) / std::max(Engine::Time::DeltaTime(), MIN_VELOCITY_DELTA_TIME);
    prevWorldPos_ = position;
}

bool Player::IsAlive() const {
    const KorVane::Combat::Health::Health* health = Health.Get();
    // A player without a Health component counts as dead.
    return health && health->IsAlive();
}

Engine::Vector3 Player::GetAttackPosition() const { return Node().Position(); }

// Extents of 1 around the position.
Engine::Bounds Player::GetBounds() const { return Engine::Bounds{Node().Position(), {2, 2, 2}}; }

float Player::CalculateTargetShadowDistance(float cameraHeightAboveGround, float cellDiagonalSize) const {
    return std::max(MIN_SHADOW_DISTANCE, cameraHeightAboveGround + cellDiagonalSize + SHADOW_DISTANCE_MARGIN);
}

// The rig goes above the cell's middle, level with its top. Extents are half sizes, so the
// magnitude passed on is the distance from centre to corner: extents of 30 and 40 give 50, and
// with a top at 25 the shadow distance is 25 + 50 + 5 = 80, unless the minimum is larger.
void Player::AlignWithBounds(const Engine::Bounds& cellBounds, bool animate) {
    const Engine::Vector3 target{cellBounds.center.x, cellBounds.Max().y, cellBounds.center.z};
    const float shadow = CalculateTargetShadowDistance(
        cellBounds.Max().y, Engine::Vector3{cellBounds.extents.x, 0, cellBounds.extents.z}.Magnitude());
    Engine::SceneNode& rig = RigNode();
    // The immediate path neither sets isAnimating_ nor raises OnAnimationComplete, so callers
    // can't wait for that event here.
    if (!animate) {
        rig.SetPosition(target);
        GraphicsUtils::SetShadowDistance(shadow);
        return;
    }
    isAnimating_ = true;
    Engine::Tweens::Move(rig, target, ANIMATION_DURATION_MOVE_TO_NEXT_CELL)
        ->SetEase(Engine::Ease::InOutQuart)
        .OnComplete([this] { AnimationComplete(); });
    // Uses the same duration and easing as the move, so the shadow range keeps pace with the rig.
    Engine::Tweens::FloatTo(GraphicsUtils::ShadowDistance, GraphicsUtils::SetShadowDistance, shadow,
                            ANIMATION_DURATION_MOVE_TO_NEXT_CELL)
        ->SetEase(Engine::Ease::InOutQuart)
        .SetTarget(&rig);
}

void Player::AnimationComplete() {
    // Cleared before the event, so a listener that starts the next move doesn't have its flag
    // wiped afterwards.
    isAnimating_ = false;
    OnAnimationComplete.Invoke();
}

}  // namespace Brakmor
