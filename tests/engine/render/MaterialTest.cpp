/*
 * Checks how a mesh renderer picks the material for a submesh and when it makes private copies.
 * Shared materials are compared by address, so a copy made where sharing is expected fails the
 * test.
 */
#include <gtest/gtest.h>

#include "SceneHelpers.h"

using namespace Engine;
using namespace RenderTest;

namespace {
class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
};
}  // namespace

TEST_F(MaterialTest, RendererCopyChangesOnlyThatRenderer) {
    auto shared = MakeMaterial(Color::Red());
    shared->SetAssetName("Paint");
    auto box = MeshBuilder::Box({1, 1, 1});
    auto& one = MakeMeshObject(box, shared, {0, 0, 0});
    auto& two = MakeMeshObject(box, shared, {2, 0, 0});

    // The first call puts a copy in this renderer's slot, so later lookups through
    // MaterialForSubMesh see the blue one while the other box keeps the shared red.
    Material& own = one.GetMaterial();
    own.color = Color::Blue();
    EXPECT_EQ(&one.GetMaterial(), &own);  // made once
    EXPECT_NE(own.Id(), shared->Id());
    EXPECT_EQ(own.AssetName(), "Paint (Instance)");
    EXPECT_EQ(shared->color, Color::Red());
    EXPECT_EQ(two.MaterialForSubMesh(0).color, Color::Red());
    EXPECT_EQ(one.MaterialForSubMesh(0).color, Color::Blue());
}

TEST_F(MaterialTest, SubmeshesBeyondTheSlotsUseTheLastAndNoMaterialUsesTheDefault) {
    auto box = MeshBuilder::Box({1, 1, 1});
    auto& r = MakeMeshObject(box, nullptr, {0, 0, 0});
    r.Materials.clear();
    EXPECT_EQ(&r.MaterialForSubMesh(0), Material::Default().get());
    auto a = MakeMaterial(Color::Red()), b = MakeMaterial(Color::Green());
    r.SetSharedMaterials({a, b});
    EXPECT_EQ(&r.MaterialForSubMesh(1), b.get());
    // Two slots end at index 1, so submesh 5 falls back to that one.
    EXPECT_EQ(&r.MaterialForSubMesh(5), b.get());
    const auto copies = r.GetMaterials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[1]->color, Color::Green());
    EXPECT_NE(copies[1], b.get());
}
