/*
 * Runs a controller's layered state machines and writes the resulting pose to scene nodes.
 * Evaluate is the frame path: Bind refreshes the per-controller state, Step advances each layer
 * and fires transitions, PoseLayer stacks the layers into pose_, and the matched nodes receive the
 * result before Moved is raised. Parameter setters only write values_, which the next Step reads
 * through ConditionsHold. Setters and getters for parameters bind first, so they work before the
 * first frame. Hooks hear of state changes through Notify.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorStateHook.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

BRAKMOR_REFLECT(AnimatorParameterValue) {
    type.Field("Name", &AnimatorParameterValue::Name).Field("Value", &AnimatorParameterValue::Value);
}

// Only the configuration is listed. Playback state such as values_ and layers_ is derived from it
// and rebuilt by Bind.
BRAKMOR_REFLECT(Animator) {
    type.Field("Controller", &Animator::controller_)
        .Field("Speed", &Animator::speed_)
        .Field("InitialValues", &Animator::initialValues_);
}

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

// Only the pointer changes here. The next Bind sees that it differs from bound_ and rebuilds
// everything; until then bound_ keeps the former controller alive, so the indices held in layers_
// still match it.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        WarnOnce("speed", "speed " + std::to_string(speed) + " is not a number; kept " + std::to_string(speed_));
        return;
    }
    // Playback does not run backwards through this factor: -2 is stored as 0. At 0 the clocks and
    // cross-fades stand still, but transitions are still tested and the pose is still written.
    speed_ = std::max(0.0f, speed);
}

void Animator::OnEnable() {
    World::Current().System<AnimationSystem>().Add(*this);
    registered_ = true;
}

void Animator::OnDisable() {
    // Nothing to undo unless OnEnable ran. The system is then looked up with FindSystem and tested
    // for null, since it may no longer exist when the animator goes.
    if (!registered_) return;
    registered_ = false;
    if (auto* system = World::Current().FindSystem<AnimationSystem>()) system->Remove(*this);
}

// ---- parameters ----

void Animator::WarnOnce(std::string key, const std::string& message) const {
    // The key decides, not the message, so a bad value that differs on every call is still logged
    // once. Prefixes such as "p:" and "l:" keep kinds of problem apart. Keys outlive a controller
    // change.
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(std::move(key));
    Log::Warning("Animator on '" + Owner().Name() + "': " + message);
}

// Brings the runtime state in line with controller_ and returns whether there is a controller to
// play. The common case is a single pointer comparison. On a change, parameter values, layer
// weights and playing states are all discarded and start again from the new controller's defaults.
bool Animator::Bind() {
    if (bound_ == controller_) return bound_ != nullptr;
    bound_ = controller_;
    bones_.clear();
    // Makes the next Evaluate look up the bone nodes again and announce the starting states to the
    // hooks.
    posed_ = false;
    ResetState();
    return bound_ != nullptr;
}

// Rebuilds values_ and layers_ in the controller's own order, so one index serves both the
// definition and its runtime value. Without a controller both stay empty, and LayerCount is then
// 0.
void Animator::ResetState() {
    values_.clear();
    layers_.clear();
    if (!bound_) return;
    for (const auto& p : bound_->Parameters()) values_.push_back(p.defaultValue);
    // Initial values override the controller's defaults and are stored without a type check. If a
    // name occurs twice, the later entry wins.
    for (const auto& v : initialValues_) {
        const int i = bound_->FindParameter(v.Name);
        if (i < 0)
            WarnOnce("p:" + v.Name, "no parameter '" + v.Name + "' to start with");
        else
            values_[static_cast<size_t>(i)] = v.Value;
    }
    // Positional, in the field order of LayerState: state, time, next, nextTime, fade,
    // fadeDuration, weight. Reordering that struct would silently break this line and the one in
    // Play.
    for (const auto& l : bound_->Layers()) layers_.push_back({l.defaultState, 0, -1, 0, 0, 0, l.weight});
    const size_t n = static_cast<size_t>(bound_->GetSkeleton()->BoneCount());
    pose_.resize(n);
    layerPose_.resize(n);
    nextPose_.resize(n);
}

// Returns the index if the parameter may be used as asked, otherwise warns and returns -1. With
// `trigger` set only a real trigger passes and `type` is ignored. Without it the types must match,
// except that a trigger may be used as a bool, so SetBool and GetBool also work on triggers.
int Animator::CheckType(int index, std::string_view label, AnimatorParameterType type, bool trigger) const {
    const AnimatorParameterType actual = bound_->Parameters()[static_cast<size_t>(index)].type;
    const bool ok =
        trigger ? actual == AnimatorParameterType::Trigger
                : (actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger));
    if (ok) return index;
    WarnOnce("t:" + std::string(label), "parameter '" + std::string(label) + "' is a " + TypeName(actual) + ", not a " +
                                            TypeName(trigger ? AnimatorParameterType::Trigger : type));
    return -1;
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool trigger) const {
    // The cast lets const getters bind on first use; without it a getter called before the first
    // frame would find values_ empty.
    if (!const_cast<Animator*>(this)->Bind()) {
        WarnOnce("controller", "no controller, parameter '" + std::string(name) + "' ignored");
        return -1;
    }
    const int index = bound_->FindParameter(name);
    if (index < 0) {
        WarnOnce("p:" + std::string(name), "no parameter '" + std::string(name) + "'");
        return -1;
    }
    return CheckType(index, name, type, trigger);
}

int Animator::Parameter(int id, AnimatorParameterType type, bool trigger) const {
    if (!const_cast<Animator*>(this)->Bind()) {
        WarnOnce("controller", "no controller, parameter id " + std::to_string(id) + " ignored");
        return -1;
    }
    const int index = bound_->FindParameter(id);
    if (index < 0) {
        WarnOnce("i:" + std::to_string(id), "no parameter with id " + std::to_string(id));
        return -1;
    }
    // The name serves as the label, so a type mismatch is reported once whether the caller used
    // the name or the id.
    return CheckType(index, bound_->Parameters()[static_cast<size_t>(index)].name, type, trigger);
}

// Asks controller_ directly, so it neither binds nor warns and can be used to probe for optional
// parameters.
bool Animator::HasParameter(int id) const { return controller_ && controller_->FindParameter(id) >= 0; }

// All parameter types share one float array, so integers are exact only up to a magnitude of
// 16,777,216.
void Animator::SetInteger(std::string_view name, int value) {
    SetValue(name, AnimatorParameterType::Int, static_cast<float>(value));
}
void Animator::SetInteger(int id, int value) { SetValue(id, AnimatorParameterType::Int, static_cast<float>(value)); }
void Animator::SetBool(std::string_view name, bool value) {
    SetValue(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
void Animator::SetBool(int id, bool value) { SetValue(id, AnimatorParameterType::Bool, value ? 1.0f : 0.0f); }

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, AnimatorParameterType::Float, false);
    if (i < 0) return;
    // A NaN would make every ordered comparison in ConditionsHold false, so the previous value is
    // kept.
    if (!std::isfinite(value)) {
        WarnOnce("nan:" + std::string(name),
                 "float parameter '" + std::string(name) + "' given a value that is not a number; kept");
        return;
    }
    values_[static_cast<size_t>(i)] = value;
}

void Animator::SetFloat(int id, float value) {
    const int i = Parameter(id, AnimatorParameterType::Float, false);
    // Goes through the name overload so that the check for finite values exists in one place.
    if (i >= 0) SetFloat(bound_->Parameters()[static_cast<size_t>(i)].name, value);
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::SetTrigger(int id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
void Animator::ResetTrigger(int id) {
    if (int i = Parameter(id, AnimatorParameterType::Trigger, true); i >= 0) values_[static_cast<size_t>(i)] = 0;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, false);
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}
float Animator::GetFloat(int id) const {
    const int i = Parameter(id, AnimatorParameterType::Float, false);
    return i < 0 ? 0.0f : values_[static_cast<size_t>(i)];
}
int Animator::GetInteger(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Int, false);
    return i < 0 ? 0 : static_cast<int>(values_[static_cast<size_t>(i)]);
}
int Animator::GetInteger(int id) const {
    const int i = Parameter(id, AnimatorParameterType::Int, false);
    return i < 0 ? 0 : static_cast<int>(values_[static_cast<size_t>(i)]);
}
bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, false);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
bool Animator::GetBool(int id) const {
    const int i = Parameter(id, AnimatorParameterType::Bool, false);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

// ---- layers and states ----

float Animator::LayerWeight(int layer) const {
    // layers_ is empty until the controller is bound, so binding has to come before the range
    // check.
    const_cast<Animator*>(this)->Bind();
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Bind();
    if (layer < 0 || layer >= LayerCount()) {
        WarnOnce("l:" + std::to_string(layer), "no layer " + std::to_string(layer));
        return;
    }
    if (!std::isfinite(weight)) {
        WarnOnce("lw:" + std::to_string(layer),
                 "layer " + std::to_string(layer) + " given a weight that is not a number; kept");
        return;
    }
    // The weight of layer 0 can be stored and read back, but PoseLayer poses that layer at full
    // weight regardless.
    layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

std::string Animator::CurrentStateName(int layer) const {
    const_cast<Animator*>(this)->Bind();
    if (layer < 0 || layer >= LayerCount()) return {};
    const auto& l = layers_[static_cast<size_t>(layer)];
    return bound_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)].name;
}

// During a cross-fade this matches the source state; the target matches only once the fade has
// finished.
bool Animator::IsInState(std::string_view state, int layer) const { return CurrentStateName(layer) == state; }

bool Animator::IsInTransition(int layer) const {
    const_cast<Animator*>(this)->Bind();
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

std::string Animator::NextStateName(int layer) const {
    if (!IsInTransition(layer)) return {};
    const auto& l = layers_[static_cast<size_t>(layer)];
    return bound_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(l.next)].name;
}

float Animator::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0;
    const auto& l = layers_[static_cast<size_t>(layer)];
    // With 0.05 s elapsed of a 0.2 s fade this gives 0.25.
    return l.fadeDuration > 0 ? std::clamp(l.fade / l.fadeDuration, 0.0f, 1.0f) : 1.0f;
}

float Animator::StateLength(int layer, int state) const {
    const auto& s = bound_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    return s.clip ? s.clip->Length() : 0.0f;
}

float Animator::NormalizedTime(int layer) const {
    const_cast<Animator*>(this)->Bind();
    if (layer < 0 || layer >= LayerCount()) return 0;
    const auto& l = layers_[static_cast<size_t>(layer)];
    const float length = StateLength(layer, l.state);
    // A state without a clip has length 0 and counts as fully played, the same convention Step
    // uses for exit times.
    return length > 0 ? l.time / length : 1.0f;
}

bool Animator::Play(std::string_view state, int layer) {
    if (!Bind() || layer < 0 || layer >= LayerCount()) return false;
    const int target = bound_->Layers()[static_cast<size_t>(layer)].FindState(state);
    if (target < 0) {
        WarnOnce("s:" + std::string(state),
                 "layer " + std::to_string(layer) + " has no state '" + std::string(state) + "'");
        return false;
    }
    auto& l = layers_[static_cast<size_t>(layer)];
    // Saved before the layer is overwritten, because the exit notifications below still need both
    // states.
    const int old = l.state, pending = l.next;
    // Clears any running cross-fade and restarts the clock, keeping only the layer weight. Playing
    // the current state therefore restarts it and reports an exit and an enter.
    l = {target, 0, -1, 0, 0, 0, l.weight};
    // A pending target was already reported as entered when its transition started, so it needs
    // its own exit to keep the pairs balanced.
    if (pending >= 0) Notify(layer, pending, false);
    Notify(layer, old, false);
    Notify(layer, target, true);
    return true;
}

// ---- hooks ----

void Animator::AddStateHook(AnimatorStateHook& hook) {
    if (std::find(hooks_.begin(), hooks_.end(), &hook) == hooks_.end()) hooks_.emplace_back(&hook);
}

void Animator::RemoveStateHook(AnimatorStateHook& hook) {
    std::erase_if(hooks_, [&](const Ref<AnimatorStateHook>& h) { return !h || h.Get() == &hook; });
}

// Calls the enabled hooks watching this layer and state. States are matched by name hash, and the
// hook's name is read on each call, so a later SetState takes effect without registering again.
void Animator::Notify(int layer, int state, bool enter) {
    if (hooks_.empty()) return;
    const int hash = bound_->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)].hash;
    const auto hooks = hooks_;  // a hook may remove itself
    for (const auto& ref : hooks) {
        AnimatorStateHook* h = ref.Get();
        if (!h || !h->IsActiveAndEnabled() || h->Layer() != layer || NameHash(h->State()) != hash) continue;
        if (enter)
            h->OnStateEnter(*this);
        else
            h->OnStateExit(*this);
    }
}

// ---- state machine ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEquals: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::StartTransition(int layer, const AnimatorTransition& t) {
    // Triggers are consumed as the transition starts. Since values_ is shared by all layers and
    // layers step in order, a trigger used by layer 0 is already cleared when layer 1 tests it.
    for (const AnimatorCondition& c : t.conditions)
        if (bound_->Parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(c.parameter)] = 0;
    auto& l = layers_[static_cast<size_t>(layer)];
    l.next = t.to;
    l.nextTime = 0;
    l.fade = 0;
    l.fadeDuration = t.duration;
    Notify(layer, t.to, true);
    // A transition without duration completes within the same step, so hooks see the new state's
    // enter before the old state's exit.
    if (l.fadeDuration <= 0) FinishTransition(layer);
}

void Animator::FinishTransition(int layer) {
    auto& l = layers_[static_cast<size_t>(layer)];
    const int old = l.state;
    l.state = l.next;
    // The target has been playing since the fade began; taking over its clock avoids a jump back
    // to its first frame.
    l.time = l.nextTime;
    l.next = -1;
    l.fade = 0;
    l.fadeDuration = 0;
    // Sent last, so a hook that queries the animator sees the new state as current and no
    // transition running.
    Notify(layer, old, false);
}

namespace {
// Keeps looping states inside their clip and holds one-shot states on their last frame.
float Advance(float time, float delta, float length, bool loop) {
    // Also keeps fmod from dividing by zero for states without a clip. With length 1, time 0.9 and
    // delta 0.3, a looping state goes to 0.2 and a one-shot state stops at 1.
    if (length <= 0) return 0;
    const float t = time + delta;
    if (!loop) return std::min(t, length);
    return t >= length ? std::fmod(t, length) : t;
}
}  // namespace

void Animator::Step(int layer, float seconds) {
    const AnimatorLayerDef& def = bound_->Layers()[static_cast<size_t>(layer)];
    auto& l = layers_[static_cast<size_t>(layer)];
    const auto& state = def.states[static_cast<size_t>(l.state)];
    const float length = StateLength(layer, l.state);
    const float before = l.time;
    l.time = Advance(l.time, seconds * state.speed, length, state.loop);
    // Time that moved backwards in a looping state means it passed the end. With length 1, going
    // from 0.95 by 0.1 lands on 0.05, which is below an exit time of 0.9, yet the transition may
    // still fire.
    const bool wrapped = state.loop && l.time < before;
    // During a cross-fade both states keep playing, each at its own speed, while the fade itself
    // runs on the animator's time only.
    if (l.next >= 0) {
        const auto& next = def.states[static_cast<size_t>(l.next)];
        l.nextTime = Advance(l.nextTime, seconds * next.speed, StateLength(layer, l.next), next.loop);
        l.fade += seconds;
        if (l.fade >= l.fadeDuration - 1e-5f) FinishTransition(layer);  // sums of frame times fall short
        return;                                                         // a running cross-fade is not interrupted
    }
    // Without a clip the state counts as finished, so an exit time of up to 1 does not hold it
    // back.
    const float normalized = length > 0 ? l.time / length : 1.0f;
    // Definition order is priority: the first transition that passes every test starts, and the
    // rest wait for a later frame.
    for (const AnimatorTransition& t : def.transitions) {
        if (!t.from.empty() && std::find(t.from.begin(), t.from.end(), l.state) == t.from.end()) continue;
        if (t.to == l.state && !t.canTransitionToSelf) continue;
        // A looping state reaches its exit time once per loop, also when a frame jumps past it.
        if (t.exitTime >= 0 && !(normalized >= t.exitTime || wrapped)) continue;
        if (!ConditionsHold(t)) continue;
        StartTransition(layer, t);
        break;
    }
}

void Animator::SampleState(const AnimatorLayerDef& def, int state, float time, std::vector<BonePose>& pose) const {
    // Without a clip the pose keeps what the caller seeded it with, which PoseLayer relies on for
    // empty states.
    if (const auto& clip = def.states[static_cast<size_t>(state)].clip) clip->Sample(time, pose);
}

// Blends one layer onto pose_, which already holds the result of the layers below, so layers must
// be posed in ascending order. Layer 0 is the base: full weight and never additive.
void Animator::PoseLayer(int layer) {
    const AnimatorLayerDef& def = bound_->Layers()[static_cast<size_t>(layer)];
    const auto& l = layers_[static_cast<size_t>(layer)];
    const float weight = layer == 0 ? 1.0f : l.weight;
    if (weight <= 0) return;
    const auto& rest = bound_->GetSkeleton()->RestPose();
    const bool additive = def.blending == LayerBlending::Additive && layer > 0;
    // The seed is what "no change" means for the layer: the lower layers' result when overriding,
    // the rest pose when additive, where only the difference from rest is applied.
    layerPose_ = additive ? rest : pose_;
    SampleState(def, l.state, l.time, layerPose_);
    if (l.next >= 0) {
        nextPose_ = additive ? rest : pose_;
        SampleState(def, l.next, l.nextTime, nextPose_);
        // The two states are mixed first and the layer weight is applied afterwards, so a fade
        // inside a half-weight layer stays at half weight throughout.
        const float t = l.fadeDuration > 0 ? std::clamp(l.fade / l.fadeDuration, 0.0f, 1.0f) : 1.0f;
        for (size_t i = 0; i < layerPose_.size(); ++i) layerPose_[i] = BonePose::Blend(layerPose_[i], nextPose_[i], t);
    }
    for (size_t i = 0; i < pose_.size(); ++i) {
        if (!def.mask[i]) continue;
        BonePose& p = pose_[i];
        const BonePose& lp = layerPose_[i];
        if (!additive) {
            p = weight >= 1 ? lp : BonePose::Blend(p, lp, weight);
            continue;
        }
        const BonePose& r = rest[i];
        // Adds the weighted offset from rest: rest 1.0, layer 1.4 and weight 0.5 move the bone by
        // 0.2.
        p.position += (lp.position - r.position) * weight;
        // The rotation away from rest is scaled by slerping from identity, then applied in the
        // bone's local frame. Normalizing removes the rounding error of the product.
        p.rotation = (p.rotation *
                      Quaternion::Slerp(Quaternion::Identity(), Quaternion::Inverse(r.rotation) * lp.rotation, weight))
                         .Normalized();
        for (int k = 0; k < 3; ++k)
            if (r.scale[k] != 0) p.scale[k] *= 1 + (lp.scale[k] / r.scale[k] - 1) * weight;
    }
}

void Animator::Evaluate(float seconds) {
    if (!Bind()) {
        WarnOnce("controller", "no controller; nothing is animated");
        return;
    }
    const Skeleton& skeleton = *bound_->GetSkeleton();
    // First evaluation since binding: bones are matched to nodes by name once and the pointers
    // reused every frame. A bone without a node stays null and is skipped when the pose is
    // written.
    if (!posed_) {
        posed_ = true;
        bones_.resize(static_cast<size_t>(skeleton.BoneCount()));
        for (int i = 0; i < skeleton.BoneCount(); ++i) {
            const std::string& name = skeleton.BoneAt(i).name;
            bones_[static_cast<size_t>(i)] = Node().FindDeep(name);
            if (!bones_[static_cast<size_t>(i)])
                WarnOnce("b:" + name, "no node named '" + name + "' below it; that bone is not animated");
        }
        // Starting states are not reached by a transition, so their enter is reported here.
        for (int layer = 0; layer < LayerCount(); ++layer)
            Notify(layer, layers_[static_cast<size_t>(layer)].state, true);
    }
    // All layers step before any is posed, so the pose reflects this frame's transitions in every
    // layer.
    for (int layer = 0; layer < LayerCount(); ++layer) Step(layer, seconds * speed_);
    // Starting from rest each frame keeps additive offsets from piling up.
    pose_ = skeleton.RestPose();
    for (int layer = 0; layer < LayerCount(); ++layer) PoseLayer(layer);
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (SceneNode* n = bones_[i]) {
            n->SetLocalPosition(pose_[i].position);
            n->SetLocalRotation(pose_[i].rotation);
            n->SetLocalScale(pose_[i].scale);
        }
    }
    // Raised after the nodes are written, so handlers read this frame's pose.
    Moved.Invoke(*this);
}

}  // namespace Engine
