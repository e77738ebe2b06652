/*
 * Turns the scene into backend calls once a frame. For each enabled camera it gathers the visible
 * submeshes into items_, sorts them, joins world-space runs, makes the sun's depth map if a
 * receiver is in view, and then draws runs of equal items; the screen canvas follows the last
 * camera. items_ and casters_ hold raw pointers to meshes and materials, so they are good only for
 * the pass that filled them. They are members, like the other work vectors, so that their storage
 * is reused. One RenderCounters is passed by reference through every step and becomes last_ at the
 * end.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gles3Renderer.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/ShadowFit.h"

namespace Engine {

namespace {
// An untextured material counts as id 0, so no other texture id sorts ahead of it.
uint64_t TextureId(const Material& m) { return m.texture ? m.texture->Id() : 0; }
}  // namespace

// One submesh to draw in the current camera pass. The sort copies and moves these, so meshes and
// materials are held by plain pointer and must outlive the pass.
struct Renderer::DrawItem {
    const Mesh* mesh;
    int subMesh;
    const Material* material;
    Matrix4x4 model;
    // Squared distance from the camera to the centre of the world bounds; 9 and 25 order the same
    // as 3 and 5, without a square root.
    float distance2;
    // Set only when the component asks for shadows and its material is lit.
    bool receiveShadows;
    bool instanced;  // may share an instanced draw
    bool worldSpace;  // transparent, drawn without a transform: may be joined with its neighbours

    // The material is left out on purpose: the draw loop tests SameDrawState beside this, since
    // instances may differ in colour.
    bool SameInstance(const DrawItem& o) const {
        return mesh == o.mesh && subMesh == o.subMesh && receiveShadows == o.receiveShadows;
    }
};

// Depth needs no material: neighbouring opaque submeshes of a mesh cast in one draw.
struct Renderer::ShadowCaster {
    // The range indexStart to indexStart + indexCount may span several submeshes; vertexCount is
    // their sum and feeds only the counters.
    const Mesh* mesh;
    uint32_t indexStart, indexCount, vertexCount;
    Matrix4x4 model;
};

// backend_ is never null from here on, so the drawing code calls it without a check.
Renderer::Renderer() : backend_(std::make_unique<NullRenderer>()) {}
// Defined here because the header only declares DrawItem and ShadowCaster, and destroying vectors
// of them needs the complete types.
Renderer::~Renderer() = default;

// Null falls back to the null renderer, so the result of CreateRenderBackend can be passed
// straight in even when the name was unknown.
void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

void Renderer::Render() {
    // A headless run shows nothing and nothing in the game reads what a draw prepares:
    // culling, levels of detail, strips and shadows would be work for no picture.
    if (Application::IsHeadless()) {
        // The UI may still have queued commands; without this they would pile up frame after
        // frame.
        canvas_.Clear();
        return;
    }
    RenderCounters counters;
    // Cleared once for the whole frame and set again by any camera that passes the renderer, so
    // one camera's miss does not undo another's hit.
    for (RendererComponent* r : RendererComponent::All()) r->SetVisible(false);
    FrameInfo frame;
    frame.width = Application::ScreenWidth();
    frame.height = Application::ScreenHeight();
    frame.renderScale = QualitySettings::RenderScale();
    backend_->BeginFrame(frame);
    Camera::EnabledCameras(cameras_);
    for (Camera* camera : cameras_) {
        // Runs before DrawCamera reads the camera's matrices, so a handler may still move the
        // camera for this frame.
        BeforeCamera.Invoke(*camera);
        // Pass numbers go up across cameras and frames, so a mark left in lodHiddenPass by an
        // earlier pass does not match this one. Counting starts at 1, which leaves 0 free to mean
        // not hidden.
        DrawCamera(*camera, ++pass_, counters);
        AfterCamera.Invoke(*camera);
    }
    backend_->EndCameras();
    canvas_.SortedScreenCommands(commands_);
    // At least 1 by 1: a minimised window of size 0 would otherwise give a projection that divides
    // by zero.
    const Matrix4x4 screen = Matrix4x4::Orthographic(0, static_cast<float>(std::max(frame.width, 1)), 0,
                                                     static_cast<float>(std::max(frame.height, 1)), -1, 1);
    DrawCanvasCommands(commands_, screen, false, counters);
    backend_->EndFrame();
    // Only now, since world commands are read in every camera pass and commands_ points at the
    // canvas's commands until the last draw.
    canvas_.Clear();
    // Until this line Counters() gives the previous frame, also to handlers of BeforeCamera and
    // AfterCamera.
    last_ = counters;
    RenderCounters::Publish(counters);
}

// The order of steps matters: levels of detail are marked before renderers are gathered, joining
// needs the sorted list, and the shadow pass writes into info, which BeginCamera then hands to the
// backend.
void Renderer::DrawCamera(Camera& camera, uint32_t pass, RenderCounters& counters) {
    CameraPassInfo info;
    info.pixelRect = camera.PixelRect();
    info.view = camera.WorldToCameraMatrix();
    info.projection = camera.ProjectionMatrix();
    info.viewProjection = info.projection * info.view;
    info.cameraPosition = camera.Node().Position();
    info.clear = camera.ClearMode;
    info.background = camera.Background;
    const Light* sun = Light::ActiveSun();
    if (sun) {
        info.sunDirection = sun->Direction();
        info.sunColor = sun->LightColor * sun->Intensity;
    } else {
        // A black sun adds no light and also switches the shadow pass off through the sunLights
        // test below.
        info.sunColor = Color::Black();
    }
    info.ambient = RenderSettings::AmbientLight();
    info.fog = RenderSettings::Fog();
    info.fogColor = RenderSettings::FogColor();
    info.fogStart = RenderSettings::FogStartDistance();
    info.fogEnd = RenderSettings::FogEndDistance();

    // Levels of detail the camera does not show hide their renderers for this pass.
    for (LodGroup* group : LodGroup::All()) {
        if (!group->Created() || !group->IsActiveAndEnabled()) continue;
        // A negative level shows nothing: with three levels, 1 hides levels 0 and 2, while -1
        // hides all three.
        const int shown = group->SelectLevel(camera);
        for (int i = 0; i < group->LodCount(); ++i)
            if (i != shown)
                for (const auto& r : group->Levels[static_cast<size_t>(i)].Renderers)
                    if (r) r->lodHiddenPass = pass;
        // Done after the hiding loop, so a renderer listed both in the shown level and in a hidden
        // one is drawn.
        if (shown >= 0)
            for (const auto& r : group->Levels[static_cast<size_t>(shown)].Renderers)
                if (r) r->lodHiddenPass = 0;
    }

    const Frustum frustum(info.viewProjection);
    items_.clear();
    for (RendererComponent* r : RendererComponent::All()) {
        if (!r->Created() || !r->IsActiveAndEnabled() || r->lodHiddenPass == pass) continue;
        // The mask has one bit per layer: layer 3 is drawn when bit 8 is set.
        if ((camera.CullingMask & (1 << r->Owner().Layer())) == 0) continue;
        // Comes before the mesh and bounds are read, because it may rebuild both. It also comes
        // before the frustum test, so the shadow pass finds an up-to-date mesh for casters out of
        // view.
        r->PrepareForCamera(camera);
        const Mesh* mesh = r->MeshToDraw();
        if (!mesh || mesh->Indices().empty()) continue;
        const Bounds bounds = r->WorldBounds();
        if (frustumCulling && !frustum.Intersects(bounds)) continue;
        r->SetVisible(true);
        const Matrix4x4 model = r->DrawMatrix();
        static const Matrix4x4 IDENTITY = Matrix4x4::Identity();
        // Exact comparison, since joined meshes have their positions copied untransformed; even a
        // tiny offset must keep the item's own draw.
        const bool identity = std::equal(std::begin(model.m), std::end(model.m), std::begin(IDENTITY.m));
        const float d2 = (bounds.center - info.cameraPosition).SqrMagnitude();
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            if (mesh->GetSubMesh(s).indexCount == 0) continue;
            const Material& material = r->MaterialForSubMesh(s);
            items_.push_back({mesh, s, &material, model, d2, r->ReceiveShadows && material.lit,
                              batching && !material.IsTransparent(),
                              batching && material.IsTransparent() && identity});
        }
    }
    // Opaque first, grouped by draw state; then transparent from far to near.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Each test below runs only when all earlier ones tie, so the order of the tests is the
        // order of the groups.
        const Material &ma = *a.material, &mb = *b.material;
        const bool ta = ma.IsTransparent(), tb = mb.IsTransparent();
        if (ta != tb) return tb;
        if (ma.renderQueue != mb.renderQueue) return ma.renderQueue < mb.renderQueue;
        // Transparent items follow distance alone within a queue, whatever their material, since
        // blending depends on order. The stable sort leaves equal distances in creation order.
        if (ta) return a.distance2 > b.distance2;
        if (ma.lit != mb.lit) return ma.lit;
        if (TextureId(ma) != TextureId(mb)) return TextureId(ma) < TextureId(mb);
        if (ma.fog != mb.fog) return ma.fog;
        // Instances of one submesh side by side whatever their colour, each run near first.
        if (a.instanced != b.instanced) return a.instanced;
        if (a.instanced && !a.SameInstance(b)) {
            if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
            if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
            // Mesh and submesh agree here, so the two differ only in receiveShadows and the
            // receiving one goes first.
            return a.receiveShadows;
        }
        // Lone draws by material, so a colour is set once for all its pieces.
        if (!a.instanced && ma.Id() != mb.Id()) return ma.Id() < mb.Id();
        // Near first: hidden pixels then fail the depth test before shading.
        return a.distance2 < b.distance2;
    });

    // Joins neighbours only, so it must follow the sort.
    JoinWorldSpaceRuns();

    // A sun of intensity 0 or of black colour would cast shadows nobody can see, so its depth map
    // is not drawn.
    const bool sunLights = info.sunColor.r + info.sunColor.g + info.sunColor.b > 0;
    if (sun && sun->CastShadows && sunLights && QualitySettings::ShadowDistance() > 0 &&
        std::any_of(items_.begin(), items_.end(), [](const DrawItem& i) { return i.receiveShadows; }))
        DrawShadowPass(camera, pass, info, counters);

    backend_->BeginCamera(info);
    const Material* current = nullptr;
    for (size_t first = 0; first < items_.size();) {
        const DrawItem& item = items_[first];
        size_t end = first + 1;
        // The sort has put candidates side by side, so the run ends at the first item that
        // differs. An instanced item without a partner gives a count of 1 and is drawn as a lone
        // one.
        if (item.instanced)
            while (end < items_.size() && items_[end].instanced &&
                   items_[end].material->SameDrawState(*item.material) && items_[end].SameInstance(item))
                ++end;
        const auto count = static_cast<int64_t>(end - first);
        // An instanced draw carries its colours; a lone one takes the material's.
        if (!current || !current->SameDrawState(*item.material) ||
            (count == 1 && current->color != item.material->color)) {
            // Two lone draws that differ only in colour need two calls here; five instances in
            // five colours need at most one.
            backend_->SetMaterial(*item.material);
            current = item.material;
            ++counters.setPassCalls;
        }
        if (count == 1) {
            backend_->DrawMesh(*item.mesh, item.subMesh, item.model, item.receiveShadows);
        } else {
            // models_ and colors_ run in parallel: entry i of both belongs to the same instance.
            models_.clear();
            colors_.clear();
            for (size_t i = first; i < end; ++i) {
                models_.push_back(items_[i].model);
                colors_.push_back(items_[i].material->color);
            }
            backend_->DrawMeshInstanced(*item.mesh, item.subMesh, models_, colors_, item.receiveShadows);
        }
        const SubMesh& sm = item.mesh->GetSubMesh(item.subMesh);
        ++counters.drawCalls;
        // A submesh of 300 indices drawn 5 times adds 300 / 3 * 5 = 500 triangles but a single
        // draw call.
        counters.triangles += sm.indexCount / 3 * count;
        counters.vertices += sm.vertexCount * count;
        first = end;
    }
    // World-space canvas elements come after the camera's transparent items and use the same view
    // projection.
    canvas_.SortedWorldCommands(&camera, commands_);
    DrawCanvasCommands(commands_, info.viewProjection, true, counters);
}

// Trails and lines are small meshes already in world space, drawn back to front one by one:
// a run of them with one material is drawn as one mesh holding their triangles in the same
// order, which blends exactly as the separate draws did.
void Renderer::JoinWorldSpaceRuns() {
    constexpr int MAX_JOINED_VERTICES = 65535;
    // Hands the pooled meshes out afresh, overwriting the last pass's contents; items of an
    // earlier pass must not be used after this.
    joinedUsed_ = 0;
    // The list is compacted in place. out never passes first, so no item is overwritten before it
    // is read.
    size_t out = 0;
    for (size_t first = 0; first < items_.size();) {
        const DrawItem& head = items_[first];
        size_t end = first + 1;
        // The limit applies to joining only: 40000 and 20000 vertices join, a further 10000 would
        // make 70000 and starts a new run, and a single mesh above the limit is still drawn alone.
        int vertices = head.mesh->VertexCount();
        if (head.worldSpace)
            while (end < items_.size() && items_[end].worldSpace && items_[end].material == head.material &&
                   items_[end].receiveShadows == head.receiveShadows &&
                   vertices + items_[end].mesh->VertexCount() <= MAX_JOINED_VERTICES)
                vertices += items_[end++].mesh->VertexCount();
        if (end - first == 1) {
            items_[out++] = items_[first++];
            continue;
        }
        // The pool holds pointers, so growing it does not move meshes that items already point to.
        if (joinedUsed_ == joined_.size()) joined_.push_back(std::make_unique<Mesh>());
        Mesh& joined = *joined_[joinedUsed_++];
        std::vector<Vector3> positions, normals;
        std::vector<Color32> colors;
        std::vector<Vector2> uvs;
        std::vector<uint32_t> indices;
        for (size_t i = first; i < end; ++i) {
            const Mesh& m = *items_[i].mesh;
            // Shifts a source's indices past the vertices already copied: after a first mesh of 4
            // vertices, index 2 of the second becomes 6.
            const auto base = static_cast<uint32_t>(positions.size());
            const auto n = static_cast<size_t>(m.VertexCount());
            positions.insert(positions.end(), m.Positions().begin(), m.Positions().end());
            // The backend's defaults for missing streams, so every source looks as it did.
            for (size_t v = 0; v < n; ++v) {
                normals.push_back(v < m.Normals().size() ? m.Normals()[v] : Vector3::Up());
                colors.push_back(v < m.Colors().size() ? m.Colors()[v] : Color32{255, 255, 255, 255});
                uvs.push_back(v < m.UVs().size() ? m.UVs()[v] : Vector2{});
            }
            const SubMesh& sm = m.GetSubMesh(items_[i].subMesh);
            for (uint32_t k = sm.indexStart; k < sm.indexStart + sm.indexCount; ++k)
                indices.push_back(base + m.Indices()[k]);
        }
        joined.Clear();
        joined.SetVertices(std::move(positions));
        joined.SetNormals(std::move(normals));
        joined.SetColors(std::move(colors));
        joined.SetUVs(std::move(uvs));
        joined.SetTriangles(indices, 0);
        // Copied before the write below, which may land on the very slot head refers to.
        DrawItem merged = head;
        merged.mesh = &joined;
        merged.subMesh = 0;
        items_[out++] = merged;
        first = end;
    }
    items_.resize(out);
}

// Walks all renderers again instead of items_, because something outside the view can still throw
// its shadow into it.
void Renderer::DrawShadowPass(const Camera& camera, uint32_t pass, CameraPassInfo& info, RenderCounters& counters) {
    const float distance = std::min(QualitySettings::ShadowDistance(), camera.FarClip);
    ShadowFit fit(info.view, info.projection, info.sunDirection, distance, QualitySettings::ShadowResolution());
    casters_.clear();
    for (RendererComponent* r : RendererComponent::All()) {
        if (!r->CastShadows || !r->Created() || !r->IsActiveAndEnabled() || r->lodHiddenPass == pass) continue;
        if ((camera.CullingMask & (1 << r->Owner().Layer())) == 0) continue;
        const Mesh* mesh = r->MeshToDraw();
        // AddCaster does more than test: it may pull the near plane towards the sun, so it is
        // called only for renderers with something to draw.
        if (!mesh || mesh->Indices().empty() || !fit.AddCaster(r->WorldBounds())) continue;
        const Matrix4x4 model = r->DrawMatrix();
        // True while the last caster belongs to this renderer and no transparent submesh has come
        // between. It also guards back() against an empty list.
        bool extendable = false;
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const SubMesh& sm = mesh->GetSubMesh(s);
            if (sm.indexCount == 0) continue;
            if (r->MaterialForSubMesh(s).IsTransparent()) {
                extendable = false;
                continue;
            }
            ShadowCaster* last = extendable ? &casters_.back() : nullptr;
            // Ranges must touch: submeshes at 0 with 300 indices and at 300 with 150 become one
            // caster of 450.
            if (last && last->indexStart + last->indexCount == sm.indexStart) {
                last->indexCount += sm.indexCount;
                last->vertexCount += sm.vertexCount;
            } else {
                casters_.push_back({mesh, sm.indexStart, sm.indexCount, sm.vertexCount, model});
            }
            extendable = true;
        }
    }
    // info.shadows keeps its initial value, and the backend sees no shadow pass at all.
    if (casters_.empty()) return;
    // Scenery repeats a few meshes: every caster of the same index range goes in one draw.
    std::stable_sort(casters_.begin(), casters_.end(), [](const ShadowCaster& a, const ShadowCaster& b) {
        if (a.mesh->Id() != b.mesh->Id()) return a.mesh->Id() < b.mesh->Id();
        if (a.indexStart != b.indexStart) return a.indexStart < b.indexStart;
        return a.indexCount < b.indexCount;
    });

    ShadowPassInfo shadow;
    // Read after the gathering loop, when every caster has had its say on the near plane.
    shadow.lightViewProjection = fit.LightViewProjection();
    shadow.resolution = QualitySettings::ShadowResolution();
    backend_->BeginShadowPass(shadow);
    ++counters.setPassCalls;
    for (size_t first = 0; first < casters_.size();) {
        // The three fields compared below are the sort keys, so equal casters are neighbours and
        // only their matrices differ.
        const ShadowCaster& c = casters_[first];
        size_t end = first;
        models_.clear();
        while (end < casters_.size() && casters_[end].mesh == c.mesh && casters_[end].indexStart == c.indexStart &&
               casters_[end].indexCount == c.indexCount)
            models_.push_back(casters_[end++].model);
        backend_->DrawShadowCasters(*c.mesh, c.indexStart, c.indexCount, models_);
        ++counters.drawCalls;
        counters.triangles += static_cast<int64_t>(c.indexCount / 3 * models_.size());
        counters.vertices += static_cast<int64_t>(c.vertexCount * models_.size());
        first = end;
    }
    backend_->EndShadowPass();
    // From here the camera pass knows of the depth map; BeginCamera must not be called earlier.
    info.shadows = true;
    info.shadowViewProjection = shadow.lightViewProjection;
    info.shadowDistance = distance;
    info.shadowTexelSize = fit.TexelSize();
}

void Renderer::DrawCanvasCommands(const std::vector<const CanvasDrawCommand*>& commands,
                                  const Matrix4x4& viewProjection, bool worldSpace, RenderCounters& counters) {
    if (commands.empty()) return;
    // Indices in drawing order, so neighbouring commands of equal state become one draw.
    canvasIndices_.clear();
    runs_.clear();
    const auto& indices = canvas_.Indices();
    for (const CanvasDrawCommand* c : commands) {
        if (runs_.empty() || !SameDrawState(runs_.back().state, c->state)) {
            // A change of texture or stencil counts as a new pass; any other change of state costs
            // only a draw call.
            const bool newPass = runs_.empty() || runs_.back().state.texture != c->state.texture ||
                                 runs_.back().state.stencil != c->state.stencil;
            if (newPass) ++counters.setPassCalls;
            runs_.push_back({c->state, static_cast<uint32_t>(canvasIndices_.size()), 0});
        }
        // Copied one after another, so a run is a single range of canvasIndices_ even when its
        // commands lie apart in the canvas.
        canvasIndices_.insert(canvasIndices_.end(), indices.begin() + c->firstIndex,
                              indices.begin() + c->firstIndex + c->indexCount);
        runs_.back().indexCount += c->indexCount;
        counters.triangles += c->indexCount / 3;
    }
    for (const CanvasRun& run : runs_) {
        ++counters.drawCalls;
        // Vertices are counted as the span of indices used: a quad with indices 4 to 7 counts 7 -
        // 4 + 1 = 4.
        uint32_t lo = UINT32_MAX, hi = 0;
        for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
            lo = std::min(lo, canvasIndices_[i]);
            hi = std::max(hi, canvasIndices_[i]);
        }
        // An empty run leaves lo at its maximum and hi at 0, and the unsigned sum would wrap round
        // to 2.
        if (run.indexCount) counters.vertices += hi - lo + 1;
    }
    backend_->DrawCanvas(canvas_.Vertices(), canvasIndices_, runs_, viewProjection, worldSpace);
}

bool Renderer::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
    return backend_->ReadPixels(pixels, width, height);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<Color32> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        Log::Error("Screenshot: the " + std::string(backend_->Name()) + " renderer keeps no picture");
        return false;
    }
    return PngWriter::Write(path, w, h, pixels);
}

// Names must match exactly, case included.
std::unique_ptr<RenderBackend> CreateRenderBackend(std::string_view name) {
    if (name == "null") return std::make_unique<NullRenderer>();
    if (name == "gles3") return Gles3Renderer::Create();
    Log::Error("Unknown renderer '" + std::string(name) + "' (known: null, gles3)");
    return nullptr;
}

}  // namespace Engine
