/*
 * Runs a group of constraints, scaling each one's weight by the layer's own. The constraint list
 * is gathered at the first Evaluate with a weight above zero and then kept until Build is called
 * again.
 */
#include "engine/animation/RigLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/RigConstraint.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Engine {

BRAKMOR_REFLECT(RigLayer) { type.Field("Weight", &RigLayer::weight_); }

void RigLayer::SetWeight(float weight) {
    if (!std::isfinite(weight)) {
        if (!warned_)
            Log::Warning("RigLayer '" + Owner().Name() + "': weight is not a number; kept " + std::to_string(weight_));
        warned_ = true;
        return;
    }
    weight_ = std::clamp(weight, 0.0f, 1.0f);
}

void RigLayer::Build() {
    std::vector<RigConstraint*> found;
    Owner().GetComponentsInChildren(found, true);
    constraints_.assign(found.begin(), found.end());
    built_ = true;
}

void RigLayer::Evaluate() {
    // The reflected field is bound straight to the member, so a value may arrive without passing
    // SetWeight.
    const float layerWeight = std::clamp(weight_, 0.0f, 1.0f);
    if (layerWeight <= 0) return;
    if (!built_) Build();
    for (const auto& ref : constraints_) {
        RigConstraint* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        const float w = layerWeight * std::clamp(c->Weight(), 0.0f, 1.0f);
        // Weights 0.5 and 0.5 solve at 0.25; a NaN fails this test and skips the constraint.
        if (w > 0) c->Solve(w);
    }
}

}  // namespace Engine
