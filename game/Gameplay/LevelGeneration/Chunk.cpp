/*
 * Positions a chunk in its area, derives its simplified boxes for both quarter-turn orientations,
 * and limits how often a template may be used. The same class serves placed chunks, whose box
 * centre goes through their node, and templates, whose centre stays in their own space.
 */
#include "game/Gameplay/LevelGeneration/Chunk.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneNode.h"
#include "game/Gameplay/LevelGeneration/LevelGenerator.h"

namespace Brakmor::LevelGeneration {

BRAKMOR_REFLECT(Chunk) { Chunk::DeclareFields(type); }

void Chunk::DeclareFields(Engine::TypeBuilder<Chunk>& type) {
    // These strings are the keys ChunkTemplate looks up in a template's JSON, so renaming one
    // orphans existing data.
    type.Field("RotationRule", &Chunk::RotationRule);
    type.Field("MaxInstancesInCell", &Chunk::MaxInstancesInCell);
    type.Field("MaxInstancesInLevel", &Chunk::MaxInstancesInLevel);
    type.Field("Theme", &Chunk::Theme);
    type.Field("MinLevelNumber", &Chunk::MinLevelNumber);
}

void Chunk::Initialize(Engine::Vector3 localPosition, bool rotate90, bool areaRotationAllowed) {
    Engine::Quaternion rotation = Engine::Quaternion::Identity();
    if (areaRotationAllowed) {
        const Engine::Quaternion base = rotate90 ? LevelGenerator::ROTATION_Y90 : LevelGenerator::ROTATION_IDENTITY;
        rotation = base * Engine::Quaternion::AngleAxis(GetRandomRotationAngle(), Engine::Vector3::Up());
    }
    Node().SetLocalPosition(localPosition);
    Node().SetLocalRotation(rotation);
    // Needs the node's final position and rotation, as the box centre is transformed by it. The
    // swap comes afterwards because this call rewrites both boxes.
    CalculateBounds();
    if (rotate90) std::swap(worldBoundsSimplified_, worldBoundsSimplifiedY90Rot_);
}

void Chunk::CalculateBounds() {
    const Engine::Vector3 half = CellSize * 0.5f;
    localBounds_.center = CellPosition + half;
    localBounds_.extents = half;
    const Engine::Vector3 c = isTemplate_ ? localBounds_.center : Node().TransformPoint(localBounds_.center);
    worldBoundsSimplified_.center = c;
    worldBoundsSimplified_.extents = half;
    worldBoundsSimplifiedY90Rot_.center = c;
    // Half sizes with x and z exchanged: a size of 4 by 3 by 10 gives 5, 1.5, 2.
    worldBoundsSimplifiedY90Rot_.extents = {CellSize.z / 2, CellSize.y / 2, CellSize.x / 2};
}

float Chunk::GetRandomRotationAngle() const {
    switch (RotationRule) {
        case LevelGeneration::RotationRule::Random360: return Engine::Random::Range(0.0f, 360.0f);
        case LevelGeneration::RotationRule::MultipleOf90:
            // An oblong footprint turns only by 0 or 180 degrees, which keeps its x and z extents;
            // a square one may take any quarter turn.
            if (CellSize.x != CellSize.z) return static_cast<float>(Engine::Random::Range(0, 2) * 180);
            return static_cast<float>(Engine::Random::Range(0, 4) * 90);
        case LevelGeneration::RotationRule::NotAllowed:
        default: break;
    }
    return 0;
}

Engine::Quaternion Chunk::GetRandomRotation() const {
    return Engine::Quaternion::AngleAxis(GetRandomRotationAngle(), Engine::Vector3::Up());
}

bool Chunk::CanInstantiate(int levelNumber) const {
    // With a cell limit of 2, two WasInstantiated calls block the template until its cell count is
    // reset.
    if (instanceCountInCell_ >= MaxInstancesInCell || instanceCountInLevel_ >= MaxInstancesInLevel) return false;
    return levelNumber >= MinLevelNumber;
}

}  // namespace Brakmor::LevelGeneration
