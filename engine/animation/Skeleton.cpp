/*
 * Checks a bone list once, in Create, and answers lookups on it afterwards. The parent order
 * enforced there is what lets IsInSubtree climb the hierarchy without a guard against cycles.
 */
#include "engine/animation/Skeleton.h"

namespace Engine {

std::optional<Skeleton> Skeleton::Create(std::vector<Bone> bones, std::string& error) {
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name.empty()) {
            error = "bone " + std::to_string(i) + " has no name";
            return std::nullopt;
        }
        for (size_t j = 0; j < i; ++j)
            if (bones[j].name == bones[i].name) {
                error = "bone '" + bones[i].name + "' is named twice";
                return std::nullopt;
            }
        // Bone 2 may name parent 0 or 1, or a negative index as a root; 2 and above are refused.
        if (bones[i].parent >= static_cast<int>(i)) {
            error = "bone '" + bones[i].name + "' must come after its parent";
            return std::nullopt;
        }
    }
    Skeleton s;
    // The rest poses are copied out first because the next step moves the bones away.
    for (const Bone& b : bones) s.rest_.push_back(b.rest);
    s.bones_ = std::move(bones);
    return s;
}

int Skeleton::FindBone(std::string_view name) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Skeleton::IsInSubtree(int bone, int ancestor) const {
    // Each parent index is smaller than its child's, so the climb ends at a negative index.
    for (int b = bone; b >= 0; b = bones_[static_cast<size_t>(b)].parent)
        if (b == ancestor) return true;
    return false;
}

}  // namespace Engine
