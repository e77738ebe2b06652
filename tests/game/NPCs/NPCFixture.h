#pragma once
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Helpers/Constants.h"
#include "game/Gameplay/Level/GameplayManager.h"
#include "game/Gameplay/NPCs/HumanNPC.h"
#include "game/Gameplay/NPCs/PlayerHumanNPC.h"

// A flat ground on the static environment layer, and NPCs put together from their components.
class NPCFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Reset();
        Engine::Content::SetRoot("");
        Engine::SceneObject& ground = World().CreateObject("Ground");
        ground.SetLayer(KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
        ground.Node().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>()->SetSize({60, 1, 60});
        // The director's occlusion layers keep the NPCs' own bodies out of sight and ground tests.
        Engine::SceneObject& d = World().CreateObject("Director");
        director = d.AddComponent<Brakmor::GameplayManager>();
        director->OcclusionLayers = KorVane::Helpers::Constants::ENVIROFRAG_LAYER;
    }
    void TearDown() override {
        Engine::World::Reset();
        Engine::Content::Clear();
    }
    Brakmor::GameplayManager* director = nullptr;

    static Engine::World& World() { return Engine::World::Current(); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) World().Step(0.02f);
    }

    // Health and agent come first: the NPC looks for them when it is made.
    template <class Kind>
    Kind& Human(Engine::Vector3 position) {
        Engine::SceneObject& o = World().CreateObject("Human");
        o.Node().SetPosition(position);
        auto* capsule = o.AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        capsule->SetCentre({0, 0.9f, 0});
        o.AddComponent<KorVane::Combat::Health::Health>();
        o.AddComponent<Engine::NavigationAgent>();
        Kind* npc = o.AddComponent<Kind>();
        npc->MainCollider = capsule;
        // The templates set the team.
        if constexpr (std::is_same_v<Kind, Brakmor::PlayerHumanNPC>)
            npc->NPCTeam = Brakmor::NPC::RelationshipState::Ally;
        return *npc;
    }

    // A box on the static environment layer.
    Engine::SceneObject& Wall(Engine::Vector3 centre, Engine::Vector3 size) {
        Engine::SceneObject& o = World().CreateObject("Wall");
        o.SetLayer(KorVane::Helpers::Constants::STATIC_ENVIRONMENT_LAYER);
        o.Node().SetPosition(centre);
        o.AddComponent<Engine::BoxCollider>()->SetSize(size);
        return o;
    }
};
