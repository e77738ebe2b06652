/*
 * Base for the ad tests, which puts the world, the ad service and the consent service into a known
 * state. A test may change the settings and apply them, then settles consent, makes a manager and
 * moves time on with Run. Since the services and overrides are shared by the whole process,
 * TearDown takes back what SetUp or a test has put there.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Helpers/TempDataFolder.h"
#include "engine/ads/AdService.h"
#include "engine/ads/ConsentService.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/net/Network.h"
#include "framework/Ads/AdsManager.h"
#include "framework/Debugging/DebugText.h"

namespace KorVane::Tests {

// A fresh world with the ads stand-in answering in the next frame, consent settled as not
// required, and the lines that reach the backend log collected.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Preferences::Reload();
        Engine::Application::SetScreenSize(1280, 720);
        Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::AdService::SetDebugBuildOverride(false);
        Fresh();
        Debugging::DebugText::ServerWriter = [this](Debugging::LogType, const std::string& line) {
            serverLines.push_back(line);
        };
    }
    // The log writer captures this fixture, so it must be gone before the fixture is destroyed. It
    // is removed after the world reset, so lines written during the reset still find a live list.
    // A clock set by a test may read that test's own variables and is dropped as well.
    void TearDown() override {
        Engine::World::Reset();
        Debugging::DebugText::ServerWriter = {};
        Engine::AdService::SetDebugBuildOverride(std::nullopt);
        Engine::Network::SetReachabilityOverride(std::nullopt);
        Ads::AdsManager::SetClock({});
    }

    // A new world whose stand-ins answer in the next frame.
    void Fresh() {
        Engine::World::Reset();
        Engine::AdService::Current().SetSettings(settings);
        Engine::ConsentSettings consent;
        consent.Delay = 0;
        Engine::ConsentService::Current().SetSettings(consent);
    }
    void SettleConsent() { Engine::ConsentService::Current().RequestInfoUpdate({}, {}); }

    // The mode and the preloading flag are set while construction is still open, so they are in
    // place when it ends.
    Ads::AdsManager& MakeManager(Ads::AdsMode mode = Ads::AdsMode::ShowTestAds, bool preloading = true) {
        auto& world = Engine::World::Current();
        world.BeginConstruction();
        auto& object = world.CreateObject("AdsManager");
        auto* manager = object.AddComponent<Ads::AdsManager>();
        manager->Mode = mode;
        manager->ContinousAdPreLoading = preloading;
        world.EndConstruction({&object});
        return *manager;
    }
    // The small tolerance keeps rounding in the summed time from adding a step: 0.3 s gives three
    // steps of 0.1. A part of a step is rounded up, so 0.25 s gives three as well.
    void Run(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) world.Step(dt);
    }
    Engine::AdServiceSettings& Settings() { return settings; }
    void ApplySettings() { Engine::AdService::Current().SetSettings(settings); }
    Engine::AdService& Service() { return Engine::AdService::Current(); }

    TempDataFolder data;
    Engine::World& world = Engine::World::Current();
    Engine::AdServiceSettings settings = [] {
        Engine::AdServiceSettings s;
        s.Delay = 0;
        s.Countdown = 1;
        return s;
    }();
    std::vector<std::string> serverLines;
};

}  // namespace KorVane::Tests
