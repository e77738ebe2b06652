#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/BonePose.h"
#include "engine/animation/NameHash.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class AnimatorStateHook;
class SceneNode;

// A parameter value an animator starts with (bools and triggers: 0 or 1).
struct AnimatorParameterValue {
    BRAKMOR_RECORD(AnimatorParameterValue)
public:
    std::string Name;
    float Value = 0;
};

// Plays a controller's state machines on the skeleton below its object: each bone of the
// controller's skeleton drives the node of the same name. The animation system evaluates
// every enabled animator once a frame after the per-frame callbacks, on scaled time.
// Unknown parameter names or ids and wrong-typed sets are warned about once and ignored.
class Animator : public Component {
    BRAKMOR_REFLECTED(Animator, Component)
public:
    static constexpr int StringToHash(std::string_view name) { return NameHash(name); }

    Animator();
    ~Animator() override;
    bool AllowsMultiple() const override { return false; }

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Multiplies every state's speed.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // Set until a transition that tests it fires.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    bool HasParameter(int id) const;

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    // The state playing (the source while a transition runs); empty without a controller.
    std::string CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    std::string NextStateName(int layer = 0) const;
    // Progress of the running cross-fade in [0, 1]; 0 when none runs.
    float TransitionProgress(int layer = 0) const;
    // Seconds played of the current state divided by its clip's length.
    float NormalizedTime(int layer = 0) const;
    // Jumps to a state without a cross-fade; false when the layer has no such state.
    bool Play(std::string_view state, int layer = 0);

    // Raised each frame the animator has posed its bones, before the rig layers run.
    Event<Animator&> Moved;

    void AddStateHook(AnimatorStateHook& hook);
    void RemoveStateHook(AnimatorStateHook& hook);

    // Advances by `seconds` (already scaled) and poses the bones. The animation system calls it.
    void Evaluate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerState {
        int state = 0;
        float time = 0;
        int next = -1;
        float nextTime = 0;
        float fade = 0;
        float fadeDuration = 0;
        float weight = 1;
    };

    bool Bind();
    void ResetState();
    int Parameter(std::string_view name, AnimatorParameterType type, bool trigger) const;
    int Parameter(int id, AnimatorParameterType type, bool trigger) const;
    int CheckType(int index, std::string_view label, AnimatorParameterType type, bool trigger) const;
    template <class Key>
    void SetValue(Key key, AnimatorParameterType type, float value) {
        if (const int i = Parameter(key, type, false); i >= 0) values_[static_cast<size_t>(i)] = value;
    }
    void WarnOnce(std::string key, const std::string& message) const;
    void Step(int layer, float seconds);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void StartTransition(int layer, const AnimatorTransition& t);
    void FinishTransition(int layer);
    void Notify(int layer, int state, bool enter);
    float StateLength(int layer, int state) const;
    void PoseLayer(int layer);
    void SampleState(const AnimatorLayerDef& def, int state, float time, std::vector<BonePose>& pose) const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1;
    std::vector<AnimatorParameterValue> initialValues_;

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<SceneNode*> bones_;
    std::vector<float> values_;
    std::vector<LayerState> layers_;
    std::vector<BonePose> pose_, layerPose_, nextPose_;
    std::vector<Ref<AnimatorStateHook>> hooks_;
    mutable std::vector<std::string> warned_;
    bool registered_ = false;
    bool posed_ = false;
};

}  // namespace Engine
