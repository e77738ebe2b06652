/*
 * Holds the immutable data that animators play and resolves names and ids to indices. Each lookup
 * is a linear scan that returns the first match, or -1 when there is none. The indices refer to
 * the stored vectors and can be used directly with Parameters() and Layers().
 */
#include "engine/animation/AnimatorController.h"

namespace Engine {

int AnimatorLayerDef::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorController::AnimatorController(std::shared_ptr<const Skeleton> skeleton,
                                       std::vector<AnimatorParameterDef> parameters,
                                       std::vector<AnimatorLayerDef> layers)
    : skeleton_(std::move(skeleton)), parameters_(std::move(parameters)), layers_(std::move(layers)) {}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Ids are compared as plain integers; if two parameters shared one, the earlier would be found.
int AnimatorController::FindParameter(int id) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
