/*
 * Sets up a physical world with the shipped content and a ground slab, and lets tests place human
 * templates in it and step time in frames of 0.02 s. World and content are global, so both are
 * cleared again after a test.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

namespace AnimationTest {

using namespace Engine;

// The shipped human templates on a flat ground.
class HumanScene : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Content::SetRoot("");
        SceneObject& ground = World::Current().CreateObject("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y 0 and a human placed at
        // height 0 stands on it.
        ground.Node().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    }
    void TearDown() override {
        World::Reset();
        Content::Clear();
    }
    SceneObject& Human(const char* kind, Vector3 position, Quaternion rotation = Quaternion::Identity()) {
        // The kind must name an existing template; the expectation reports a missing one but does
        // not stop the function.
        const Template* t = Templates::Find(kind);
        EXPECT_NE(t, nullptr) << kind;
        return *Templates::Instantiate(*t, nullptr, position, rotation);
    }
    static SceneNode& Bone(SceneObject& human, const char* name) { return *human.Node().FindDeep(name); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) World::Current().Step(0.02f);
    }
};

}  // namespace AnimationTest
