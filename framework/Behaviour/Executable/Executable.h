#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Behaviour {

class Trigger;

// An action: does one thing when activated. At creation it subscribes its Activate to every
// trigger on its object that registers the object's actions (triggers added later are not).
class Executable : public Engine::Component {
    BRAKMOR_REFLECTED(Executable, Engine::Component)

public:
    virtual void Activate() = 0;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    std::vector<Engine::Ref<Trigger>> triggers;

private:
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace KorVane::Behaviour
