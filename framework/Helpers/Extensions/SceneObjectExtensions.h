/*
 * Gathers static helpers that work on whole scene objects: random picks from a set, and searches
 * for components above, below or on an object. The component searches are thin templates that hand
 * their arguments unchanged to the ComponentExtensions function of the same name, so a change in
 * search behaviour belongs there and reaches callers of both classes. The random draw without
 * repetition is stateful: GetFirstRandomItem has to come before GetNextRandomItem, because the
 * candidates live in one list shared by the whole program.
 */
#pragma once
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "framework/Helpers/Extensions/ComponentExtensions.h"

namespace Engine {
// Forward declarations are enough here, as the signatures use these types through pointers,
// references and handles.
class SceneNode;
class SceneObject;
}  // namespace Engine

// Random picks among scene objects and component lookups on an object. The draw without
// repetition keeps its candidates in one shared list: one draw sequence at a time.
class SceneObjectExtensions {
public:
    // The span's elements are const pointers, so a pick cannot reorder or overwrite the caller's
    // array, though the object it returns can be modified.
    static Engine::SceneObject* GetRandomItem(std::span<Engine::SceneObject* const> items);
    static Engine::SceneObject* InstantiateRandomItem(std::span<const Engine::TemplateRef> templates,
                                                      Engine::SceneNode* parent);
    // Starts a draw without repetition over the items and takes its first pick.
    static Engine::SceneObject* GetFirstRandomItem(std::span<Engine::SceneObject* const> items);
    // The next pick of the running draw (the argument is not read); none once exhausted.
    static Engine::SceneObject* GetNextRandomItem(std::span<Engine::SceneObject* const> items = {});
    // The two steps of the draw without repetition. Filling the list for a new set of items
    // disturbs a draw that is still running, so two sequences must not be interleaved.
    static void PrepareTempObjectsList(std::span<Engine::SceneObject* const> items);
    static Engine::SceneObject* RetrieveFromTempObjectsList();

    // includeInactive comes before includeSelf. Both are bool, so swapped arguments compile
    // without a warning and change the search.
    template <class T>
    static T* GetComponentInChildren(const Engine::SceneObject& obj, bool includeInactive, bool includeSelf) {
        return ComponentExtensions::GetComponentInChildren<T>(obj, includeInactive, includeSelf);
    }
    // The default of 128 is passed on explicitly, so a different default in ComponentExtensions
    // has no effect on calls made through this class.
    template <class T>
    static T* GetComponentInChildrenNonAlloc(const Engine::SceneObject& obj, bool includeInactive, bool includeSelf,
                                             int estimatedChildCount = 128) {
        return ComponentExtensions::GetComponentInChildrenNonAlloc<T>(obj, includeInactive, includeSelf,
                                                                      estimatedChildCount);
    }
    // Takes a pointer where the sibling lookups take a reference, and forwards it without a null
    // check of its own.
    template <class T>
    static T* GetComponentInParent(const Engine::SceneObject* obj, int maxHierarchyDepth) {
        return ComponentExtensions::GetComponentInParent<T>(obj, maxHierarchyDepth);
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildren(const Engine::SceneObject& obj, bool includeInactive,
                                                   bool includeSelf) {
        return ComponentExtensions::GetComponentsInChildren<T>(obj, includeInactive, includeSelf);
    }
    template <class T>
    static std::vector<T*> GetComponentsInChildrenByHierarchyLevel(const Engine::SceneObject& obj, bool includeInactive,
                                                                   int hierarchyLevel) {
        return ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<T>(obj, includeInactive, hierarchyLevel);
    }
    // U appears in no parameter and cannot be deduced, so callers must name both types. With one
    // type named, this overload drops out and the single-type one is chosen.
    template <class T, class U>
    static std::vector<T*> GetComponentsInChildrenByHierarchyLevel(const Engine::SceneObject& obj, bool includeInactive,
                                                                   int hierarchyLevel) {
        return ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<T, U>(obj, includeInactive, hierarchyLevel);
    }
    // Works on storage that the caller supplies, and the int result comes straight from
    // ComponentExtensions. With T named explicitly, a std::vector<T*> converts to the span.
    template <class T>
    static int GetComponentsInChildrenByHierarchyLevel(const Engine::SceneObject& obj, std::span<T*> arrayToUse,
                                                       bool includeInactive, int hierarchyLevel) {
        return ComponentExtensions::GetComponentsInChildrenByHierarchyLevel<T>(obj, arrayToUse, includeInactive,
                                                                               hierarchyLevel);
    }
    // Returns a reference to a vector the caller does not own. Bind it with auto&, since plain
    // auto would copy the whole list.
    template <class T>
    static std::vector<T*>& GetComponentsInChildrenNonAlloc(const Engine::SceneObject& obj,
                                                            bool includeInactive = false,
                                                            int estimatedChildCount = 128) {
        return ComponentExtensions::GetComponentsInChildrenNonAlloc<T>(obj, includeInactive, estimatedChildCount);
    }
    template <class T>
    static std::vector<T*>& GetComponentsInParentNonAlloc(const Engine::SceneObject& obj, bool includeInactive = false,
                                                          int estimatedChildCount = 128) {
        return ComponentExtensions::GetComponentsInParentNonAlloc<T>(obj, includeInactive, estimatedChildCount);
    }
    template <class T>
    static std::vector<T*>& GetComponentsNonAlloc(const Engine::SceneObject& obj, int estimatedChildCount = 128) {
        return ComponentExtensions::GetComponentsNonAlloc<T>(obj, estimatedChildCount);
    }

private:
    // Holds weak handles instead of raw pointers, so an object destroyed between two picks leaves
    // no dangling pointer in the list.
    static std::vector<Engine::Ref<Engine::SceneObject>>& TempObjectsList();
};
