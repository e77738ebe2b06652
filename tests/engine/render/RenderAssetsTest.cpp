/*
 * Checks that render assets written as JSON come out of the asset registry as usable objects, and
 * that scene templates can refer to them by name. Each test writes its definitions into a
 * temporary assets folder first and then looks assets up, with dependencies such as a material's
 * texture found by name along the way. The last test goes one step further and builds scene
 * objects whose components point at those assets and at each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {
// A throwaway assets folder with one data file.
class RenderAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::filesystem::temp_directory_path() / ("brakmor_render_assets_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "textures");
        Content::SetRoot(root.string());
    }
    void TearDown() override {
        // The loaded content is dropped before the folder it came from is deleted.
        Content::Clear();
        std::filesystem::remove_all(root);
    }
    // Replaces the whole data file. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before the first lookup.
    void Write(const std::string& json) { std::ofstream(root / "data" / "render.json") << json; }
    std::filesystem::path root;
};
}  // namespace

TEST_F(RenderAssetsTest, MeshesMaterialsTexturesAndSpritesLoadByName) {
    // A 2x1 image: red on the left, blue on the right.
    ASSERT_TRUE(PngWriter::Write((root / "textures" / "two.png").string(), 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}}));
    // Parts without a SubMesh go into submesh 0, so the jeep has its body there and both wheels in
    // submesh 1. Paint and Right both name the texture Two, which ties three kinds of asset
    // together.
    Write(R"({"assets": [
      {"kind": "Mesh", "name": "Crate", "Primitive": "Box", "Size": [2, 1, 1], "Color": "#FF0000"},
      {"kind": "Mesh", "name": "Jeep", "Parts": [
        {"Primitive": "Box", "Size": [2, 1, 4], "Position": [0, 0.5, 0]},
        {"Primitive": "Cylinder", "Radius": 0.4, "Height": 0.3, "Rotation": [0, 0, 90], "Position": [1, 0.4, 1.2], "SubMesh": 1},
        {"Primitive": "Cylinder", "Radius": 0.4, "Height": 0.3, "Rotation": [0, 0, 90], "Position": [-1, 0.4, 1.2], "SubMesh": 1}]},
      {"kind": "Mesh", "name": "Wall", "Primitive": "Extrude", "Outline": [[0, 0], [3, 0], [3, 0.3], [0, 0.3]], "Height": 2},
      {"kind": "Texture", "name": "Two", "File": "textures/two.png", "Filter": "Point"},
      {"kind": "Material", "name": "Paint", "Color": [0.2, 0.4, 0.6], "Texture": "Two", "Lit": false, "Transparent": true},
      {"kind": "Sprite", "name": "Right", "Texture": "Two", "Rect": [1, 0, 1, 1], "Pivot": [0, 0]}
    ]})");
    auto crate = AssetRegistry::Find<Mesh>("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetBounds().Size(), Vector3(2, 1, 1));
    // The colour in a mesh definition ends up in its vertex colours, so it needs no material.
    EXPECT_EQ(crate->Colors()[0], Color32(255, 0, 0, 255));
    auto jeep = AssetRegistry::Find<Mesh>("Jeep");
    ASSERT_NE(jeep, nullptr);
    ASSERT_EQ(jeep->SubMeshCount(), 2);
    EXPECT_EQ(jeep->GetSubMesh(0).indexCount, 36u);
    EXPECT_EQ(jeep->GetSubMesh(1).indexCount, 2 * MeshBuilder::Cylinder(0.4f, 0.3f)->Indices().size());
    // The wheel is centred at x = 1 and is 0.3 wide, so it reaches 1 + 0.15, beyond the body's
    // edge at 1.
    EXPECT_NEAR(jeep->GetBounds().Max().x, 1.15f, 1e-4f);  // wheel axis turned onto x
    // The outline lies flat and Height extends it along y.
    EXPECT_NEAR(AssetRegistry::Find<Mesh>("Wall")->GetBounds().Size().y, 2, 1e-5f);

    auto paint = AssetRegistry::Find<Material>("Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_FALSE(paint->lit);
    EXPECT_TRUE(paint->IsTransparent());
    EXPECT_FLOAT_EQ(paint->color.b, 0.6f);
    ASSERT_NE(paint->texture, nullptr);
    EXPECT_EQ(paint->texture->Filter(), FilterMode::Point);
    EXPECT_EQ(paint->texture->GetPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(paint->texture->GetPixel(1, 0), Color32(0, 0, 255, 255));
    auto right = AssetRegistry::Find<Sprite>("Right");
    ASSERT_NE(right, nullptr);
    // The rectangle is given in pixels: starting at 1 and 1 wide in an image 2 wide, it becomes
    // 0.5 and 0.5 in texture coordinates.
    EXPECT_EQ(right->UvRect(), Rect(0.5f, 0, 0.5f, 1));
}

TEST_F(RenderAssetsTest, BadDefinitionsAreLoggedNamingTheAssetAndGiveNothing) {
    // Four separate failures: a shape that does not exist, a path leading out of the assets
    // folder, a file that is absent, and a sprite whose texture is not defined.
    Write(R"({"assets": [
      {"kind": "Mesh", "name": "Blob", "Primitive": "Torus"},
      {"kind": "Texture", "name": "Escape", "File": "../../etc/passwd"},
      {"kind": "Texture", "name": "Missing", "File": "textures/none.png"},
      {"kind": "Sprite", "name": "Orphan", "Texture": "Nowhere"}
    ]})");
    // The capture has to exist before the lookups, since they are what logs the errors.
    LogCapture log;
    EXPECT_EQ(AssetRegistry::Find<Mesh>("Blob"), nullptr);
    EXPECT_EQ(AssetRegistry::Find<Texture>("Escape"), nullptr);
    EXPECT_EQ(AssetRegistry::Find<Texture>("Missing"), nullptr);
    EXPECT_EQ(AssetRegistry::Find<Sprite>("Orphan"), nullptr);
    EXPECT_TRUE(log.Contains("unknown primitive 'Torus'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("inside the assets folder", LogLevel::Error));
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
    EXPECT_TRUE(log.Contains("'Blob'", LogLevel::Error));
}

TEST_F(RenderAssetsTest, TemplatesDeclareCamerasAndRenderersWithAssetsByName) {
    Write(R"({"assets": [
      {"kind": "Mesh", "name": "Crate", "Primitive": "Box"},
      {"kind": "Mesh", "name": "CrateFar", "Primitive": "Box", "Size": [1, 1, 1]},
      {"kind": "Material", "name": "Wood", "Color": "#8B6B3A"}
    ]})");
    World::Reset();
    // The LOD levels sit on the root but refer to ids 2 and 3 of children declared further down,
    // so a reference can point forward to an object that comes later in the template.
    const Template& t = Templates::Add("Crates", nlohmann::json::parse(R"({
      "name": "Crates",
      "components": [
        {"type": "Camera", "FieldOfView": 40, "FarClip": 300, "Background": "#336699", "Viewport": [0, 0, 0.5, 1]},
        {"type": "LodGroup", "Size": 2, "Levels": [
          {"ScreenRelativeHeight": 0.3, "Renderers": [{"ref": 2}]},
          {"ScreenRelativeHeight": 0.05, "Renderers": [{"ref": 3}]}]}
      ],
      "children": [
        {"id": 2, "name": "Near", "components": [
          {"type": "MeshFilter", "Mesh": "Crate"}, {"type": "MeshRenderer", "Materials": ["Wood"]}]},
        {"id": 3, "name": "Far", "components": [
          {"type": "MeshFilter", "Mesh": "CrateFar"}, {"type": "MeshRenderer", "Materials": ["Wood"]}]}
      ]
    })"));
    SceneObject* root = Templates::Instantiate(t);
    ASSERT_NE(root, nullptr);
    auto* cam = root->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->FieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->FarClip, 300);
    EXPECT_EQ(cam->Viewport, Rect(0, 0, 0.5f, 1));
    // The last pair of digits, 99, is 153 of 255, which is 0.6.
    EXPECT_NEAR(cam->Background.b, 0.6f, 1e-3f);
    auto* near = root->Node().Find("Near")->Owner().GetComponent<MeshRenderer>();
    ASSERT_NE(near, nullptr);
    // Compared by address: the component uses the registry's own mesh, not a copy.
    EXPECT_EQ(near->MeshToDraw(), AssetRegistry::Find<Mesh>("Crate").get());
    EXPECT_EQ(near->SharedMaterial()->AssetName(), "Wood");
    auto* lod = root->GetComponent<LodGroup>();
    ASSERT_NE(lod, nullptr);
    ASSERT_EQ(lod->LodCount(), 2);
    // The reference named only an object id, yet it resolves to the mesh renderer on that object.
    EXPECT_EQ(lod->Levels[0].Renderers.at(0).Get(), near);
    // The objects go before TearDown clears the content they use.
    World::Reset();
}
