/*
 * Holds a node's local placement, its links to parent and children, and a lazily rebuilt cache of
 * its world placement. Changes go through the setters, which mark the cache stale; world getters
 * refresh it when read, so even const calls may write to the mutable fields. Direction helpers use
 * rotation alone, while point and vector helpers use the full matrix.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

// An object's place: local position, rotation and scale under a parent, and its children in
// sibling order. World values are derived and cached.
class SceneNode {
public:
    explicit SceneNode(SceneObject& owner) : owner_(owner) {}
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;

    SceneObject& Owner() const { return owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    // World scale ignoring skew.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    // Sets the whole rotation from the direction, so any earlier roll about the forward axis is
    // lost.
    void SetForward(Vector3 forward) { SetRotation(Quaternion::LookRotation(forward)); }

    void Translate(Vector3 delta, bool inWorldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

    // Refers to the cached matrix, which a later read may rebuild in place; copy it to keep a
    // snapshot.
    const Matrix4x4& LocalToWorld() const;
    // The inverse is computed on each call and not cached, so keep the result when converting many
    // points.
    Matrix4x4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    // Rotation only.
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    // Rotation and scale.
    Vector3 TransformVector(Vector3 v) const { return LocalToWorld().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const;

    SceneNode* Parent() const { return parent_; }
    // Keeps the world placement by default, else the local values.
    void SetParent(SceneNode* parent, bool keepWorldPlacement = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // A bad index throws std::out_of_range; a negative one wraps to a huge size_t and throws as
    // well.
    SceneNode* Child(int index) const { return children_.at(static_cast<size_t>(index)); }
    // This is the live list: reparenting or reordering a child while looping over it invalidates
    // the iterators.
    const std::vector<SceneNode*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    SceneNode& Root();
    // A node counts as a child of itself, since the walk starts at this node.
    bool IsChildOf(const SceneNode& ancestor) const;
    // Direct child by name, or a path "a/b/c".
    SceneNode* Find(std::string_view path) const;
    // Depth-first search of the whole subtree below this node.
    SceneNode* FindDeep(std::string_view name) const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class World;
    void MarkDirty() const;
    void DetachFromParent();
    std::vector<SceneNode*>& SiblingList() const;

    SceneObject& owner_;
    // Null means a root, which is then listed in its scene's root nodes.
    SceneNode* parent_ = nullptr;
    // Not owning: each node is a member of its SceneObject, and the scene owns that object.
    std::vector<SceneNode*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    // Valid only while dirty_ is false, as is worldRotation_; LocalToWorld refreshes the two
    // together.
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    // Starts true so that the first world read computes the matrix.
    mutable bool dirty_ = true;
};

}  // namespace Engine
