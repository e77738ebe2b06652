#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/BonePose.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Asset.h"

namespace Engine {

enum class KeyInterpolation : uint8_t { Linear, Step };

template <class T>
struct BoneKey {
    float time = 0;
    T value{};
};

// The keys of one bone. Empty channels leave that part of the pose alone.
struct BoneTrack {
    int bone = 0;  // index in the clip's skeleton
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<BoneKey<Vector3>> positions;
    std::vector<BoneKey<Quaternion>> rotations;
    std::vector<BoneKey<Vector3>> scales;
};

// Keyframed local poses of a skeleton's bones over `Length` seconds. Keys are in ascending
// time within [0, Length]; before the first key the first holds, after the last the last.
class AnimationClip : public Asset {
public:
    AnimationClip(std::shared_ptr<const Skeleton> skeleton, float length, bool loop, std::vector<BoneTrack> tracks);

    const std::shared_ptr<const Skeleton>& GetSkeleton() const { return skeleton_; }
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<BoneTrack>& Tracks() const { return tracks_; }

    // Writes the animated channels at `time` (seconds into the clip, not wrapped) into `pose`,
    // one entry per skeleton bone.
    void Sample(float time, std::span<BonePose> pose) const;

private:
    std::shared_ptr<const Skeleton> skeleton_;
    float length_;
    bool loop_;
    std::vector<BoneTrack> tracks_;
};

}  // namespace Engine
