// A target's outline on screen: switched on, the outline's colour rings the target and no
// other object; at its death the ring goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "../../engine/render/OffscreenTest.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Combat/Health/Health.h"
#include "framework/Shaders/JumpFloodOutlineRenderer.h"
#include "game/Gameplay/Props/DestructibleProp.h"

namespace {

using Engine::Color32;

bool Near(Color32 a, Color32 b, int tolerance = 40) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class TargetOutlineTest : public RenderTest::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (HasFatalFailure()) return;
        RenderTest::MakeCamera({0, 0, -10}, {0, 0, 0}).Background = {0, 0, 0, 1};
        target = &Target("Target", -2.5f);
        bystander = &Target("Bystander", 2.5f);
    }

    // A grey box with its health and a switched-off outline, as the enemy vehicles and structures have.
    Brakmor::DestructibleProp& Target(const char* name, float x) {
        auto& world = Engine::World::Current();
        auto& root = world.CreateObject(name);
        root.Node().SetPosition({x, 0, 0});
        root.AddComponent<KorVane::Combat::Health::Health>()->MaxHealth = 10;
        auto* outline = root.AddComponent<JumpFloodOutlineRenderer>();
        outline->outlineColor = {1, 0, 0, 1};
        outline->SetEnabled(false);
        auto& model = world.CreateObject("Model", &root.Node());
        model.AddComponent<Engine::MeshFilter>()->SharedMesh = Engine::MeshBuilder::Box({2, 2, 2});
        auto grey = std::make_shared<Engine::Material>();
        grey->color = {0.5f, 0.5f, 0.5f, 1};
        grey->lit = false;
        grey->fog = false;
        model.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(grey);
        return *root.AddComponent<Brakmor::DestructibleProp>();
    }

    // Red pixels just right of the box centred on this pixel column.
    bool Ringed(int centreX) {
        const std::vector<Color32> p = Frame();
        auto at = [&](int x) { return p[static_cast<size_t>(HEIGHT / 2) * WIDTH + x]; };
        int x = centreX;
        while (x < WIDTH - 1 && Near(at(x), {128, 128, 128, 255}, 12)) ++x;
        return Near(at(x + 1), {255, 0, 0, 255});
    }

    // The boxes' near faces, 9 m away with a 60 degree view, are centred 2.5 m from the middle.
    static constexpr int LEFT = WIDTH / 2 - 58, RIGHT = WIDTH / 2 + 58;
    Brakmor::DestructibleProp* target = nullptr;
    Brakmor::DestructibleProp* bystander = nullptr;
};

TEST_F(TargetOutlineTest, TheSwitchedOnTargetIsRingedUntilItDies) {
    EXPECT_FALSE(Ringed(LEFT));
    target->EnableOutline(true);
    EXPECT_TRUE(Ringed(LEFT));
    EXPECT_FALSE(Ringed(RIGHT));
    // Both on: one shared flood rings both.
    bystander->EnableOutline(true);
    EXPECT_TRUE(Ringed(LEFT));
    EXPECT_TRUE(Ringed(RIGHT));
    target->Health->ApplyDamage(100, nullptr);
    EXPECT_FALSE(target->OutlineEnabled());
    EXPECT_FALSE(Ringed(LEFT));
    EXPECT_TRUE(Ringed(RIGHT));
}

}  // namespace
