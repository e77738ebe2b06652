#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace KorVane::Debugging {

// Marks a box in the node's local space: CellPosition is its minimum corner.
class CellDimensions : public Engine::Component {
    BRAKMOR_REFLECTED(CellDimensions, Engine::Component)

public:
    Engine::Vector3 CellPosition{-5, 0, -5};
    Engine::Vector3 CellSize{10, 10, 10};

    // In local coordinates; a negative size gives negative extents.
    virtual Engine::Bounds LocalBounds() const;
    // The world box around the eight transformed corners, always from CellPosition and
    // CellSize (also where a subclass overrides LocalBounds).
    Engine::Bounds GetBounds() const;
};

}  // namespace KorVane::Debugging
