#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/spline/BezierCurve.h"

namespace Engine {

// A knot: its position, its Bezier handles relative to the position (used by Bezier
// splines only) and its rotation, whose up direction is the spline's up there.
struct SplineKnot {
    Vector3 position;
    Vector3 tangentIn;
    Vector3 tangentOut;
    Quaternion rotation;
};

enum class SplineType { CatmullRom = 0, Bezier = 1 };

enum class SplineModification { KnotModified, KnotInserted, KnotRemoved, SettingsChanged, Cleared };

// A curve through knots, open or closed. Times are normalised by length: t = 0.5 is halfway
// along the curve, not halfway through the knots. Catmull-Rom splines take their handles from
// the neighbouring knots (uniform, tension 0.5); an open one doubles its end knots.
class Spline {
public:
    Spline() = default;
    Spline(SplineType type, std::vector<SplineKnot> knots, bool closed = false);

    // Raised by every edit of any spline (the spline, the knot index or -1, what changed).
    static Event<const Spline&, int, SplineModification>& Changed();

    SplineType Type() const { return type_; }
    void SetType(SplineType type);
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);

    int Count() const { return static_cast<int>(knots_.size()); }
    const SplineKnot& Knot(int index) const { return knots_.at(static_cast<size_t>(index)); }
    const std::vector<SplineKnot>& Knots() const { return knots_; }
    void SetKnot(int index, const SplineKnot& knot);
    void Add(const SplineKnot& knot);
    void Insert(int index, const SplineKnot& knot);
    void RemoveAt(int index);
    void Clear();

    // Number of cubic segments: knots - 1 when open, knots when closed (none below two knots).
    int CurveCount() const;
    BezierCurve Curve(int index) const;

    float Length() const;
    // Length of the spline seen through a transform (sampled; equals the scaled length for a
    // uniform scale).
    float Length(const Matrix4x4& transform) const;

    Vector3 EvaluatePosition(float t) const;
    // Direction of travel scaled by the curve's speed (not normalised).
    Vector3 EvaluateTangent(float t) const;
    Vector3 EvaluateUp(float t) const;

    // Walks from `fromT` until the straight-line distance from the point at fromT reaches
    // `distance` (backwards for a negative distance). The time reached goes to resultT (0 or 1
    // when the spline ends first); returns the point there.
    Vector3 GetPointAtLinearDistance(float fromT, float distance, float& resultT) const;
    // The same through a transform (distances measured after it).
    Vector3 GetPointAtLinearDistance(const Matrix4x4& transform, float fromT, float distance, float& resultT) const;

    // Curve index and the curve's own parameter for a normalised time.
    void CurveAt(float t, int& curve, float& curveT) const;

private:
    void Edited(int knot, SplineModification modification);
    void EnsureCache() const;

    SplineType type_ = SplineType::CatmullRom;
    bool closed_ = false;
    std::vector<SplineKnot> knots_;

    // Per curve: cumulative lengths at evenly spaced parameters.
    mutable std::vector<std::vector<float>> curveTables_;
    mutable std::vector<float> curveStarts_;  // distance at each curve's start
    mutable float length_ = 0;
    mutable bool cacheValid_ = false;
};

}  // namespace Engine
