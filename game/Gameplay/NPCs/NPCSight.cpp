// The NPC's questions to the world: sight, ground, paths, cover and where to move to engage.
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Helpers/Constants.h"
#include "framework/Helpers/PhysicsHelper.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/Level/Waypoint.h"
#include "game/Gameplay/LevelGeneration/Cell.h"
#include "game/Gameplay/NPCs/NPC.h"
#include "game/Gameplay/NPCs/ProjectileTraits.h"

namespace Brakmor {

namespace {
// Levels climbed above the hit object in search of an NPC.
constexpr int NPC_ANCESTOR_SEARCH_DEPTH = 5;
constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

std::uint32_t OcclusionLayers() {
    // Without a director every layer blocks sight.
    const GameplayManager* director = GameplayManager::Instance();
    return director ? director->OcclusionLayers : Engine::AllLayers;
}

// A hit on any part of an NPC counts as that NPC.
Engine::SceneObject* ResolveBlocker(Engine::SceneObject& hit) {
    // The climb starts at the parent. If no ancestor within reach is an NPC, the hit object itself
    // is returned, which also covers a collider sitting directly on the NPC's own object.
    const Engine::SceneNode* node = hit.Node().Parent();
    for (int depth = 0; node && depth < NPC_ANCESTOR_SEARCH_DEPTH; ++depth, node = node->Parent())
        if (node->Owner().GetComponent<NPC>()) return &node->Owner();
    return &hit;
}

Engine::Vector3 HorizontalUnit(Engine::Vector3 v) {
    v.y = 0;
    const float length = v.Magnitude();
    // A vertical or zero vector gives zero instead of a division by almost nothing.
    return length > 0.00001f ? v / length : Engine::Vector3{};
}
}  // namespace

Engine::Vector3 NPC::SightOrigin() const {
    const KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    return weapon ? weapon->GetAvgMuzzleWorldPosition() : Node().Position();
}

bool NPC::IsInLineOfSight(IAttackable& target) {
    Engine::SceneObject* blocker = nullptr;
    return IsInLineOfSight(target, blocker);
}

bool NPC::IsInLineOfSight(IAttackable& target, Engine::SceneObject*& blocker) {
    const Engine::Vector3 from = SightOrigin();
    const Engine::Vector3 to = target.GetAttackPosition();
    // An armed NPC asks whether its projectile would arrive, so the mask comes from the
    // projectile; an unarmed one uses the layers that block sight.
    if (Weapon) return IsInLineOfSight(target.AttackableObject(), from, to, blocker);
    return IsInLineOfSight(target.AttackableObject(), from, to, OcclusionLayers(), blocker);
}

bool NPC::IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 from, Engine::Vector3 to,
                          Engine::SceneObject*& blocker) {
    const KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    const std::uint32_t mask = weapon ? ProjectileTraits::Of(*weapon).hitLayerMask : OcclusionLayers();
    return IsInLineOfSight(target, from, to, mask, blocker);
}

bool NPC::IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 from, Engine::Vector3 to,
                          std::uint32_t layerMask, Engine::SceneObject*& blocker) {
    const Engine::Vector3 ray = to - from;
    Engine::RaycastHit hit;
    // The ray ends at the target point, so nothing behind it can block. Meeting nothing at all
    // counts as clear sight, with a null blocker.
    if (!Engine::World::Current().System<Engine::PhysicsWorld>().Raycast(
            from, ray, hit, Engine::QueryFilter{layerMask, Engine::QueryTriggers::Ignore, ray.Magnitude()}) ||
        !hit.collider) {
        blocker = nullptr;
        return true;
    }
    blocker = &hit.collider->Owner();
    // A direct hit on the target skips the climb; otherwise a target that is itself a child of an
    // NPC would be swapped for that NPC and no longer match.
    if (blocker != &target) blocker = ResolveBlocker(*blocker);
    if (blocker == &target) return true;
    // The constant is used as a mask while Layer() is an index, hence the shift: layer 3 becomes
    // 8. In this case the result can be true although blocker is set.
    return canShootThroughWalls_ &&
           ((1u << blocker->Layer()) & static_cast<std::uint32_t>(KorVane::Helpers::Constants::DYNAMICFRAG_LAYER)) != 0;
}

