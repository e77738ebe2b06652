// Content kinds of the animation module (see docs/content.md, "Animation"):
//   {"kind": "Skeleton", "name": ..., "Bones": [{"Name", "Parent", "Position", "Rotation", "Scale"}]}
//   {"kind": "AnimationClip", "name": ..., "Skeleton", "Length", "Loop",
//    "Tracks": [{"Bone", "Interpolation": "Linear" | "Step", "Position"|"Rotation"|"Scale": [[time, value], ...]}]}
//   {"kind": "AnimatorController", "name": ..., "Skeleton", "Parameters": [{"Name", "Type", "Default"}],
//    "Layers": [{"Name", "Weight", "Blending", "Mask", "DefaultState", "States": [{"Name", "Clip", "Speed", "Loop"}],
//                "Transitions": [{"From", "To", "Duration", "ExitTime", "CanTransitionToSelf",
//                                 "Conditions": [{"Parameter", "Mode", "Threshold"}]}]}]}
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/NameHash.h"
#include "engine/animation/Skeleton.h"
#include "engine/content/AssetRegistry.h"
#include "engine/core/RefCodecs.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Reports errors with the path of the value inside the asset ("Tracks[2].Bone").
class Reader {
public:
    explicit Reader(FieldResolver& r) : r_(r) {}
    // Returns false so that a bool reader can report and leave in one statement; loaders that
    // return a pointer append ", nullptr" to the call.
    bool Fail(const std::string& path, const std::string& message) {
        r_.Error(path + ": " + message);
        return false;
    }
    // An optional key read through its field codec; false when present and bad.
    template <class T>
    bool Optional(const Json& object, const char* key, const std::string& path, T& out) {
        // An absent key leaves `out` untouched, so whatever the caller put there beforehand acts
        // as the default. A key that is present, even with a null value, goes to the codec.
        auto it = object.find(key);
        if (it == object.end()) return true;
        // Object paths already end in a dot, so "Tracks[2]." and "Bone" join to "Tracks[2].Bone".
        Scoped scoped(*this, path + key);
        return FieldCodec<T>::Read(*it, out, scoped);
    }
    // For values without a key of their own, such as the second element of a [time, value] pair.
    // The path is used as given, with nothing appended.
    template <class T>
    bool Value(const Json& value, const std::string& path, T& out) {
        Scoped scoped(*this, path);
        return FieldCodec<T>::Read(value, out, scoped);
    }
    template <class T>
    bool Required(const Json& object, const char* key, const std::string& path, T& out) {
        // Only the presence test is added here; reading and error paths are shared with Optional.
        if (!object.contains(key)) return Fail(path + key, "missing");
        return Optional(object, key, path, out);
    }
    // Null stands for two cases, an absent key and a value of the wrong type, and the second has
    // been reported. A caller that passes required = false must ask contains() to tell them apart.
    // The result points into `object`, so it must not outlive the JSON document.
    const Json* Array(const Json& object, const char* key, const std::string& path, bool required) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(path + key, "missing");
            return nullptr;
        }
        if (!it->is_array()) {
            Fail(path + key, "expected an array");
            return nullptr;
        }
        return &*it;
    }
    FieldResolver& Resolver() { return r_; }

private:
    // Prefixes codec errors with the path.
    class Scoped : public FieldResolver {
    public:
        Scoped(Reader& reader, std::string path) : reader_(reader), path_(std::move(path)) {}
        // Lookups and deferred work pass straight through to the outer resolver; error reporting
        // is the part that changes.
        SceneObject* ObjectById(long id) override { return reader_.r_.ObjectById(id); }
        const Template* TemplateByName(std::string_view name) override { return reader_.r_.TemplateByName(name); }
        std::shared_ptr<const Asset> AssetByName(std::string_view name, std::type_index type) override {
            return reader_.r_.AssetByName(name, type);
        }
        void Defer(std::function<void()> fixup) override { reader_.r_.Defer(std::move(fixup)); }
        // Goes through Reader::Fail, which puts the path in front of the codec's text before the
        // outer resolver sees it.
        void Error(std::string_view message) override { reader_.Fail(path_, std::string(message)); }

    private:
        Reader& reader_;
        std::string path_;
    };
    FieldResolver& r_;
};

