#pragma once

namespace Engine {

// A component that drives its own LayoutRect's size. After LayoutRect::MarkForRebuild the
// next layout pass calls it (horizontal first) before laying out the object's children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

}  // namespace Engine
