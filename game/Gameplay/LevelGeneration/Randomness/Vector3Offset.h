#pragma once
#include <cstdint>

#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Brakmor::LevelGeneration {

enum class OffsetSpace : int32_t { Spline = 0, Local = 1, World = 2, Object = 3 };

// A random offset between min and max per flagged axis, in a space of its own or the
// instantiator's.
struct Vector3Offset {
    BRAKMOR_RECORD(Vector3Offset)

public:
    enum Setup : int32_t { None = 0, HasOffset = 1, HasCustomSpace = 2 };

    int32_t setup = None;
    Engine::Vector3 min;
    Engine::Vector3 max;
    bool randomX = false;
    bool randomY = false;
    bool randomZ = false;
    OffsetSpace space = OffsetSpace::Spline;

    bool hasOffset() const { return (setup & HasOffset) != 0; }
    bool hasCustomSpace() const { return (setup & HasCustomSpace) != 0; }

    // Zero without an offset; flagged axes drawn in the order x, y, z.
    Engine::Vector3 GetNextOffset() const;
    // max becomes the component-wise maximum; HasOffset exactly when that max is not zero.
    void CheckMinMax();
    void CheckMinMaxValidity();
    void CheckCustomSpace(OffsetSpace instanceSpace);
};

}  // namespace Brakmor::LevelGeneration