// Builds the prefix for the members of an array element: At("", "Bones", 3) gives "Bones[3].",
// ready for a key to be appended. Nested calls pass the outer prefix, as in
// "Layers[0].States[1].".
std::string At(const std::string& path, const char* key, size_t index) {
    return path + key + "[" + std::to_string(index) + "].";
}

// Reads the bones in file order, turning parent names into indices as it goes, then hands the
// finished list to Skeleton::Create, which can still refuse it.
std::shared_ptr<Asset> LoadSkeleton(const Json& def, FieldResolver& resolver) {
    Reader in(resolver);
    const Json* bones = in.Array(def, "Bones", "", true);
    if (!bones) return nullptr;
    std::vector<Skeleton::Bone> list;
    for (size_t i = 0; i < bones->size(); ++i) {
        const Json& b = (*bones)[i];
        const std::string path = At("", "Bones", i);
        if (!b.is_object()) return in.Fail(path, "expected an object"), nullptr;
        Skeleton::Bone bone;
        std::string parent;
        if (!in.Required(b, "Name", path, bone.name) || !in.Optional(b, "Parent", path, parent) ||
            !in.Optional(b, "Position", path, bone.rest.position) ||
            !in.Optional(b, "Rotation", path, bone.rest.rotation) || !in.Optional(b, "Scale", path, bone.rest.scale))
            return nullptr;
        if (!parent.empty()) {
            // The search covers bones already in the list, so a parent must stand before its
            // children in the file. A bone that names itself fails too, because it is not pushed
            // until later.
            for (size_t j = 0; j < list.size(); ++j)
                if (list[j].name == parent) bone.parent = static_cast<int>(j);
            if (bone.parent < 0) return in.Fail(path + "Parent", "no earlier bone named '" + parent + "'"), nullptr;
        }
        list.push_back(std::move(bone));
    }
    std::string error;
    auto skeleton = Skeleton::Create(std::move(list), error);
    // A refusal concerns the list as a whole, so it is reported at "Bones" and not at a single
    // element.
    if (!skeleton) return in.Fail("Bones", error), nullptr;
    return std::make_shared<Skeleton>(std::move(*skeleton));
}

// Reads one channel of a track into `out`, which must start empty because the ascending-time test
// compares with its last entry. `length` has to be validated by the caller beforehand.
template <class T>
bool ReadKeys(Reader& in, const Json& track, const char* key, const std::string& path, float length,
              std::vector<BoneKey<T>>& out) {
    const Json* keys = in.Array(track, key, path, false);
    // An absent channel is fine and leaves `out` empty; one that is present but not an array was
    // reported by Array and fails.
    if (!keys) return !track.contains(key);
    for (size_t k = 0; k < keys->size(); ++k) {
        const Json& entry = (*keys)[k];
        const std::string at = path + key + "[" + std::to_string(k) + "]";
        // The types are tested before get<float>() because that call throws on a value that is not
        // a number.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number())
            return in.Fail(at, "expected [time, value]");
        BoneKey<T> frame;
        frame.time = entry[0].get<float>();
        // The isfinite test is needed since NaN would slip through both comparisons. The small
        // slack accepts an end key that rounding pushed just past the length: with Length 1.5, a
        // key at 1.50005 passes and one at 1.51 does not.
        if (!std::isfinite(frame.time) || frame.time < 0 || frame.time > length + 1e-4f)
            return in.Fail(at, "time must lie within [0, Length]");
        // Sampling does a binary search over the keys and divides by the gap between neighbours,
        // so equal times are refused as well as falling ones.
        if (!out.empty() && frame.time <= out.back().time) return in.Fail(at, "times must ascend");
        if (!in.Value(entry[1], at, frame.value)) return false;
        out.push_back(frame);
    }
    // An empty array is an error, unlike a missing key: leaving a channel out is how a track says
    // it does not animate it.
    if (out.empty()) return in.Fail(path + key, "needs at least one key");
    return true;
}

