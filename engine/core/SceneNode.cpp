/*
 * Computes world placement from local values on demand and edits the tree of nodes. Setters store
 * a local value and mark the subtree dirty; the next world read rebuilds the matrix, going up
 * through dirty parents first. World-space setters convert into the parent's space and end in the
 * local setters. SetParent ties the tree to scenes and activity, so its steps depend on their
 * order.
 */
#include "engine/core/SceneNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void SceneNode::MarkDirty() const {
    // This shortcut holds because LocalToWorld cleans the parent before the child, so a clean node
    // never sits below a dirty one.
    if (dirty_) return;  // children of a dirty node are dirty already
    dirty_ = true;
    for (const SceneNode* c : children_) c->MarkDirty();
}

void SceneNode::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    // Clearing the flag gets MarkDirty past its early return, so the children are visited even if
    // this node was already dirty.
    dirty_ = false;
    MarkDirty();
}
void SceneNode::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    dirty_ = false;
    MarkDirty();
}
void SceneNode::SetLocalScale(Vector3 s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

const Matrix4x4& SceneNode::LocalToWorld() const {
    if (dirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        if (parent_) {
            world_ = parent_->LocalToWorld() * local;
            // Rotation is cached apart from the matrix, so it never has to be extracted from one
            // that also holds scale.
            worldRotation_ = (parent_->Rotation() * localRotation_).Normalized();
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return world_;
}

Vector3 SceneNode::Position() const { return LocalToWorld().GetPosition(); }

Quaternion SceneNode::Rotation() const {
    LocalToWorld();
    return worldRotation_;
}

Vector3 SceneNode::LossyScale() const {
    Vector3 s = localScale_;
    // Multiplies per axis up the chain: a local x scale of 2 under a parent scaled by 3 gives 6.
    for (const SceneNode* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void SceneNode::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void SceneNode::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void SceneNode::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void SceneNode::Translate(Vector3 delta, bool inWorldSpace) {
    // A local delta is only rotated, not scaled, so moving by 1 covers one world unit even under a
    // scaled parent.
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void SceneNode::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the node's own axes.
    if (inWorldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void SceneNode::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    const Quaternion r = Quaternion::AngleAxis(degrees, axis);
    // Rotates the offset from the pivot, then adds the pivot back: with the pivot at the origin,
    // (1,0,0) turned 180 degrees about y lands at (-1,0,0).
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void SceneNode::LookAt(Vector3 target, Vector3 up) {
    const Vector3 d = target - Position();
    // A target at the node's own position gives no direction, so the rotation stays as it is.
    if (d.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

Vector3 SceneNode::InverseTransformPoint(Vector3 p) const { return WorldToLocal().MultiplyPoint3x4(p); }
Vector3 SceneNode::InverseTransformVector(Vector3 v) const { return WorldToLocal().MultiplyVector(v); }

std::vector<SceneNode*>& SceneNode::SiblingList() const {
    if (parent_) return parent_->children_;
    return owner_.GetScene()->rootNodes_;
}

void SceneNode::DetachFromParent() {
    // Fetch the list before clearing parent_, which decides whether it is the parent's children or
    // the scene's roots.
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    parent_ = nullptr;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorldPlacement) {
    if (parent == parent_) return;
    for (SceneNode* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values and activity must be read while the old parent is still attached; afterwards
    // they would come from the new one.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 lossy = LossyScale();
    const bool wasActive = owner_.ActiveInHierarchy();

    // Detach before MoveToScene: a root node is looked up in its current scene's root list, and a
    // move would change which list that is.
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        owner_.MoveToScene(parent->owner_.GetScene());
        parent->children_.push_back(this);
    } else {
        owner_.GetScene()->rootNodes_.push_back(this);
    }
    if (keepWorldPlacement) {
        localPosition_ = parent ? parent->InverseTransformPoint(position) : position;
        localRotation_ = parent ? (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized() : rotation;
        const Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
        // Undoes the parent's scale per axis: world 6 under a parent of 3 gives local 2. A parent
        // scale near zero can't be divided out, so the world value is kept.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)};
    }
    dirty_ = false;
    MarkDirty();
    // Comes last because enable and disable hooks may run here and should see the finished
    // hierarchy.
    owner_.HierarchyActivityChanged(wasActive);
}

int SceneNode::SiblingIndex() const {
    const auto& list = SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void SceneNode::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The node is already out of the list, so the largest index is the count of its siblings.
    // SetAsLastSibling passes 3 for a list of 3, which becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void SceneNode::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size())); }

SceneNode& SceneNode::Root() {
    SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

// Walks one path part at a time and takes the first child with that name, without trying a later
// namesake if the rest fails. An empty path gives null, and a trailing slash is ignored: "a/"
// finds "a".
SceneNode* SceneNode::Find(std::string_view path) const {
    const SceneNode* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneNode* next = nullptr;
        for (const SceneNode* c : node->children_)
            if (c->owner_.Name() == part) {
                next = c;
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneNode*>(node == this ? nullptr : node);
}

SceneNode* SceneNode::FindDeep(std::string_view name) const {
    // Tests a child, then its whole subtree, before the next sibling, so a deep match under the
    // first child beats a direct second child.
    for (SceneNode* c : children_) {
        if (c->owner_.Name() == name) return c;
        if (SceneNode* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

}  // namespace Engine
