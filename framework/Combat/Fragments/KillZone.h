#pragma once
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/IContactHandler.h"
#include "framework/Combat/Fragments/KillZoneBehaviour.h"

namespace KorVane::Combat::Fragments {

// On a collider below the playable ground: removes what falls onto it.
class KillZone : public Engine::Component, public Engine::IContactHandler {
    BRAKMOR_REFLECTED(KillZone, Engine::Component)

public:
    KillZoneBehaviour Behaviour = KillZoneBehaviour::Destroy;

    void OnContactBegin(const Engine::Contact& contact) override;
};

}  // namespace KorVane::Combat::Fragments
