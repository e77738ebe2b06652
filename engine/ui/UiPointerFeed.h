#pragma once
// Hands the input system's pointers to the UI event system (the UI module sits above input).
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiEventSystem.h"

namespace Engine {

// Keep the returned subscriptions for as long as the feed should run (both systems live
// until the world is reset).
inline std::vector<Subscription> FeedPointersToUi(InputSystem& input, UiEventSystem& ui) {
    std::vector<Subscription> subscriptions;
    subscriptions.push_back(input.PointerChanged.SubscribeScoped(
        [&ui](int pointer, Vector2 position, bool down) { ui.SubmitPointer(pointer, position, down); }));
    subscriptions.push_back(input.PointerRemoved.SubscribeScoped([&ui](int pointer) { ui.RemovePointer(pointer); }));
    return subscriptions;
}

}  // namespace Engine
