#pragma once
#include "engine/math/Rect.h"

// Rectangle containment tests used by the on-screen visibility checks.
class RectExtensions {
public:
    // Both corners of `other` inside `rect`, the maximum edges exclusive.
    static bool Contains(const Engine::Rect& rect, const Engine::Rect& other) {
        return rect.Contains(other.Min()) && rect.Contains(other.Max());
    }
    // Strict.
    static bool ContainsVertically(const Engine::Rect& rect, const Engine::Rect& other) {
        return other.YMax() < rect.YMax() && rect.YMin() < other.YMin();
    }
    static bool ContainsHorizontally(const Engine::Rect& rect, const Engine::Rect& other) {
        return other.XMax() < rect.XMax() && rect.XMin() < other.XMin();
    }
};
