/*
 * Builds small UI trees in a world that is reset around each test. MakeCanvas gives the root,
 * MakeRect hangs rectangles under it or under each other, and MakeWith puts a further component on
 * such a rectangle. The helpers return references to components on objects created in the world,
 * so those must not be used after a reset.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine::UiTesting {

// A fresh world and an 800 x 600 screen, with helpers to build UI trees.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Application::SetScreenSize(800, 600);
    }
    void TearDown() override { World::Reset(); }

    static World& W() { return World::Current(); }
    static UiEventSystem& Events() { return World::Current().System<UiEventSystem>(); }

    static Canvas& MakeCanvas(const char* name, int sortingOrder = 0) {
        SceneObject& o = W().CreateObject(name);
        auto* canvas = o.AddComponent<Canvas>();
        canvas->SortingOrder = sortingOrder;
        return *canvas;
    }

    // A rectangle under `parent` with point or stretch anchors, centred pivot by default.
    static LayoutRect& MakeRect(const char* name, Component& parent, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject& o = W().CreateObject(name, &parent.Node());
        auto* r = o.AddComponent<LayoutRect>();
        r->SetAnchors(anchorMin, anchorMax);
        r->SetPivot(pivot);
        // This is a delta over the anchor span: with point anchors it is the size itself, while
        // {-100, 20} stretched across an 800 wide parent gives a width of 700.
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(position);
        return *r;
    }

    template <class T>
    static T& MakeWith(const char* name, Component& parent, Vector2 position, Vector2 size) {
        LayoutRect& r = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        // The component joins the object that already holds the LayoutRect, so it can rely on
        // finding one there.
        return *r.Owner().AddComponent<T>();
    }

    static void Tap(Vector2 p, int id = 0) {
        // Press and release share one id and one point, and no layout pass or world step runs
        // between them.
        Events().SubmitPointer(id, p, true);
        Events().SubmitPointer(id, p, false);
    }
};

// The tolerance applies to each axis separately, not to the distance between the points.
inline void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace Engine::UiTesting
