#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/core/TypeBuilder.h"

namespace KorVane::Helpers {

// Watches network reachability every CheckingInterval seconds (scaled time) and on resume,
// and raises an event on each change.
class InternetConnectionListener : public Engine::Component {
    BRAKMOR_REFLECTED(InternetConnectionListener, Engine::Component)

public:
    float CheckingInterval = 1;
    Engine::Event<> OnInternetConnectionEstablishedEvent;
    Engine::Event<> OnInternetConnectionLostEvent;

    bool InternetConnectionEstablished() const { return internetConnectionEstablished_; }

    void OnCreate() override;
    void OnStart() override;
    void OnPause(bool paused) override;

private:
    Engine::Task<> CheckLoop();
    void Check();

    bool internetConnectionEstablished_ = false;
};

}  // namespace KorVane::Helpers
