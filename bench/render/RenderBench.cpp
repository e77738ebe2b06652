// A frame of 2,000 boxes of 20 materials seen from a helicopter's height, drawn one renderer
// per box or merged into one mesh with a submesh per material; on the null renderer (the
// scene walk, culling, sorting and counting) and on GLES 3 offscreen (SDL_VIDEODRIVER=offscreen).
// The moving cases shift every box each frame, as soldiers' limbs do: drawn alone (how moving
// renderers used to draw) beside sharing instanced draws with their matrices handed over anew.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <memory>

#include "OffscreenWindow.h"
#include "engine/core/Application.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"

using namespace Engine;

namespace {
constexpr int BOXES = 2000, MATERIALS = 20, COLUMNS = 50;

// Fills a fresh world with camera, sun, fog and the boxes. Both variants place box i at the same
// spot with the same material, so their timings differ by how the boxes are submitted, not by what
// is seen. Since it resets the world, systems must be fetched after this call.
void BuildScene(bool combined) {
    World::Reset();
    RenderSettings::ResetToDefaults();
    World& world = World::Current();
    auto& cam = world.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.Node().SetPosition({75, 45, -25});
    cam.Node().LookAt({75, 0, 50});
    cam.AddComponent<Camera>()->FarClip = 400;
    auto& sun = world.CreateObject("Sun");
    sun.Node().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogStartDistance(60);
    RenderSettings::SetFogEndDistance(250);

    std::vector<std::shared_ptr<const Material>> materials;
    for (int m = 0; m < MATERIALS; ++m) {
        auto mat = std::make_shared<Material>();
        // Hues are spread evenly round the colour wheel: material 5 of 20 gets hue 0.25.
        mat->color = Color::HSVToRGB(static_cast<float>(m) / MATERIALS, 0.6f, 0.9f);
        materials.push_back(mat);
    }
    const auto box = MeshBuilder::Box({2, 2, 2});
    // Rows of 50 boxes with a pitch of 3. Box 123 is column 23 of row 2, so it lands at (69, 1,
    // 6); height 1 is half the box, which stands it on the plane at 0.
    auto place = [](int i) {
        return Matrix4x4::Translate({static_cast<float>(i % COLUMNS) * 3, 1, static_cast<float>(i / COLUMNS) * 3});
    };
    if (!combined) {
        for (int i = 0; i < BOXES; ++i) {
            auto& o = world.CreateObject("Box");
            o.Node().SetPosition(place(i).GetPosition());
            o.AddComponent<MeshFilter>()->SharedMesh = box;
            o.AddComponent<MeshRenderer>()->SetSharedMaterial(materials[static_cast<size_t>(i % MATERIALS)]);
        }
        return;
    }
    std::vector<CombineInstance> perMaterial;
    for (int m = 0; m < MATERIALS; ++m) {
        std::vector<CombineInstance> pieces;
        // Every 20th box from m on, 100 per material: the same i % MATERIALS choice as in the
        // separate case.
        for (int i = m; i < BOXES; i += MATERIALS) pieces.push_back({box, 0, place(i)});
        auto merged = std::make_shared<Mesh>();
        merged->CombineMeshes(pieces);
        // The box positions are already baked into the merged vertices, so the second merge needs
        // no further transform.
        perMaterial.push_back({merged, 0, Matrix4x4::Identity()});
    }
    auto all = std::make_shared<Mesh>();
    // The 20 pieces stay separate submeshes in material order, so submesh m pairs with entry m of
    // the materials list set below.
    all->CombineMeshes(perMaterial, false, false);
    auto& o = world.CreateObject("Combined");
    o.AddComponent<MeshFilter>()->SharedMesh = all;
    o.AddComponent<MeshRenderer>()->SetSharedMaterials(materials);
}

// Bobs each renderer's node between heights 0.9 and 1.1, with x shifting the phase so columns
// differ. The height is computed from the constant 1, not from the current one, so it doesn't
// drift however many frames run.
void MoveBoxes(float t) {
    for (RendererComponent* r : RendererComponent::All()) {
        SceneNode& node = r->Node();
        const Vector3 p = node.Position();
        node.SetPosition({p.x, 1 + 0.1f * std::sin(t + p.x), p.z});
    }
}

// Runs one case: gpu picks the backend, combined the scene variant, moving shifts the nodes inside
// the timed loop, and batching is passed to the renderer.
void Frame(benchmark::State& state, bool gpu, bool combined, bool moving = false, bool batching = true) {
    if (gpu && !SharedOffscreenWindow()) {
        state.SkipWithError("no offscreen GLES context");
        return;
    }
    // The null case opens no window, so the screen size is set by hand to the same 1280x720 as the
    // offscreen window.
    if (!gpu) Application::SetScreenSize(1280, 720);
    BuildScene(combined);
    // Must follow BuildScene, whose reset replaces the world's contents; an earlier reference
    // would not belong to this scene.
    auto& renderer = World::Current().System<Renderer>();
    renderer.SetBackend(CreateRenderBackend(gpu ? "gles3" : "null"));
    renderer.batching = batching;
    float t = 0;
    for (int i = 0; i < 20; ++i) World::Current().Step(1.0f / 60);  // warm-up: uploads, shader JIT
    // Drains the queued warm-up work, which would otherwise be charged to the first timed frame.
    if (gpu) glFinish();
    for (auto _ : state) {
        if (moving) MoveBoxes(t += 1.0f / 60);
        World::Current().Step(1.0f / 60);
        // GL calls may return before the work is done; waiting here puts the drawing itself into
        // the measured time.
        if (gpu) glFinish();
    }
    // Read once after the loop and not divided by the iteration count.
    const RenderCounters& c = renderer.Counters();
    state.counters["draws"] = static_cast<double>(c.drawCalls);
    state.counters["setpass"] = static_cast<double>(c.setPassCalls);
    state.counters["triangles"] = static_cast<double>(c.triangles);
    World::Reset();
}
}  // namespace

BENCHMARK_CAPTURE(Frame, null_2000_renderers, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, null_combined, false, true)->Unit(benchmark::kMillisecond);
// The GL cases run for at least 2 s each, which steadies their averages.
BENCHMARK_CAPTURE(Frame, gles3_2000_renderers, true, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(Frame, gles3_combined, true, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Target: moving boxes sharing instanced draws cost less a frame than drawn alone.
BENCHMARK_CAPTURE(Frame, null_2000_moving_alone, false, false, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, null_2000_moving_instanced, false, false, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, gles3_2000_moving_alone, true, false, true, false)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(Frame, gles3_2000_moving_instanced, true, false, true, true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
