/*
 * Turns a cell, given as a corner and a size, into a box in the node's local space or an
 * axis-aligned box in world space.
 */
#include "framework/Debugging/CellDimensions.h"

#include <array>

#include "engine/core/SceneNode.h"

namespace KorVane::Debugging {

BRAKMOR_REFLECT(CellDimensions) {
    type.Field("CellPosition", &CellDimensions::CellPosition);
    type.Field("CellSize", &CellDimensions::CellSize);
}

Engine::Bounds CellDimensions::LocalBounds() const {
    Engine::Bounds box;
    // The default corner (-5, 0, -5) and size (10, 10, 10) give the center (0, 5, 0) and the
    // extents (5, 5, 5).
    box.center = CellPosition + CellSize * 0.5f;
    box.extents = CellSize * 0.5f;
    return box;
}

Engine::Bounds CellDimensions::GetBounds() const {
    const Engine::SceneNode& node = Node();
    const Engine::Vector3 s = CellSize;
    // Under a rotated node, two opposite corners are not enough to find the extremes on each axis.
    const std::array<Engine::Vector3, 7> others{Engine::Vector3{s.x, 0, 0},
                                                {0, s.y, 0},
                                                {0, 0, s.z},
                                                {s.x, s.y, s.z},
                                                {0, s.y, s.z},
                                                {s.x, 0, s.z},
                                                {s.x, s.y, 0}};
    // Starting from a real corner, not from zero, keeps the world origin out of a box that does
    // not contain it.
    const Engine::Vector3 first = node.TransformPoint(CellPosition);
    Engine::Vector3 min = first, max = first;
    for (const Engine::Vector3& offset : others) {
        const Engine::Vector3 p = node.TransformPoint(CellPosition + offset);
        min = Engine::Vector3::Min(min, p);
        max = Engine::Vector3::Max(max, p);
    }
    return Engine::Bounds::FromMinMax(min, max);
}

}  // namespace KorVane::Debugging
