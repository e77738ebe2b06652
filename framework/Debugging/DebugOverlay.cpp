/*
 * Builds or removes a canvas with three text lines, each fed by its own component. No pointer to
 * the overlay is kept: Find looks for its name among the root objects of the loaded scenes, and
 * both public methods rely on that.
 */
#include "framework/Debugging/DebugOverlay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextField.h"
#include "framework/Debugging/FPSCounter.h"
#include "framework/Debugging/MemoryInformation.h"
#include "framework/Debugging/ProfilerInformation.h"

namespace KorVane::Debugging {

namespace {
// Inactive roots do not count, so an overlay that Toggle has just hidden is already gone for a
// second call in the same frame.
Engine::SceneObject* Find() {
    Engine::World& world = Engine::World::Current();
    for (int i = 0; i < world.SceneCount(); ++i)
        for (Engine::SceneNode* root : world.SceneAt(i).RootNodes())
            if (root->Owner().ActiveSelf() && root->Owner().Name() == DebugOverlay::ObjectName) return &root->Owner();
    return nullptr;
}

// Returns the text so that the caller can add the component that writes to it on the same object.
Engine::TextField& Line(Engine::SceneObject& canvas, const char* name, float top, float height) {
    auto& o = Engine::World::Current().CreateObject(name, &canvas.Node());
    auto* rect = o.AddComponent<Engine::LayoutRect>();
    rect->SetAll({0, 1}, {0, 1}, {0, 1}, {8, -top}, {320, height});
    auto* text = o.AddComponent<Engine::TextField>();
    text->FontSize = 16;
    text->RaycastTarget = false;
    return *text;
}
}  // namespace

bool DebugOverlay::Shown() { return Find() != nullptr; }

bool DebugOverlay::Toggle() {
    Engine::World& world = Engine::World::Current();
    if (Engine::SceneObject* shown = Find()) {
        // Hidden at once; destroyed at the end of the frame.
        shown->SetActive(false);
        Engine::Destroy(*shown);
        return true;
    }
    // Checked after the removal, so a shown overlay can be removed even without an active scene.
    if (!world.ActiveScene()) return false;
    auto& root = world.CreateObject(ObjectName);
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->SortingOrder = 32000;
    // The tops are set by hand to leave gaps of 2: 8 + 22 = 30 before 32, and 32 + 90 = 122 before
    // 124.
    Line(root, "Frame rate", 8, 22).Owner().AddComponent<FPSCounter>();
    Line(root, "Renderer", 32, 90).Owner().AddComponent<ProfilerInformation>();
    Line(root, "Memory", 124, 22).Owner().AddComponent<MemoryInformation>();
    return true;
}

}  // namespace KorVane::Debugging
