/*
 * Builds ready-made tweens and hands them to the current world's TweenSystem. Each value tween
 * pairs a begin function, which stores the start value, with an apply function that computes from
 * it, so steps do not pile up rounding errors. Node tweens also get the node as target and a link
 * to its owner. A new tween first advances in the next frame, so callers can still set ease, delay
 * or loops on the returned pointer.
 */
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

namespace {

TweenPtr Start(TweenPtr tween) {
    World::Current().System<TweenSystem>().Add(tween);
    return tween;
}

// start + (to - start) x (loop + eased): incremental loops add the whole change once per loop.
template <class T>
TweenPtr Value(std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    // Shared by both functions: the first writes the start value when the delay is over, the
    // second reads it at each step.
    auto start = std::make_shared<T>();
    // From 2 to 5 in incremental loops, loop 1 at eased 0.5 gives 2 + 3 * 1.5 = 6.5.
    auto tween = std::make_shared<Tween>(
        duration, [get, start] { *start = get(); },
        [set, start, to](float e, int loop) { set(*start + (to - *start) * (static_cast<float>(loop) + e)); });
    return Start(tween);
}

// The node's address is the key for Tweens::Kill and IsTweening. The functions hold a plain
// pointer to the node, so the link matters: GotoTime checks it before running them and stops once
// the owner is destroyed.
TweenPtr OnNode(SceneNode& node, TweenPtr tween) {
    tween->SetTarget(&node).LinkTo(node.Owner());
    return tween;
}

}  // namespace

// This and the next three set no target and no link. Whatever get and set refer to must outlive
// the tween, unless the caller adds LinkTo.
TweenPtr Tweens::FloatTo(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    return Value<float>(std::move(get), std::move(set), to, duration);
}

TweenPtr Tweens::Vector2To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration) {
    return Value<Vector2>(std::move(get), std::move(set), to, duration);
}

TweenPtr Tweens::Vector3To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration) {
    return Value<Vector3>(std::move(get), std::move(set), to, duration);
}

TweenPtr Tweens::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
    return Value<Color>(std::move(get), std::move(set), to, duration);
}

TweenPtr Tweens::Move(SceneNode& node, Vector3 to, float duration) {
    SceneNode* n = &node;
    return OnNode(node, Vector3To([n] { return n->Position(); }, [n](Vector3 v) { n->SetPosition(v); }, to, duration));
}

TweenPtr Tweens::MoveLocal(SceneNode& node, Vector3 to, float duration) {
    SceneNode* n = &node;
    return OnNode(
        node, Vector3To([n] { return n->LocalPosition(); }, [n](Vector3 v) { n->SetLocalPosition(v); }, to, duration));
}

TweenPtr Tweens::MoveLocalY(SceneNode& node, float to, float duration) {
    SceneNode* n = &node;
    return OnNode(node, FloatTo([n] { return n->LocalPosition().y; },
                                [n](float y) {
                                    // Reads the whole position afresh at each step and replaces
                                    // only y, so other code can move x and z at the same time.
                                    Vector3 p = n->LocalPosition();
                                    p.y = y;
                                    n->SetLocalPosition(p);
                                },
                                to, duration));
}

TweenPtr Tweens::Scale(SceneNode& node, Vector3 to, float duration) {
    SceneNode* n = &node;
    return OnNode(node,
                  Vector3To([n] { return n->LocalScale(); }, [n](Vector3 v) { n->SetLocalScale(v); }, to, duration));
}

TweenPtr Tweens::Scale(SceneNode& node, float uniform, float duration) {
    return Scale(node, Vector3(uniform, uniform, uniform), duration);
}

// The unclamped slerp lets back and elastic curves turn past the goal. The loop number is not
// used, so incremental loops simply repeat the turn from start to goal.
TweenPtr Tweens::Rotate(SceneNode& node, Quaternion to, float duration) {
    SceneNode* n = &node;
    auto start = std::make_shared<Quaternion>();
    auto tween = std::make_shared<Tween>(
        duration, [n, start] { *start = n->Rotation(); },
        [n, start, to](float e, int) { n->SetRotation(Quaternion::SlerpUnclamped(*start, to, e)); });
    return OnNode(node, Start(tween));
}

TweenPtr Tweens::RotateLocal(SceneNode& node, Quaternion to, float duration) {
    SceneNode* n = &node;
    auto start = std::make_shared<Quaternion>();
    auto tween = std::make_shared<Tween>(
        duration, [n, start] { *start = n->LocalRotation(); },
        [n, start, to](float e, int) { n->SetLocalRotation(Quaternion::SlerpUnclamped(*start, to, e)); });
    return OnNode(node, Start(tween));
}

// Scales the angles instead of blending two rotations, so turns beyond a full circle are played
// out: 720 degrees at eased 0.25 is 180. Incremental loops keep turning: 90 degrees in loop 2 at
// eased 0.5 is 225.
TweenPtr Tweens::RotateBy(SceneNode& node, Vector3 eulerDegrees, float duration) {
    SceneNode* n = &node;
    auto start = std::make_shared<Quaternion>();
    auto tween = std::make_shared<Tween>(
        duration, [n, start] { *start = n->LocalRotation(); },
        [n, start, eulerDegrees](float e, int loop) {
            const float turns = static_cast<float>(loop) + e;
            n->SetLocalRotation(*start * Quaternion::Euler(eulerDegrees * turns));
        });
    return OnNode(node, Start(tween));
}

// The swings are drawn once, here, so each loop replays the same shake. Offsets are applied to the
// stored start rotation, and as the last offset is zero the node ends where it began.
TweenPtr Tweens::ShakeRotation(SceneNode& node, float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut, ShakeRandomness mode) {
    SceneNode* n = &node;
    auto shake = std::make_shared<RotationShake>(duration, strength, vibrato, randomness, fadeOut, mode);
    auto start = std::make_shared<Quaternion>();
    auto tween = std::make_shared<Tween>(
        duration, [n, start] { *start = n->LocalRotation(); },
        [n, start, shake](float e, int) { n->SetLocalRotation(*start * Quaternion::Euler(shake->OffsetAt(e))); });
    // Keeps the swings evenly spaced; the default ease would crowd them towards the beginning.
    tween->SetEase(Ease::Linear);
    return OnNode(node, Start(tween));
}

TweenPtr Tweens::ShakeRotation(SceneNode& node, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut, ShakeRandomness mode) {
    return ShakeRotation(node, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut, mode);
}

// There is no begin function: the node's own position is not read, and it jumps to the path when
// the tween starts. Make the current position the first waypoint for a smooth start. An empty list
// puts the node at zero.
TweenPtr Tweens::Path(SceneNode& node, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    SceneNode* n = &node;
    auto path = std::make_shared<TweenPath>(std::move(waypoints), type, resolution);
    auto tween =
        std::make_shared<Tween>(duration, nullptr, [n, path](float e, int) { n->SetPosition(path->PositionAt(e)); });
    return OnNode(node, Start(tween));
}

// Fill the sequence in the frame it is made. Left empty, it has no length, so the next Update
// completes it and drops it from the system.
SequencePtr Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    World::Current().System<TweenSystem>().Add(sequence);
    return sequence;
}

int Tweens::Kill(const void* target, bool complete) {
    return World::Current().System<TweenSystem>().Kill(target, complete);
}

bool Tweens::IsTweening(const void* target) { return World::Current().System<TweenSystem>().IsTweening(target); }

}  // namespace Engine