// The skeleton and length come first because the tracks depend on them: bone names become indices
// in that skeleton, and key times are checked against the length.
std::shared_ptr<Asset> LoadClip(const Json& def, FieldResolver& resolver) {
    Reader in(resolver);
    std::shared_ptr<const Skeleton> skeleton;
    float length = 1;
    bool loop = true;
    if (!in.Required(def, "Skeleton", "", skeleton) || !in.Required(def, "Length", "", length) ||
        !in.Optional(def, "Loop", "", loop))
        return nullptr;
    if (!std::isfinite(length) || length <= 0) return in.Fail("Length", "must be above 0"), nullptr;
    const Json* tracks = in.Array(def, "Tracks", "", true);
    if (!tracks) return nullptr;
    std::vector<BoneTrack> list;
    for (size_t i = 0; i < tracks->size(); ++i) {
        const Json& t = (*tracks)[i];
        const std::string path = At("", "Tracks", i);
        if (!t.is_object()) return in.Fail(path, "expected an object"), nullptr;
        std::string bone, interpolation = "Linear";
        if (!in.Required(t, "Bone", path, bone) || !in.Optional(t, "Interpolation", path, interpolation))
            return nullptr;
        BoneTrack track;
        track.bone = skeleton->FindBone(bone);
        if (track.bone < 0)
            return in.Fail(path + "Bone", "the skeleton '" + skeleton->AssetName() + "' has no bone '" + bone + "'"),
                   nullptr;
        // Both tracks would write the same pose entry when sampled, and the later one would
        // silently win.
        for (const BoneTrack& other : list)
            if (other.bone == track.bone) return in.Fail(path + "Bone", "bone '" + bone + "' has two tracks"), nullptr;
        if (interpolation == "Step")
            track.interpolation = KeyInterpolation::Step;
        else if (interpolation != "Linear")
            return in.Fail(path + "Interpolation", "expected \"Linear\" or \"Step\""), nullptr;
        // The three channels share the track's interpolation. A track with none of them is
        // accepted and changes nothing when sampled.
        if (!ReadKeys(in, t, "Position", path, length, track.positions) ||
            !ReadKeys(in, t, "Rotation", path, length, track.rotations) ||
            !ReadKeys(in, t, "Scale", path, length, track.scales))
            return nullptr;
        list.push_back(std::move(track));
    }
    return std::make_shared<AnimationClip>(skeleton, length, loop, std::move(list));
}

// The comma expression assigns and then yields true. Unknown text returns false and leaves `out`
// as it was; matching is case-sensitive.
bool ParseType(const std::string& text, AnimatorParameterType& out) {
    if (text == "Float") return out = AnimatorParameterType::Float, true;
    if (text == "Int") return out = AnimatorParameterType::Int, true;
    if (text == "Bool") return out = AnimatorParameterType::Bool, true;
    if (text == "Trigger") return out = AnimatorParameterType::Trigger, true;
    return false;
}

// Same contract as ParseType: `out` is written on a match and left alone otherwise.
bool ParseMode(const std::string& text, ConditionMode& out) {
    static const std::pair<const char*, ConditionMode> modes[] = {
        {"If", ConditionMode::If},     {"IfNot", ConditionMode::IfNot},   {"Greater", ConditionMode::Greater},
        {"Less", ConditionMode::Less}, {"Equals", ConditionMode::Equals}, {"NotEquals", ConditionMode::NotEquals}};
    for (const auto& [name, mode] : modes)
        if (text == name) return out = mode, true;
    return false;
}

