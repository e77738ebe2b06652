/*
 * Registers the base component for spline alignment and turns an axis choice into its unit vector,
 * for derived components to share.
 */
#include "engine/spline/SplineAxisComponent.h"

#include "engine/core/TypeBuilder.h"

namespace Engine {

BRAKMOR_REFLECT(SplineAxisComponent) {}

Vector3 SplineAxisComponent::AxisVector(AlignAxis axis) {
    switch (axis) {
        case AlignAxis::XAxis: return Vector3::Right();
        case AlignAxis::YAxis: return Vector3::Up();
        case AlignAxis::ZAxis: return Vector3::Forward();
        case AlignAxis::NegativeXAxis: return Vector3::Left();
        case AlignAxis::NegativeYAxis: return Vector3::Down();
        case AlignAxis::NegativeZAxis: return Vector3::Back();
        default: break;
    }
    // Reached by values outside the six axes, such as a number cast to the enum.
    return Vector3::Forward();
}

}  // namespace Engine
