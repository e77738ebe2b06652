#pragma once
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/RotationShake.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenPath.h"

namespace Engine {

class SceneNode;

// Makes tweens and starts them in the current world's TweenSystem. Node tweens take the
// node as their target and stop when its object is destroyed; value tweens have no target
// until SetTarget. Durations are seconds; rotations are degrees.
class Tweens {
public:
    static TweenPtr Move(SceneNode& node, Vector3 to, float duration);
    static TweenPtr MoveLocal(SceneNode& node, Vector3 to, float duration);
    static TweenPtr MoveLocalY(SceneNode& node, float to, float duration);
    static TweenPtr Scale(SceneNode& node, Vector3 to, float duration);
    static TweenPtr Scale(SceneNode& node, float uniform, float duration);
    static TweenPtr Rotate(SceneNode& node, Quaternion to, float duration);
    static TweenPtr RotateLocal(SceneNode& node, Quaternion to, float duration);
    // Turns the local rotation by Euler angles about the node's own axes; with incremental
    // loops every loop turns that much further.
    static TweenPtr RotateBy(SceneNode& node, Vector3 eulerDegrees, float duration);
    // Shakes the local rotation (its ease is linear; the offsets are drawn now).
    static TweenPtr ShakeRotation(SceneNode& node, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true,
                                  ShakeRandomness mode = ShakeRandomness::Full);
    static TweenPtr ShakeRotation(SceneNode& node, float duration, float strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true,
                                  ShakeRandomness mode = ShakeRandomness::Full);
    // Moves the world position through the waypoints, starting at the first, at constant speed.
    static TweenPtr Path(SceneNode& node, std::vector<Vector3> waypoints, float duration,
                         PathType type = PathType::CatmullRom, int resolution = 10);

    // Any value through a getter and a setter; the start is read when the tween begins.
    static TweenPtr FloatTo(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static TweenPtr Vector2To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                              float duration);
    static TweenPtr Vector3To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                              float duration);
    static TweenPtr ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);

    static SequencePtr NewSequence();

    // The current world's tween system.
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
};

}  // namespace Engine
