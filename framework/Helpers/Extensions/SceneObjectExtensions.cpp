/*
 * Picks random scene objects or instantiates random templates, either independently each time or
 * without repeats. For a round without repeats, GetFirstRandomItem copies the candidates into one
 * shared list and GetNextRandomItem keeps drawing from it until it returns null. Because all
 * callers share that list, starting a new round discards whatever was left of the previous one.
 */
#include "framework/Helpers/Extensions/SceneObjectExtensions.h"

#include "engine/content/Templates.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

std::vector<Engine::Ref<Engine::SceneObject>>& SceneObjectExtensions::TempObjectsList() {
    static std::vector<Engine::Ref<Engine::SceneObject>> list;
    return list;
}

Engine::SceneObject* SceneObjectExtensions::GetRandomItem(std::span<Engine::SceneObject* const> items) {
    if (items.empty()) return nullptr;
    return items[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(items.size())))];
}

Engine::SceneObject* SceneObjectExtensions::InstantiateRandomItem(std::span<const Engine::TemplateRef> templates,
                                                                  Engine::SceneNode* parent) {
    if (templates.empty()) return nullptr;
    const Engine::TemplateRef& pick =
        templates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(templates.size())))];
    // An empty template slot still takes part in the draw and yields null when picked.
    return pick.target ? Engine::Templates::Instantiate(*pick.target, parent) : nullptr;
}

Engine::SceneObject* SceneObjectExtensions::GetFirstRandomItem(std::span<Engine::SceneObject* const> items) {
    if (items.empty()) return nullptr;
    PrepareTempObjectsList(items);
    return RetrieveFromTempObjectsList();
}

// The span is ignored; picks come from the list filled by the latest GetFirstRandomItem with a
// non-empty span.
Engine::SceneObject* SceneObjectExtensions::GetNextRandomItem(std::span<Engine::SceneObject* const>) {
    return RetrieveFromTempObjectsList();
}

void SceneObjectExtensions::PrepareTempObjectsList(std::span<Engine::SceneObject* const> items) {
    auto& list = TempObjectsList();
    list.assign(items.begin(), items.end());
}

Engine::SceneObject* SceneObjectExtensions::RetrieveFromTempObjectsList() {
    auto& list = TempObjectsList();
    if (list.empty()) return nullptr;
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())));
    // Fetched before the erase, which shifts later entries down: drawing index 1 from A, B, C
    // returns B and leaves A, C.
    Engine::SceneObject* picked = list[index].Get();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return picked;
}
