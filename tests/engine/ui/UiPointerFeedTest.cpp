/*
 * Replays recorded input through the input system and checks that it reaches a button as a click.
 * FeedPointersToUi links the input system to the UI event system, and stepping the world plays the
 * entries. The link has to be made before the replay starts.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiPointerFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

using namespace Engine;

TEST(UiPointerFeed, ReplayedTapClicksAButton) {
    World::Reset();
    Application::SetScreenSize(800, 600);
    SceneObject& canvas = World::Current().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& o = World::Current().CreateObject("Button", &canvas.Node());
    auto* rect = o.AddComponent<LayoutRect>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({200, 100});
    o.AddComponent<Image>();
    auto* button = o.AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Subscribe([&] { ++clicks; });

    auto feed = FeedPointersToUi(World::Current().System<InputSystem>(), World::Current().System<UiEventSystem>());
    InputRecording tap;
    // The button covers 300 to 500 by 250 to 350 on the 800 x 600 screen, so (400, 300) is its
    // centre and (20, 20) lies well outside.
    tap.entries = {{1, {400, 300}, true}, {2, {400, 300}, false}, {3, {20, 20}, true}, {4, {20, 20}, false}};
    World::Current().System<InputSystem>().StartReplay(tap);
    for (int i = 0; i < 3; ++i) World::Current().Step(0.016f);
    EXPECT_EQ(clicks, 1);
    World::Current().Step(0.016f);
    World::Current().Step(0.016f);
    EXPECT_EQ(clicks, 1);  // the second tap missed the button
    EXPECT_FALSE(World::Current().System<UiEventSystem>().IsPointerOverUI(InputSystem::TOUCH_POINTER));
    // Dropped before the reset, while the two systems it links are still there.
    feed.clear();
    World::Reset();
}
