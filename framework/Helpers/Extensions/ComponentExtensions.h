#pragma once
#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"

// Component lookups, some of them into one shared result list per component type, so that
// they allocate nothing. A returned buffer stays valid only until the next such lookup of
// the same type (main thread only).
class ComponentExtensions {
public:
    template <class T>
    struct Buffer {
        static std::vector<T*>& List(int estimatedChildCount) {
            static std::vector<T*> list = [&] {
                std::vector<T*> l;
                l.reserve(static_cast<size_t>(std::max(estimatedChildCount, 0)));
                return l;
            }();
            return list;
        }
    };

    // "Children" include the object itself, as the engine's child lookup does.
    template <class T>
    static std::vector<T*>& GetComponentsInChildrenNonAlloc(const Engine::SceneObject& obj,
                                                            bool includeInactive = false,
                                                            int estimatedChildCount = 128) {
        auto& list = Buffer<T>::List(estimatedChildCount);
        obj.GetComponentsInChildren(list, includeInactive);
        return list;
    }
    template <class T>
    static std::vector<T*>& GetComponentsInParentNonAlloc(const Engine::SceneObject& obj, bool includeInactive = false,
                                                          int estimatedChildCount = 128) {
        auto& list = Buffer<T>::List(estimatedChildCount);
        obj.GetComponentsInParent(list, includeInactive);
        return list;
    }
    template <class T>
    static std::vector<T*>& GetComponentsNonAlloc(const Engine::SceneObject& obj, int estimatedChildCount = 128) {
        auto& list = Buffer<T>::List(estimatedChildCount);
        obj.GetComponents(list);
        return list;
    }

    // Without includeSelf: the first one not on the object's own node.
    template <class T>
    static T* GetComponentInChildren(const Engine::SceneObject& obj, bool includeInactive, bool includeSelf) {
        if (includeSelf) return obj.GetComponentInChildren<T>(includeInactive);
        std::vector<T*> all;
        obj.GetComponentsInChildren(all, includeInactive);
        return FirstNotOn<T>(all, obj);
    }
    template <class T>
    static T* GetComponentInChildrenNonAlloc(const Engine::SceneObject& obj, bool includeInactive, bool includeSelf,
                                             int estimatedChildCount = 128) {
        auto& list = GetComponentsInChildrenNonAlloc<T>(obj, includeInactive, estimatedChildCount);
        if (includeSelf) return list.empty() ? nullptr : list.front();
        return FirstNotOn<T>(list, obj);
    }
    // Without includeSelf the entries on the object's own node are removed by moving the last
    // entry into their place (the order changes).
    template <class T>
    static std::vector<T*> GetComponentsInChildren(const Engine::SceneObject& obj, bool includeInactive,
                                                   bool includeSelf) {
        std::vector<T*> all;
        obj.GetComponentsInChildren(all, includeInactive);
        if (includeSelf) return all;
        for (size_t i = 0; i < all.size();) {
            if (&all[i]->Owner() == &obj) {
                all[i] = all.back();
                all.pop_back();  // the moved entry is tested again
            } else {
                ++i;
            }
        }
        return all;
    }

    // The first T on the parent, grandparent, ... at most maxHierarchyDepth levels up.
    template <class T>
    static T* GetComponentInParent(const Engine::SceneObject* obj, int maxHierarchyDepth) {
        if (obj == nullptr || obj->IsDestroyed()) return nullptr;
        const Engine::SceneNode* node = obj->Node().Parent();
        for (int depth = 0; node && depth < maxHierarchyDepth; ++depth, node = node->Parent())
            if (T* t = node->Owner().GetComponent<T>()) return t;
        return nullptr;
    }

    // Depth-first down to hierarchyLevel (direct children are level 1); a child inactive
    // itself is skipped with its subtree unless includeInactive.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenByHierarchyLevel(const Engine::SceneObject& obj, bool includeInactive,
                                                                   int hierarchyLevel) {
        std::vector<T*> out;
        out.reserve(static_cast<size_t>(std::max(hierarchyLevel * obj.Node().ChildCount(), 8)));
        Walk<T, void>(obj.Node(), includeInactive, hierarchyLevel, [&](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }
    // Only nodes that have a T and no U.
    template <class T, class U>
    static std::vector<T*> GetComponentsInChildrenByHierarchyLevel(const Engine::SceneObject& obj, bool includeInactive,
                                                                   int hierarchyLevel) {
        std::vector<T*> out;
        out.reserve(static_cast<size_t>(std::max(hierarchyLevel * obj.Node().ChildCount(), 8)));
        Walk<T, U>(obj.Node(), includeInactive, hierarchyLevel, [&](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }
    // Into the caller's array from index 0, stopping once it is full; the count written.
    template <class T>
    static int GetComponentsInChildrenByHierarchyLevel(const Engine::SceneObject& obj, std::span<T*> arrayToUse,
                                                       bool includeInactive, int hierarchyLevel) {
        size_t written = 0;
        if (arrayToUse.empty()) return 0;
        Walk<T, void>(obj.Node(), includeInactive, hierarchyLevel, [&](T* t) {
            arrayToUse[written++] = t;
            return written < arrayToUse.size();
        });
        return static_cast<int>(written);
    }

private:
    template <class T, class Vec>
    static T* FirstNotOn(const Vec& list, const Engine::SceneObject& obj) {
        for (T* t : list)
            if (&t->Owner() != &obj) return t;
        return nullptr;
    }

    // Visits each child, then its subtree, then the next child; `take` returns false to stop.
    template <class T, class U, class F>
    static bool Walk(const Engine::SceneNode& node, bool includeInactive, int levelsLeft, F&& take) {
        if (levelsLeft <= 0) return true;
        for (const Engine::SceneNode* child : node.Children()) {
            const Engine::SceneObject& object = child->Owner();
            if (!includeInactive && !object.ActiveSelf()) continue;
            if (T* t = object.GetComponent<T>()) {
                bool wanted = true;
                if constexpr (!std::is_void_v<U>) wanted = object.GetComponent<U>() == nullptr;
                if (wanted && !take(t)) return false;
            }
            if (!Walk<T, U>(*child, includeInactive, levelsLeft - 1, take)) return false;
        }
        return true;
    }
};