bool ReadParameters(Reader& in, const Json& def, std::vector<AnimatorParameterDef>& out) {
    const Json* list = in.Array(def, "Parameters", "", false);
    // Leaving the key out means a controller without parameters; a value that is not an array has
    // been reported and fails.
    if (!list) return !def.contains("Parameters");
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& p = (*list)[i];
        const std::string path = At("", "Parameters", i);
        if (!p.is_object()) return in.Fail(path, "expected an object");
        AnimatorParameterDef param;
        std::string type;
        if (!in.Required(p, "Name", path, param.name) || !in.Required(p, "Type", path, type)) return false;
        if (!ParseType(type, param.type)) return in.Fail(path + "Type", "expected Float, Int, Bool or Trigger");
        if (auto d = p.find("Default"); d != p.end()) {
            // Defaults are kept as a float whatever the type, so true becomes 1 and false 0. Bool
            // and Trigger take JSON booleans, not the numbers 0 and 1.
            if (d->is_boolean() && param.type != AnimatorParameterType::Float &&
                param.type != AnimatorParameterType::Int)
                param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
            else if (param.type == AnimatorParameterType::Int && d->is_number_integer())
                param.defaultValue = static_cast<float>(d->get<int>());
            else if (param.type == AnimatorParameterType::Float && d->is_number())
                param.defaultValue = d->get<float>();
            else
                return in.Fail(path + "Default", "does not fit the type " + type);
        }
        param.id = NameHash(param.name);
        // The name is compared before the id, so a repeated name gets its own message. Two
        // different names with the same hash are refused because a lookup by id could not tell
        // them apart.
        for (const auto& other : out)
            if (other.name == param.name)
                return in.Fail(path + "Name", "parameter '" + param.name + "' is named twice");
            else if (other.id == param.id)
                return in.Fail(path + "Name", "'" + param.name + "' and '" + other.name + "' share an id");
        out.push_back(std::move(param));
    }
    return true;
}

// Fills out.states, which must be complete before ReadState can resolve names for the default
// state or the transitions.
bool ReadStates(Reader& in, const Json& layer, const std::string& path, const Skeleton& skeleton,
                AnimatorLayerDef& out) {
    const Json* states = in.Array(layer, "States", path, true);
    if (!states) return false;
    if (states->empty()) return in.Fail(path + "States", "needs at least one state");
    for (size_t i = 0; i < states->size(); ++i) {
        const Json& s = (*states)[i];
        const std::string at = At(path, "States", i);
        if (!s.is_object()) return in.Fail(at, "expected an object");
        AnimatorStateDef state;
        if (!in.Required(s, "Name", at, state.name) || !in.Optional(s, "Clip", at, state.clip) ||
            !in.Optional(s, "Speed", at, state.speed))
            return false;
        // FindState sees the states added so far, so the second of two equal names is the one
        // reported.
        if (out.FindState(state.name) >= 0) return in.Fail(at + "Name", "state '" + state.name + "' is named twice");
        // Compared by pointer, not by name or bone count: a clip's tracks hold bone indices that
        // have meaning in its own skeleton object.
        if (state.clip && state.clip->GetSkeleton().get() != &skeleton)
            return in.Fail(at + "Clip", "clip '" + state.clip->AssetName() + "' animates another skeleton");
        if (!std::isfinite(state.speed) || state.speed < 0) return in.Fail(at + "Speed", "must be 0 or more");
        // The clip has to be read before this point, since its own loop setting is the default
        // that the state's "Loop" key may override. A state without a clip starts from true.
        state.loop = state.clip ? state.clip->Loop() : true;
        if (!in.Optional(s, "Loop", at, state.loop)) return false;
        state.hash = NameHash(state.name);
        out.states.push_back(std::move(state));
    }
    return true;
}

// Turns a state name into its index in the layer. On an unknown name `out` is left negative and
// the call fails, so callers must stop there.
bool ReadState(Reader& in, const AnimatorLayerDef& layer, const Json& name, const std::string& path, int& out) {
    if (!name.is_string()) return in.Fail(path, "expected a state name");
    out = layer.FindState(name.get<std::string>());
    if (out < 0) return in.Fail(path, "layer '" + layer.name + "' has no state '" + name.get<std::string>() + "'");
    return true;
}

