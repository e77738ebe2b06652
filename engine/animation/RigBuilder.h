#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class RigLayer;

// Owns a character's rig layers and runs them, in order, after the animator has posed the
// bones. Disabling the builder switches the whole rig off (bones keep the animated pose).
// Without listed layers it takes every RigLayer below its object, in hierarchy order.
class RigBuilder : public Component {
    BRAKMOR_REFLECTED(RigBuilder, Component)
public:
    bool AllowsMultiple() const override { return false; }

    const std::vector<Ref<RigLayer>>& Layers();
    // The first layer whose name is `name`; null when there is none.
    RigLayer* FindLayer(std::string_view name);
    // Gathers the layers and their constraints again.
    void Build();
    void Evaluate();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<RigLayer>> layers_;
    bool built_ = false;
    bool listed_ = false;  // the layers came from content
    bool registered_ = false;
};

}  // namespace Engine
