#pragma once
#include "engine/math/Vector2.h"

namespace Engine {
class LayoutRect;
class ScrollView;
}  // namespace Engine

// Scrolls so that a point of the content sits in the middle of the viewport.
class ScrollRectExtensions {
public:
    // An axis not to be centred, or one whose content is no larger than the viewport,
    // keeps its position.
    static void CenterLocalPositionInView(Engine::ScrollView& scroll, Engine::Vector2 localPosition,
                                          bool centerHorizontal = true, bool centerVertical = true);
    static void CenterChildInView(Engine::ScrollView& scroll, const Engine::LayoutRect& child,
                                  bool centerHorizontal = true, bool centerVertical = true);
};
