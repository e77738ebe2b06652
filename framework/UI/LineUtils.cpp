/*
 * Solves 2D intersections with cross products, which give each crossing point as a fraction along
 * its segment. One test returns the point and handles collinear overlap; the other gives only yes
 * or no and rejects parallel lines.
 */
#include "framework/UI/LineUtils.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace KorVane::Helpers::UI {

namespace {
constexpr float EPSILON = 1e-5f;
float Dot(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

bool LineUtils::Approximately(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

float LineUtils::CrossProduct2D(Engine::Vector2 a, Engine::Vector2 b) { return a.x * b.y - a.y * b.x; }

void LineUtils::Swap(float& a, float& b) { std::swap(a, b); }

bool LineUtils::IntersectLineSegments2D(Engine::Vector2 p1start, Engine::Vector2 p1end, Engine::Vector2 p2start,
                                        Engine::Vector2 p2end, Engine::Vector2& intersection) {
    const Engine::Vector2 r = p1end - p1start;
    const Engine::Vector2 s = p2end - p2start;
    const Engine::Vector2 w = p2start - p1start;
    const float d = CrossProduct2D(r, s);
    // Parallel segments have no single crossing. They can meet only when the offset w is parallel
    // to r too, meaning both lie on one line.
    if (std::fabs(d) <= EPSILON) {
        if (std::fabs(CrossProduct2D(w, r)) <= EPSILON) {
            const float rr = Dot(r, r);
            // t0 and t1 place the second segment's ends along the first. For (0,0)-(4,0) and
            // (2,0)-(6,0) they are 0.5 and 1.5; clamped to 1 the middle is 0.75, the point (3,0).
            // A zero-length first segment makes t0 NaN, so the test fails.
            float t0 = Dot(w, r) / rr;
            float t1 = t0 + Dot(s, r) / rr;
            // A second segment running the opposite way would leave the range reversed.
            if (Dot(s, r) < 0) Swap(t0, t1);
            if (t0 <= 1 && t1 >= 0) {
                const float m = (std::max(t0, 0.0f) + std::min(t1, 1.0f)) * 0.5f;
                intersection = p1start + r * m;
                return true;
            }
        }
        intersection = {0, 0};
        return false;
    }
    // u runs along the second segment and t along the first. (0,0)-(4,4) and (0,4)-(4,0) give d =
    // -32 and u = t = 0.5, the point (2,2).
    const float u = CrossProduct2D(w, r) / d;
    const float t = CrossProduct2D(w, s) / d;
    if (u >= 0 && u <= 1 && t >= 0 && t <= 1) {
        intersection = p1start + r * t;
        return true;
    }
    intersection = {0, 0};
    return false;
}

bool LineUtils::AreLinesIntersecting(Engine::Vector2 l1p1, Engine::Vector2 l1p2, Engine::Vector2 l2p1,
                                     Engine::Vector2 l2p2, bool shouldIncludeEndPoints) {
    const float d = CrossProduct2D(l1p2 - l1p1, l2p2 - l2p1);
    if (d == 0) return false;
    // a is the fraction along the second line and b along the first.
    const float a = CrossProduct2D(l1p2 - l1p1, l1p1 - l2p1) / d;
    const float b = CrossProduct2D(l2p2 - l2p1, l1p1 - l2p1) / d;
    constexpr float lo = EPSILON, hi = 0.99999f;
    if (shouldIncludeEndPoints) return a >= lo && a <= hi && b >= lo && b <= hi;
    return a > lo && a < hi && b > lo && b < hi;
}

}  // namespace KorVane::Helpers::UI
