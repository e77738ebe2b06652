#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Base of components that align things to splines: the axes a template may turn
// towards the spline's directions.
class SplineAxisComponent : public Component {
    BRAKMOR_REFLECTED(SplineAxisComponent, Component)

public:
    enum class AlignAxis { XAxis = 0, YAxis = 1, ZAxis = 2, NegativeXAxis = 3, NegativeYAxis = 4, NegativeZAxis = 5 };

    static Vector3 AxisVector(AlignAxis axis);
    static AlignAxis Opposite(AlignAxis axis) { return static_cast<AlignAxis>((static_cast<int>(axis) + 3) % 6); }
};

}  // namespace Engine
