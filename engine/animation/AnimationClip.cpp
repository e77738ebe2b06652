/*
 * Evaluates keyframed bone tracks at a given time. Sample walks the tracks and overwrites the
 * channels that have keys, so the caller must fill the pose beforehand with values for the rest.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

namespace {

// Clamping is not needed, as SampleKeys passes a t from 0 to 1.
Vector3 Mix(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Quaternion Mix(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }

template <class T>
T SampleKeys(const std::vector<BoneKey<T>>& keys, float time, KeyInterpolation interpolation) {
    // Needs at least one key. These two exits also ensure that a key exists on both sides of
    // `time` below.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the one before it starts the segment.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey<T>& k) { return t < k.time; });
    const auto prev = next - 1;
    if (interpolation == KeyInterpolation::Step) return prev->value;
    const float span = next->time - prev->time;
    // Keys at 1 and 3 sampled at 1.5 give t = 0.25.
    const float t = span > 0 ? (time - prev->time) / span : 1.0f;
    return Mix(prev->value, next->value, t);
}

}  // namespace

AnimationClip::AnimationClip(std::shared_ptr<const Skeleton> skeleton, float length, bool loop,
                             std::vector<BoneTrack> tracks)
    : skeleton_(std::move(skeleton)), length_(length), loop_(loop), tracks_(std::move(tracks)) {}

void AnimationClip::Sample(float time, std::span<BonePose> pose) const {
    for (const BoneTrack& track : tracks_) {
        // A shorter pose is allowed; tracks beyond its end are skipped.
        if (track.bone < 0 || static_cast<size_t>(track.bone) >= pose.size()) continue;
        BonePose& p = pose[static_cast<size_t>(track.bone)];
        if (!track.positions.empty()) p.position = SampleKeys(track.positions, time, track.interpolation);
        if (!track.rotations.empty()) p.rotation = SampleKeys(track.rotations, time, track.interpolation);
        if (!track.scales.empty()) p.scale = SampleKeys(track.scales, time, track.interpolation);
    }
}

}  // namespace Engine
