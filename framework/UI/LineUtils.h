#pragma once
#include "engine/math/Vector2.h"

namespace KorVane::Helpers::UI {

// Intersections of 2D segments and lines.
class LineUtils {
public:
    static bool Approximately(float a, float b, float tolerance = 1e-5f);
    static float CrossProduct2D(Engine::Vector2 a, Engine::Vector2 b);
    static void Swap(float& a, float& b);
    // Crossing or overlapping segments; the intersection is (0, 0) when false. Collinear
    // overlaps give the middle of the overlap.
    static bool IntersectLineSegments2D(Engine::Vector2 p1start, Engine::Vector2 p1end, Engine::Vector2 p2start,
                                        Engine::Vector2 p2end, Engine::Vector2& intersection);
    // Both line parameters must lie within [1e-5, 0.99999] (bounds included with
    // shouldIncludeEndPoints, excluded without), so segments that only meet at an end never count.
    static bool AreLinesIntersecting(Engine::Vector2 l1p1, Engine::Vector2 l1p2, Engine::Vector2 l2p1,
                                     Engine::Vector2 l2p2, bool shouldIncludeEndPoints = true);
};

}  // namespace KorVane::Helpers::UI
