#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace Engine {

class Toggle;

// At most one of its toggles is on; with AllowSwitchOff false, one stays on once any is.
class ToggleGroup : public Component {
    BRAKMOR_REFLECTED(ToggleGroup, Component)
public:
    bool AllowSwitchOff = false;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other registered toggle off (each raises its change event).
    void NotifyOn(Toggle& toggle);
    bool AnyOn() const;
    Toggle* FirstOn() const;
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