bool NPC::IsInLineOfSight(IAttackable& target, const Engine::Bounds& bounds, Engine::Vector3& offset) {
    Engine::SceneObject* blocker = nullptr;
    return IsInLineOfSight(target, bounds, blocker, offset);
}

bool NPC::IsInLineOfSight(IAttackable& target, const Engine::Bounds& bounds, Engine::SceneObject*& blocker,
                          Engine::Vector3& offset) {
    return IsInLineOfSight(target.AttackableObject(), SightOrigin(), bounds, blocker, offset);
}

bool NPC::IsInLineOfSight(const Engine::SceneObject& target, Engine::Vector3 from, const Engine::Bounds& bounds,
                          Engine::SceneObject*& blocker, Engine::Vector3& offset) {
    // The eight corners of the box, as signs for the extents.
    static constexpr int SIGNS[8][3] = {{-1, -1, -1}, {1, 1, 1},  {-1, -1, 1}, {-1, 1, -1},
                                        {1, -1, -1},  {1, 1, -1}, {1, -1, 1},  {-1, 1, 1}};
    // Pulled in from the real corners, where a ray could easily pass beside the body: an extent of
    // 2 is probed at 1.6.
    const Engine::Vector3 e = bounds.extents * 0.8f;
    // These probes use the occlusion layers even for an armed NPC, unlike the single ray to the
    // attack position.
    const std::uint32_t mask = OcclusionLayers();
    for (const auto& s : SIGNS) {
        offset = {static_cast<float>(s[0]) * e.x, static_cast<float>(s[1]) * e.y, static_cast<float>(s[2]) * e.z};
        // Stops at the first clear corner and leaves its offset from the centre for the caller.
        // After a false result offset merely holds the last corner tried.
        if (IsInLineOfSight(target, from, bounds.center + offset, mask, blocker)) return true;
    }
    return false;
}

bool NPC::IsGrounded(float maxDistance) const {
    // This is a sphere around the NPC's position and not a ray downwards, so a surface beside it
    // counts too.
    return KorVane::Helpers::PhysicsHelper::IsOverlappingSphere(Node().Position(), maxDistance, OcclusionLayers());
}

bool NPC::CalculatePath(Engine::Vector3 from, Engine::Vector3 to) {
    // Overwrites navPath_, which MoveToTarget reads right afterwards.
    return Engine::World::Current().System<Engine::NavigationWorld>().CalculatePath(from, to, navPath_);
}

Waypoint* NPC::GetNearestCover(bool awayFromAlarmPos) {
    LevelGeneration::Cell* cell = GetCell();
    if (!cell) return nullptr;
    // Drawn anew for each search, so calls from the same spot can end at different waypoints.
    const float minimum = cell->GetRandomLengthInBounds();
    const Engine::Vector3 p = Node().Position();
    return awayFromAlarmPos
               ? cell->GetNearestFreeWaypointOfType(p, WaypointType::Hideout, AlarmPos, minimum, INFINITE_DISTANCE)
               : cell->GetNearestFreeWaypointOfType(p, WaypointType::Hideout, minimum, INFINITE_DISTANCE);
}

Waypoint* NPC::GetNearestEscape(bool awayFromAlarmPos) {
    LevelGeneration::Cell* cell = GetCell();
    if (!cell) return nullptr;
    const Engine::Vector3 p = Node().Position();
    const float minimum = cell->GetRandomLengthInBounds();
    Waypoint* escape =
        awayFromAlarmPos
            ? cell->GetNearestFreeWaypointOfType(p, WaypointType::Escape, AlarmPos, minimum, INFINITE_DISTANCE)
            : cell->GetNearestFreeWaypointOfType(p, WaypointType::Escape, minimum, INFINITE_DISTANCE);
    // With no free escape point a hideout has to do; null means that neither was found.
    return escape ? escape : GetNearestCover(awayFromAlarmPos);
}

