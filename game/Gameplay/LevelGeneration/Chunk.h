#pragma once
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "framework/Debugging/CellDimensions.h"
#include "game/Gameplay/LevelGeneration/LevelGenerationEnums.h"

namespace Brakmor::LevelGeneration {

// A building block of scenery: the root of a chunk template and of its instances. Its box
// (CellPosition, CellSize) decides where it fits; on a template the counters limit its use.
class Chunk : public KorVane::Debugging::CellDimensions {
    BRAKMOR_REFLECTED(Chunk, KorVane::Debugging::CellDimensions)

public:
    static void DeclareFields(Engine::TypeBuilder<Chunk>& type);

    LevelGeneration::RotationRule RotationRule = LevelGeneration::RotationRule::NotAllowed;
    int32_t MaxInstancesInCell = 9999;
    int32_t MaxInstancesInLevel = 9999;
    ChunkAreaTheme Theme = ChunkAreaTheme::None;
    int32_t MinLevelNumber = 1;

    Engine::Bounds LocalBounds() const override { return localBounds_; }
    // Level-space centre with the extents of the placed orientation.
    const Engine::Bounds& BoundsSimplified() const { return worldBoundsSimplified_; }
    const Engine::Bounds& BoundsSimplifiedY90Rot() const { return worldBoundsSimplifiedY90Rot_; }
    Engine::Bounds GetBoundsSimplified(bool rotated) const {
        return rotated ? worldBoundsSimplifiedY90Rot_ : worldBoundsSimplified_;
    }

    // Places the chunk in its area node; draws the rotation angle when the area allows turning.
    void Initialize(Engine::Vector3 localPosition, bool rotate90, bool areaRotationAllowed);
    void CalculateBounds();
    // Degrees; draws: Random360 one float, MultipleOf90 one integer, NotAllowed none.
    float GetRandomRotationAngle() const;
    Engine::Quaternion GetRandomRotation() const;

    // Template counters: below both limits and the level at least MinLevelNumber.
    bool CanInstantiate(int levelNumber) const;
    void ResetTemplateInstantiated() { instanceCountInCell_ = instanceCountInLevel_ = 0; }
    void WasInstantiated() {
        ++instanceCountInCell_;
        ++instanceCountInLevel_;
    }
    void ResetCountInCell() { instanceCountInCell_ = 0; }
    int InstanceCountInCell() const { return instanceCountInCell_; }
    int InstanceCountInLevel() const { return instanceCountInLevel_; }

    // A chunk read from a template file has no node: its bounds are in its own space.
    void MarkAsTemplate() { isTemplate_ = true; }

private:
    Engine::Bounds localBounds_;
    Engine::Bounds worldBoundsSimplified_;
    Engine::Bounds worldBoundsSimplifiedY90Rot_;
    int32_t instanceCountInCell_ = 0;
    int32_t instanceCountInLevel_ = 0;
    bool isTemplate_ = false;
};

}  // namespace Brakmor::LevelGeneration
