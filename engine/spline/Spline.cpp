/*
 * Stores knots, turns each neighbouring pair into a cubic segment, and maps normalised length to a
 * place on those segments. Edits go through one function that drops the cached length tables and
 * raises the shared event; the tables are rebuilt when a length or time is next needed. Evaluation
 * first finds the segment and its own parameter from the tables, then evaluates that segment, so
 * equal steps in time cover nearly equal distances. The walk to a straight-line distance is built
 * on the same evaluation.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

namespace {
// Sets the precision of the length tables and of the transformed length, and the step of the
// distance walk.
constexpr int SAMPLES_PER_CURVE = 64;
}

Spline::Spline(SplineType type, std::vector<SplineKnot> knots, bool closed)
    : type_(type), closed_(closed), knots_(std::move(knots)) {}

Event<const Spline&, int, SplineModification>& Spline::Changed() {
    static Event<const Spline&, int, SplineModification> event;
    return event;
}

// The cache is invalidated before the event, so a listener that asks for the length gets the
// edited spline's.
void Spline::Edited(int knot, SplineModification modification) {
    cacheValid_ = false;
    Changed().Invoke(*this, knot, modification);
}

void Spline::SetType(SplineType type) {
    type_ = type;
    Edited(-1, SplineModification::SettingsChanged);
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    Edited(-1, SplineModification::SettingsChanged);
}

// A bad index, negative ones included, makes at() throw before anything changes or the event is
// raised.
void Spline::SetKnot(int index, const SplineKnot& knot) {
    knots_.at(static_cast<size_t>(index)) = knot;
    Edited(index, SplineModification::KnotModified);
}

void Spline::Add(const SplineKnot& knot) {
    knots_.push_back(knot);
    Edited(Count() - 1, SplineModification::KnotInserted);
}

void Spline::Insert(int index, const SplineKnot& knot) {
    // Out-of-range indices insert at the nearest end, and listeners get the clamped index.
    index = std::clamp(index, 0, Count());
    knots_.insert(knots_.begin() + index, knot);
    Edited(index, SplineModification::KnotInserted);
}

// The index must name an existing knot, 0 to Count() - 1; listeners receive it after the knot is
// gone.
void Spline::RemoveAt(int index) {
    knots_.erase(knots_.begin() + index);
    Edited(index, SplineModification::KnotRemoved);
}

void Spline::Clear() {
    knots_.clear();
    Edited(-1, SplineModification::Cleared);
}

int Spline::CurveCount() const {
    const int n = Count();
    if (n < 2) return 0;
    // Closing adds the segment from the last knot back to the first, so two knots give two curves.
    return closed_ ? n : n - 1;
}

BezierCurve Spline::Curve(int index) const {
    const int n = Count();
    // With four knots, index -1 becomes 3 on a closed spline and 0 on an open one. The second
    // modulo step is needed because % keeps the sign in C++. There must be at least one knot.
    const auto at = [&](int i) -> const SplineKnot& {
        if (closed_) return knots_[static_cast<size_t>(((i % n) + n) % n)];
        return knots_[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const SplineKnot& a = at(index);
    const SplineKnot& b = at(index + 1);
    if (type_ == SplineType::Bezier)
        return {a.position, a.position + a.tangentOut, b.position + b.tangentIn, b.position};
    // A cubic's slope at its start is three times the first handle, hence the thirds. Open knots
    // at 0, 3 and 6 on a line give slopes 1.5 and 3 for the first curve, so its control points lie
    // at 0.5 and 2.
    const Vector3 ma = (at(index + 1).position - at(index - 1).position) * 0.5f;
    const Vector3 mb = (at(index + 2).position - at(index).position) * 0.5f;
    return {a.position, a.position + ma / 3.0f, b.position - mb / 3.0f, b.position};
}

// Sums the chords between samples, so table[i] is the distance from the curve's start to parameter
// i / 64, and curveStarts_ holds the sum of the curves before it. With fewer than two knots the
// tables are empty and the length is 0.
void Spline::EnsureCache() const {
    if (cacheValid_) return;
    const int curves = CurveCount();
    curveTables_.assign(static_cast<size_t>(curves), {});
    curveStarts_.assign(static_cast<size_t>(curves), 0.0f);
    float total = 0;
    for (int c = 0; c < curves; ++c) {
        const BezierCurve curve = Curve(c);
        auto& table = curveTables_[static_cast<size_t>(c)];
        table.resize(SAMPLES_PER_CURVE + 1);
        table[0] = 0;
        Vector3 previous = curve.p0;
        for (int i = 1; i <= SAMPLES_PER_CURVE; ++i) {
            const Vector3 p = curve.Position(static_cast<float>(i) / SAMPLES_PER_CURVE);
            table[static_cast<size_t>(i)] = table[static_cast<size_t>(i - 1)] + (p - previous).Magnitude();
            previous = p;
        }
        curveStarts_[static_cast<size_t>(c)] = total;
        total += table.back();
    }
    length_ = total;
    cacheValid_ = true;
}

float Spline::Length() const {
    EnsureCache();
    return length_;
}

// Each sample is transformed before measuring, because a non-uniform scale stretches different
// parts of the curve differently. The result depends on the transform, so it is not cached.
float Spline::Length(const Matrix4x4& transform) const {
    float total = 0;
    for (int c = 0; c < CurveCount(); ++c) {
        const BezierCurve curve = Curve(c);
        Vector3 previous = transform.MultiplyPoint3x4(curve.p0);
        for (int i = 1; i <= SAMPLES_PER_CURVE; ++i) {
            const Vector3 p = transform.MultiplyPoint3x4(curve.Position(static_cast<float>(i) / SAMPLES_PER_CURVE));
            total += (p - previous).Magnitude();
            previous = p;
        }
    }
    return total;
}

void Spline::CurveAt(float t, int& curve, float& curveT) const {
    EnsureCache();
    const int curves = CurveCount();
    curve = 0;
    curveT = 0;
    if (curves == 0) return;
    t = Math::Clamp01(t);
    if (length_ <= 0) {
        // Every knot in one place: spread the time over the curves evenly.
        const float scaled = t * static_cast<float>(curves);
        // With four curves, t = 0.6 gives curve 2 at 0.4; the min keeps t = 1 on the last curve,
        // at parameter 1.
        curve = std::min(curves - 1, static_cast<int>(scaled));
        curveT = scaled - static_cast<float>(curve);
        return;
    }
    const float d = t * length_;
    // Finds the last curve starting at or before d. With starts 0, 10, 25 and length 40, t = 0.5
    // gives d = 20, so curve 1 with 10 left to travel inside it.
    curve = static_cast<int>(std::upper_bound(curveStarts_.begin(), curveStarts_.end(), d) - curveStarts_.begin()) - 1;
    curve = std::clamp(curve, 0, curves - 1);
    const auto& table = curveTables_[static_cast<size_t>(curve)];
    const float local = std::min(d - curveStarts_[static_cast<size_t>(curve)], table.back());
    const auto it = std::upper_bound(table.begin(), table.end(), local);
    // At the curve's end the search runs past the table; the clamp picks the last interval, where
    // frac becomes 1 and the parameter 1.
    const int j = std::clamp(static_cast<int>(it - table.begin()) - 1, 0, SAMPLES_PER_CURVE - 1);
    const float a = table[static_cast<size_t>(j)], b = table[static_cast<size_t>(j + 1)];
    // Equal neighbouring entries mean no movement in that interval, so its start is used instead
    // of dividing by zero.
    const float frac = b > a ? (local - a) / (b - a) : 0.0f;
    curveT = Math::Clamp01((static_cast<float>(j) + frac) / SAMPLES_PER_CURVE);
}

Vector3 Spline::EvaluatePosition(float t) const {
    if (Count() == 0) return Vector3::Zero();
    if (Count() == 1) return knots_[0].position;
    int c;
    float u;
    CurveAt(t, c, u);
    return Curve(c).Position(u);
}

Vector3 Spline::EvaluateTangent(float t) const {
    if (Count() < 2) return Vector3::Zero();
    int c;
    float u;
    CurveAt(t, c, u);
    // The derivative is by the curve's own parameter, so its size can jump between curves of
    // different length.
    return Curve(c).Tangent(u);
}

Vector3 Spline::EvaluateUp(float t) const {
    if (Count() == 0) return Vector3::Up();
    if (Count() == 1) return knots_[0].rotation * Vector3::Up();
    int c;
    float u;
    CurveAt(t, c, u);
    const int n = Count();
    // The modulo lets the closing curve blend from the last knot's rotation to the first's.
    const Quaternion a = knots_[static_cast<size_t>(c % n)].rotation;
    const Quaternion b = knots_[static_cast<size_t>((c + 1) % n)].rotation;
    return Quaternion::Slerp(a, b, u) * Vector3::Up();
}

Vector3 Spline::GetPointAtLinearDistance(float fromT, float distance, float& resultT) const {
    return GetPointAtLinearDistance(Matrix4x4::Identity(), fromT, distance, resultT);
}

// Steps along the spline until a sample is far enough from the origin point, then bisects that
// last step. The distance is straight-line, so a bending curve takes more travel to reach it. A
// closed spline also stops at 0 or 1 and does not wrap round.
Vector3 Spline::GetPointAtLinearDistance(const Matrix4x4& transform, float fromT, float distance,
                                         float& resultT) const {
    fromT = Math::Clamp01(fromT);
    const auto point = [&](float t) { return transform.MultiplyPoint3x4(EvaluatePosition(t)); };
    const Vector3 origin = point(fromT);
    const float target = std::fabs(distance);
    resultT = fromT;
    if (target <= 0 || CurveCount() == 0) return origin;
    const float direction = distance > 0 ? 1.0f : -1.0f;
    // A share of the whole length: two curves give steps of 1/128.
    const float step = 1.0f / static_cast<float>(CurveCount() * SAMPLES_PER_CURVE);
    float previous = fromT;
    for (;;) {
        float t = previous + step * direction;
        const bool atEnd = direction > 0 ? t >= 1.0f : t <= 0.0f;
        // Landing exactly on the end tests that point too and lets the loop finish.
        if (atEnd) t = direction > 0 ? 1.0f : 0.0f;
        if ((point(t) - origin).Magnitude() >= target) {
            // Refine the crossing between the last two samples.
            float lo = previous, hi = t;
            // Halving 24 times narrows the step to float precision. hi stays on a point that met
            // the target, so the result does not fall short of it.
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) * 0.5f;
                if ((point(mid) - origin).Magnitude() >= target)
                    hi = mid;
                else
                    lo = mid;
            }
            resultT = hi;
            return point(hi);
        }
        if (atEnd) {
            resultT = t;
            return point(t);
        }
        previous = t;
    }
}

}  // namespace Engine