// Runs after ReadStates, because both ends of a transition are stored as indices into out.states,
// and after the parameters, which conditions refer to by index.
bool ReadTransitions(Reader& in, const Json& layer, const std::string& path,
                     const std::vector<AnimatorParameterDef>& parameters, AnimatorLayerDef& out) {
    const Json* list = in.Array(layer, "Transitions", path, false);
    if (!list) return !layer.contains("Transitions");
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& t = (*list)[i];
        const std::string at = At(path, "Transitions", i);
        if (!t.is_object()) return in.Fail(at, "expected an object");
        AnimatorTransition tr;
        // "Any", or no key at all, leaves tr.from empty, and so does an empty array. With states
        // Idle, Walk and Run in that order, ["Idle", "Run"] gives 0 and 2. A state that is itself
        // called "Any" can be named inside an array but not as a plain string.
        const Json from = t.value("From", Json("Any"));
        if (from.is_array()) {
            for (size_t k = 0; k < from.size(); ++k) {
                int state = 0;
                if (!ReadState(in, out, from[k], at + "From[" + std::to_string(k) + "]", state)) return false;
                tr.from.push_back(state);
            }
        } else if (from != "Any") {
            int state = 0;
            if (!ReadState(in, out, from, at + "From", state)) return false;
            tr.from.push_back(state);
        }
        // Checked by hand because the value goes to ReadState and not through a codec. There is no
        // default target, and "Any" has no special meaning here.
        if (!t.contains("To")) return in.Fail(at + "To", "missing");
        if (!ReadState(in, out, t["To"], at + "To", tr.to)) return false;
        if (!in.Optional(t, "Duration", at, tr.duration) || !in.Optional(t, "ExitTime", at, tr.exitTime) ||
            !in.Optional(t, "CanTransitionToSelf", at, tr.canTransitionToSelf))
            return false;
        if (!std::isfinite(tr.duration) || tr.duration < 0) return in.Fail(at + "Duration", "must be 0 or more");
        // Unlike the duration, a negative exit time is let through; infinities and NaN are not.
        if (!std::isfinite(tr.exitTime)) return in.Fail(at + "ExitTime", "must be a number");
        if (const Json* conditions = in.Array(t, "Conditions", at, false)) {
            for (size_t k = 0; k < conditions->size(); ++k) {
                const Json& c = (*conditions)[k];
                const std::string cat = At(at, "Conditions", k);
                if (!c.is_object()) return in.Fail(cat, "expected an object");
                std::string name, mode;
                AnimatorCondition cond;
                if (!in.Required(c, "Parameter", cat, name) || !in.Required(c, "Mode", cat, mode) ||
                    !in.Optional(c, "Threshold", cat, cond.threshold))
                    return false;
                cond.parameter = -1;
                // The index refers to the controller's parameter list, so the order of that list
                // must not change once transitions have been read.
                for (size_t p = 0; p < parameters.size(); ++p)
                    if (parameters[p].name == name) cond.parameter = static_cast<int>(p);
                if (cond.parameter < 0) return in.Fail(cat + "Parameter", "no parameter '" + name + "'");
                if (!ParseMode(mode, cond.mode))
                    return in.Fail(cat + "Mode", "expected If, IfNot, Greater, Less, Equals or NotEquals");
                const auto type = parameters[static_cast<size_t>(cond.parameter)].type;
                const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                const bool test = cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot;
                // Bool and Trigger go with If and IfNot, Int and Float with the four comparisons.
                // A Float with If gives flag = false and test = true, which differ, so it is
                // refused.
                if (flag != test) return in.Fail(cat + "Mode", "'" + mode + "' does not test a parameter of this type");
                tr.conditions.push_back(cond);
            }
        } else if (t.contains("Conditions")) {
            // Present but not an array; Array has reported it, so there is no second message.
            return false;
        }
        out.transitions.push_back(std::move(tr));
    }
    return true;
}

