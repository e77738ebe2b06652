#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"

namespace Brakmor {

class NPC;

// What a structure does when its alarm countdown ends: one effect (or one at each of the
// given places) and a sound.
class AlarmingCountdownCompletedAction : public Engine::Component {
    BRAKMOR_REFLECTED(AlarmingCountdownCompletedAction, Engine::Component)

public:
    Engine::TemplateRef Effect;
    // Places of the effects; none: the action's own place.
    std::vector<Engine::Ref<Engine::SceneObject>> EffectPositions;
    Engine::AssetRef<Engine::AudioClip> Sound;

    // The structure on the same object, none when the action stands alone.
    NPC* Structure() const { return npc_.Get(); }
    // Listens to the given countdown's end instead of the current one.
    void Bind(Engine::Event<>& countdownCompleted);

    void OnCreate() override;
    virtual void Destroy();
    virtual void OnAlarmingCountdownCompleted();
    virtual void DisplayEffect();
    virtual void PlaySound();

private:
    Engine::Ref<NPC> npc_;
    Engine::Subscription binding_;
};

}  // namespace Brakmor
