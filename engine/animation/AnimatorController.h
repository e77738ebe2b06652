#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Asset.h"

namespace Engine {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    int id = 0;  // Animator::StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // ints and bools stored as their value
};

// If / IfNot test bools and triggers; the others compare a float or int with `threshold`.
enum class ConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::vector<int> from;  // source states; empty: any state
    int to = 0;
    float duration = 0.2f;                      // seconds of cross-fade
    float exitTime = -1;                        // normalised time of the source the transition waits for; < 0: none
    bool canTransitionToSelf = false;           // for any-state transitions
    std::vector<AnimatorCondition> conditions;  // all must hold
};

struct AnimatorStateDef {
    std::string name;
    int hash = 0;                               // Animator::StringToHash(name)
    std::shared_ptr<const AnimationClip> clip;  // none: the layer adds nothing in this state
    float speed = 1;
    bool loop = true;
};

enum class LayerBlending : uint8_t { Override, Additive };

struct AnimatorLayerDef {
    std::string name;
    float weight = 1;
    LayerBlending blending = LayerBlending::Override;
    std::vector<uint8_t> mask;  // per skeleton bone: 1 when the layer drives it
    std::vector<AnimatorStateDef> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;

    int FindState(std::string_view name) const;
};

// Parameters and layers of state machines over one skeleton's clips. Built and checked by
// the content loader; every index in it is valid.
class AnimatorController : public Asset {
public:
    AnimatorController(std::shared_ptr<const Skeleton> skeleton, std::vector<AnimatorParameterDef> parameters,
                       std::vector<AnimatorLayerDef> layers);

    const std::shared_ptr<const Skeleton>& GetSkeleton() const { return skeleton_; }
    const std::vector<AnimatorParameterDef>& Parameters() const { return parameters_; }
    const std::vector<AnimatorLayerDef>& Layers() const { return layers_; }
    // -1 when unknown.
    int FindParameter(std::string_view name) const;
    int FindParameter(int id) const;
    int FindLayer(std::string_view name) const;

private:
    std::shared_ptr<const Skeleton> skeleton_;
    std::vector<AnimatorParameterDef> parameters_;
    std::vector<AnimatorLayerDef> layers_;
};

}  // namespace Engine
