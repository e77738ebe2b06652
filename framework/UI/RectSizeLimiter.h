#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutController.h"

namespace Engine {
class LayoutRect;
}

namespace KorVane::Helpers::UI {

// Keeps its rectangle within a maximum and a minimum size per axis (0 or less: no limit).
class RectSizeLimiter : public Engine::Component, public Engine::ILayoutController {
    BRAKMOR_REFLECTED(RectSizeLimiter, Engine::Component)

public:
    Engine::Vector2 MinSize() const { return minSize_; }
    Engine::Vector2 MaxSize() const { return maxSize_; }
    // Stored (and the layout marked) only when the value really changes.
    void SetMinSize(Engine::Vector2 size);
    void SetMaxSize(Engine::Vector2 size);

    void SetDirty();
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void DeclareFields(Engine::TypeBuilder<RectSizeLimiter>& type);

private:
    void Limit(int axis);

    Engine::Ref<Engine::LayoutRect> layoutRect_;
    Engine::Vector2 minSize_;
    Engine::Vector2 maxSize_;
};

}  // namespace KorVane::Helpers::UI
