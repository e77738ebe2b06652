#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "framework/Combat/Fragments/IFragParent.h"

namespace Engine {
class RendererComponent;
}

namespace KorVane::Combat::Fragments {

// On the parent of a set of fragments: shows its intact model until the first piece is shot
// loose, then the pieces.
class FragParent : public Engine::Component, public IFragParent {
    BRAKMOR_REFLECTED(FragParent, Engine::Component)

public:
    // Shown pieces that are already static scenery go to the merger (without merging yet).
    void ActivateFragmentRenderers(bool enabled) override;

    void OnCreate() override;

private:
    std::vector<Engine::Ref<Engine::RendererComponent>> mainModelRenderers_;
    std::vector<Engine::Ref<Engine::RendererComponent>> fragmentRenderers_;
};

}  // namespace KorVane::Combat::Fragments