// The order of reading follows the references: the skeleton serves masks and clips, the parameters
// serve conditions, and within a layer the states come before the default state and the
// transitions. One bad part drops the whole controller.
std::shared_ptr<Asset> LoadController(const Json& def, FieldResolver& resolver) {
    Reader in(resolver);
    std::shared_ptr<const Skeleton> skeleton;
    if (!in.Required(def, "Skeleton", "", skeleton)) return nullptr;
    std::vector<AnimatorParameterDef> parameters;
    if (!ReadParameters(in, def, parameters)) return nullptr;
    const Json* layers = in.Array(def, "Layers", "", true);
    if (!layers) return nullptr;
    if (layers->empty()) return in.Fail("Layers", "needs at least one layer"), nullptr;
    std::vector<AnimatorLayerDef> list;
    for (size_t i = 0; i < layers->size(); ++i) {
        const Json& l = (*layers)[i];
        const std::string path = At("", "Layers", i);
        if (!l.is_object()) return in.Fail(path, "expected an object"), nullptr;
        AnimatorLayerDef layer;
        std::string blending = "Override", defaultState;
        std::vector<std::string> mask;
        if (!in.Required(l, "Name", path, layer.name) || !in.Optional(l, "Weight", path, layer.weight) ||
            !in.Optional(l, "Blending", path, blending) || !in.Optional(l, "Mask", path, mask) ||
            !in.Optional(l, "DefaultState", path, defaultState))
            return nullptr;
        if (!std::isfinite(layer.weight) || layer.weight < 0 || layer.weight > 1)
            return in.Fail(path + "Weight", "must lie within [0, 1]"), nullptr;
        if (blending == "Additive")
            layer.blending = LayerBlending::Additive;
        else if (blending != "Override")
            return in.Fail(path + "Blending", "expected \"Override\" or \"Additive\""), nullptr;
        // One entry per skeleton bone. Without a mask they start at 1, so the layer covers the
        // whole skeleton; with one they start at 0 and the named bones switch parts on. An empty
        // array counts as no mask.
        layer.mask.assign(static_cast<size_t>(skeleton->BoneCount()), mask.empty() ? 1 : 0);
        for (size_t m = 0; m < mask.size(); ++m) {
            const int bone = skeleton->FindBone(mask[m]);
            if (bone < 0)
                return in.Fail(path + "Mask[" + std::to_string(m) + "]", "the skeleton has no bone '" + mask[m] + "'"),
                       nullptr;
            // Naming a bone brings in its subtree, so a mask can list just the top of a limb.
            // Entries are set and not toggled, which makes overlapping subtrees harmless.
            for (int b = 0; b < skeleton->BoneCount(); ++b)
                if (skeleton->IsInSubtree(b, bone)) layer.mask[static_cast<size_t>(b)] = 1;
        }
        if (!ReadStates(in, l, path, *skeleton, layer)) return nullptr;
        // With no name given, the layer keeps the index it was constructed with. The text is
        // wrapped in Json because ReadState takes a JSON value.
        if (!defaultState.empty() &&
            !ReadState(in, layer, Json(defaultState), path + "DefaultState", layer.defaultState))
            return nullptr;
        if (!ReadTransitions(in, l, path, parameters, layer)) return nullptr;
        list.push_back(std::move(layer));
    }
    return std::make_shared<AnimatorController>(skeleton, std::move(parameters), std::move(list));
}

// The loaders are registered as a side effect of initialising this constant. Nothing reads its
// value, hence the attribute.
[[maybe_unused]] const bool registered = [] {
    AssetRegistry::RegisterKind("Skeleton", LoadSkeleton);
    AssetRegistry::RegisterKind("AnimationClip", LoadClip);
    AssetRegistry::RegisterKind("AnimatorController", LoadController);
    return true;
}();

}  // namespace

}  // namespace Engine
