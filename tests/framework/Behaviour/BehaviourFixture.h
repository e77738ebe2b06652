/*
 * Gives each behaviour test an empty world and steps it by a fixed time; the time scale is put
 * back afterwards because a test may have changed it for the whole process.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace BehaviourTest {

struct BehaviourFixture : ::testing::Test {
    void SetUp() override { Engine::World::Reset(); }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        Engine::World::Reset();
    }
    static Engine::SceneObject& Make(const char* name) { return Engine::World::Current().CreateObject(name); }
    static void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Engine::World::Current().Step(dt);
    }
};

}  // namespace BehaviourTest
