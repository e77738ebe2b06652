#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/BonePose.h"
#include "engine/core/Asset.h"

namespace Engine {

// Named bones in parent-before-child order with their rest poses. An animator binds each
// bone to the scene node of the same name below its object.
class Skeleton : public Asset {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone, -1 for a root
        BonePose rest;
    };

    // None (with the reason in `error`) when names repeat or a parent is unknown or later.
    static std::optional<Skeleton> Create(std::vector<Bone> bones, std::string& error);

    int BoneCount() const { return static_cast<int>(bones_.size()); }
    const Bone& BoneAt(int index) const { return bones_[static_cast<size_t>(index)]; }
    // -1 when there is no such bone.
    int FindBone(std::string_view name) const;
    const std::vector<BonePose>& RestPose() const { return rest_; }
    // Whether `bone` is `ancestor` or lies below it.
    bool IsInSubtree(int bone, int ancestor) const;

private:
    std::vector<Bone> bones_;
    std::vector<BonePose> rest_;
};

}  // namespace Engine