bool NPC::MoveToTarget() {
    const Engine::Vector3 t = TargetPosition();
    const Engine::Vector3 p = Node().Position();
    const Engine::Vector3 v = t - p;
    KorVane::Combat::Weapons::Weapon* weapon = Weapon.Get();
    LevelGeneration::Cell* cell = GetCell();
    // Out of range: try a corner of the path, then a hideout near a firing position, then open
    // ground. The result tells whether a move was ordered.
    if (weapon && v.SqrMagnitude() > weapon->SqrAttackDistance()) {
        const float range = weapon->AttackDistance;
        if (CalculatePath(p, t) && navPath_.status != Engine::NavigationPathStatus::Invalid) {
            // The last corner is the goal and the first the start, so neither is tried: of five
            // corners, indices 3, 2 and 1 are. With a range of 20, the first one more than 10 from
            // the target wins. Fewer than three corners leave nothing to try.
            const auto& corners = navPath_.corners;
            // From the second-to-last corner back to the second: the first far enough from the target.
            for (size_t i = corners.size() >= 2 ? corners.size() - 2 : 0; i >= 1 && i < corners.size(); --i)
                if (Engine::Vector3::Distance(corners[i], t) > 0.5f * range) return MoveToPosition(corners[i]);
        }
        const float length = v.Magnitude();
        const Engine::Vector3 d = length > 0.00001f ? v / length : Engine::Vector3{};
        // The wished firing position, short of the target by 0.6 of the range: 12 units for a
        // range of 20.
        const Engine::Vector3 s = t - d * (0.6f * range);
        Waypoint* w = nullptr;
        if (cell) {
            const int f = cell->CalculateFloorLevel(p.y);
            // A hideout within 0.4 of the range around s is at most 0.6 + 0.4 = 1.0 range from the
            // target, so the weapon still reaches it. Only the NPC's floor and the one above are
            // asked for.
            w = cell->GetNearestFreeWaypointOfType(s, WaypointType::Hideout, f, f + 1, 0.0f, 0.4f * range);
            // The second try drops the floors and looks farther out, from 0.4 to 1.0 range. The
            // point just beyond the target goes where GetNearestCover passes AlarmPos.
            if (!w) w = cell->GetNearestFreeWaypointOfType(s, WaypointType::Hideout, t + d, 0.4f * range, range);
        }
        if (w) return MoveToWaypoint(*w);
        // Perpendicular to d in the ground plane. The random shift of up to 8 units keeps NPCs
        // with the same target from crowding one spot.
        const Engine::Vector3 sideways{d.z, 0, -d.x};
        return MoveToPosition(s + sideways *
                                      Engine::Random::Range(-MAXIMUM_SIDEWAYS_SPREADING, MAXIMUM_SIDEWAYS_SPREADING));
    }
    IAttackable* target = Target();
    // In range, or without a weapon, the NPC mostly stays. The cheap roll comes first, so nine
    // calls in ten cast no ray; having no target counts as not seeing it.
    if (Engine::Random::Value() < PROBABILITY_OF_SEARCHING_BETTER_COVER && !(target && IsInLineOfSight(*target))) {
        // The minimum of 1.5 rules out a hideout where the NPC already stands.
        if (Waypoint* w = cell ? cell->GetNearestFreeWaypointOfType(p, WaypointType::Hideout, 1.5f, 8.0f) : nullptr)
            return MoveToWaypoint(*w);
        // With no hideout near, it takes five units in a direction up to 110 degrees off the
        // target, at the extreme about 1.7 units backwards.
        const Engine::Vector3 h = HorizontalUnit(v);
        const Engine::Vector3 turned =
            Engine::Quaternion::AngleAxis(Engine::Random::Range(-110.0f, 110.0f), Engine::Vector3::Up()) * h;
        return MoveToPosition(p + turned * 5.0f);
    }
    // No move was ordered.
    return false;
}

}  // namespace Brakmor
