#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ILayoutController.h"

namespace Engine {
class LayoutRect;
}

namespace KorVane::Helpers::UI {

// Scales its content uniformly to fit the parent rectangle, keeping the size and aspect it
// had at creation.
class ContentScaler : public Engine::Component, public Engine::ILayoutController {
    BRAKMOR_REFLECTED(ContentScaler, Engine::Component)

public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void ScaleContent();
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    Engine::Vector2 OriginalSize() const { return originalSize_; }

private:
    Engine::Ref<Engine::LayoutRect> layoutRect_;
    Engine::Vector2 originalSize_;
    float aspectRatio_ = 1;
    Engine::Subscription sizeChanged_, parentChanged_;
};

}  // namespace KorVane::Helpers::UI
