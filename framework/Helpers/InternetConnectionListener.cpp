/*
 * Polls reachability and reports changes as events; the timed loop and the resume from pause share
 * Check, which compares against the last known state.
 */
#include "framework/Helpers/InternetConnectionListener.h"

#include "engine/net/Network.h"

namespace KorVane::Helpers {

BRAKMOR_REFLECT(InternetConnectionListener) {
    type.Field("CheckingInterval", &InternetConnectionListener::CheckingInterval);
}

namespace {
bool Reachable() { return Engine::Network::InternetReachability() != Engine::NetworkReachability::NotReachable; }
}  // namespace

// Records the starting state without raising an event.
void InternetConnectionListener::OnCreate() { internetConnectionEstablished_ = Reachable(); }

void InternetConnectionListener::OnStart() { StartRoutine(CheckLoop()); }

void InternetConnectionListener::OnPause(bool paused) {
    if (!paused) Check();
}

Engine::Task<> InternetConnectionListener::CheckLoop() {
    for (;;) {
        // The interval is read anew each round, so a changed value applies from the next wait.
        co_await Engine::WaitForSeconds(CheckingInterval);
        Check();
    }
}

void InternetConnectionListener::Check() {
    const bool reachable = Reachable();
    if (reachable == internetConnectionEstablished_) return;
    // Stored before the event is raised, so handlers that query the listener see the new state.
    internetConnectionEstablished_ = reachable;
    if (reachable)
        OnInternetConnectionEstablishedEvent.Invoke();
    else
        OnInternetConnectionLostEvent.Invoke();
}

}  // namespace KorVane::Helpers
