/*
 * Common ground for physics tests: a fixture that resets the world around each test, helpers that
 * build boxes and balls, and a component that logs contact callbacks as text. A test builds
 * objects, steps the world with fixed frames, then reads nodes, bodies, queries or the log. The
 * helpers return the object so that a test can go on configuring it.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/IContactHandler.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace PhysicsTest {

using namespace Engine;

// Writes every contact callback as "<hook>:<other object>".
class ContactLog : public Component, public IContactHandler {
public:
    std::vector<std::string> calls;
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    void OnContactBegin(const Contact& c) override {
        calls.push_back("begin:" + c.Object().Name());
        // Kept so that a test can look at the contact after the callback has returned; stay and
        // end leave it alone.
        last = c;
    }
    void OnContactStay(const Contact& c) override { calls.push_back("stay:" + c.Object().Name()); }
    void OnContactEnd(const Contact& c) override { calls.push_back("end:" + c.Object().Name()); }
    void OnTriggerBegin(Collider& c) override { calls.push_back("triggerBegin:" + c.Owner().Name()); }
    void OnTriggerStay(Collider& c) override { calls.push_back("triggerStay:" + c.Owner().Name()); }
    void OnTriggerEnd(Collider& c) override { calls.push_back("triggerEnd:" + c.Owner().Name()); }
    Contact last;
};

class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }

    // Asks the current world on each call, so it still works in tests that reset the world halfway
    // through.
    PhysicsWorld& Physics() { return World::Current().System<PhysicsWorld>(); }

    // Adds a collider but no body, so the box is static until a test adds a RigidBody. The
    // position is the box's centre and the size its full edge lengths.
    SceneObject& Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        SceneObject& o = World::Current().CreateObject(name);
        o.SetLayer(layer);
        o.Node().SetPosition(position);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    // One unit thick and centred at -0.5, which puts the top face at y = 0.
    SceneObject& Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 40}); }
    SceneObject& Ball(const std::string& name, Vector3 position, float radius, bool body, int layer = 0) {
        SceneObject& o = World::Current().CreateObject(name);
        o.SetLayer(layer);
        o.Node().SetPosition(position);
        o.AddComponent<SphereCollider>()->SetRadius(radius);
        if (body) o.AddComponent<RigidBody>();
        return o;
    }
    // Steps the real frame loop; `seconds` of game time at 0.02 s a frame.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. 0.5 s gives 25 steps even if the float
        // division lands just under 25.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) World::Current().Step(0.02f);
    }
};

}  // namespace PhysicsTest
