/*
 * Draws a frame with OpenGL ES 3.0: shadow depth first, then each camera's meshes, then canvases,
 * optionally at a reduced resolution that is stretched to the window at the end. BeginFrame picks
 * the target and clears it, and the shadow pass must come after it and before the camera that uses
 * its map. BeginCamera sets the per-view state, SetMaterial the per-material state, and the draw
 * calls rely on both. Upload and BindTexture turn engine meshes and textures into cached GL
 * objects, keyed by id and refreshed by version. Methods pass state on through GL itself (bound
 * program, vertex array, masks), so call order matters, and a GL context must be current
 * throughout, destruction included.
 */
#include "engine/render/Gles3Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Gles3OutlinePass.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {
// The normal is not normalized here because interpolation between vertices would shorten it again;
// the fragment shader does it per pixel. The mat4 takes locations 4 to 7 and the mat3 takes 8 to
// 10, one per column, which the INSTANCE_ constants below must match.
const char* MESH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
// Per instance for instanced draws, else constant attributes set before the draw: both
// ways run the same arithmetic, so an instanced submesh looks exactly like a lone one.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
// The material's colour, passed on untouched so it reaches the fragment exactly.
layout(location = 11) in vec4 aTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out vec4 vTint;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = aNormalMatrix * aNormal;
    vColor = aColor;
    vTint = aTint;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

// Fog and shadow share a pattern of a distance turned into a 0..1 factor. With fog from 10 to 60,
// a point 35 away gets (60 - 35) / 50 = 0.5, half its own colour and half fog; the 1e-4 floor
// prevents a division by zero when start equals end. Points outside the shadow map count as lit,
// and surfaces facing away from the sun skip the lookup since their diffuse term is already 0.
// Shadow removes sunlight but leaves the ambient part.
const char* MESH_FRAGMENT = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in vec4 vTint;
in vec2 vUv;
uniform int uLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform sampler2D uTex;
uniform int uShadowed;
uniform mat4 uShadowMatrix;
// x: normal offset (world units), y: distance where the fade ends, z: fade length
uniform vec3 uShadowParams;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;

// Share of the sun reaching this point: the comparison filtered over the four nearest texels.
// More taps soften the edge a little more but cost a quarter of a frame on a software rasteriser.
float SunVisibility(vec3 n) {
    vec4 p = uShadowMatrix * vec4(vWorld + n * uShadowParams.x, 1.0);
    vec3 m = p.xyz * 0.5 + 0.5;
    if (m.x <= 0.0 || m.x >= 1.0 || m.y <= 0.0 || m.y >= 1.0 || m.z >= 1.0) return 1.0;
    float lit = texture(uShadowMap, m);
    float fade = clamp((uShadowParams.y - length(vWorld - uCameraPos)) / uShadowParams.z, 0.0, 1.0);
    return 1.0 - fade * (1.0 - lit);
}

void main() {
    vec4 albedo = vTint * vColor * texture(uTex, vUv);
    vec3 c = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uSunDir), 0.0);
        float sun = 1.0;
        if (uShadowed == 1 && diffuse > 0.0) sun = SunVisibility(n);
        c = albedo.rgb * (uAmbient + uSunColor * (diffuse * sun));
    }
    if (uFog.z > 0.5) {
        float d = length(vWorld - uCameraPos);
        float f = clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        c = mix(uFogColor, c, f);
    }
    fragColor = vec4(c, albedo.a);
}
)";

// Reads the position at location 0 and the model matrix at location 4, the same places as the mesh
// shader, so the vertex arrays built by Upload serve both programs.
const char* DEPTH_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

// Locations 4-7: the model matrix (a shadow caster's or a mesh instance's); 8-10 the
// mesh's normal matrix; 11 its colour.
constexpr unsigned INSTANCE_MODEL = 4;
constexpr unsigned INSTANCE_NORMAL = 8;
constexpr unsigned INSTANCE_COLOR = 11;

// Writes no colour because the shadow framebuffer has depth alone, but an ES 3.0 program still
// needs a fragment shader to link.
const char* DEPTH_FRAGMENT = R"(#version 300 es
precision mediump float;
void main() {}
)";

// There is no model matrix: canvas vertices must arrive already placed in the space that uViewProj
// expects.
const char* CANVAS_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* CANVAS_FRAGMENT = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";

// Compared with frameNumber_ in FreeUnused, which BeginFrame runs on every 120th frame, so a copy
// lives between 301 and 420 frames after its last use. One last used in frame 100 survives the
// check at 360 (260 frames old) and goes at 480 (380 frames old).
constexpr long KEEP_UNUSED_FRAMES = 300;

// One interleaved vertex as Upload sends it: 36 bytes, with the normal at byte 12, the colour at
// 24 and the uv at 28. Upload takes its attribute offsets from this struct, but component counts
// and types are written out there and must be changed along with it.
struct MeshVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};
}  // namespace

// What the mesh shader reads per instance.
Gles3Renderer::MeshInstance Gles3Renderer::InstanceOf(const Matrix4x4& model) {
    // The colour keeps its default of white here; DrawMeshInstanced overwrites it, and DrawMesh
    // sends the material colour separately.
    MeshInstance out;
    std::copy(std::begin(model.m), std::end(model.m), out.model);
    // Inverse transpose of the upper 3x3 keeps normals right under non-uniform scale.
    const Matrix4x4 inv = model.Inverse();
    // Writing the inverse row by row into a column-major array is what transposes it. For a scale
    // of (2, 1, 1) the inverse has 0.5, 1, 1 on its diagonal, so the normal (1, 1, 0) becomes
    // (0.5, 1, 0), which is still perpendicular to the stretched surface once normalized.
    const float nm[9] = {inv(0, 0), inv(0, 1), inv(0, 2), inv(1, 0), inv(1, 1),
                         inv(1, 2), inv(2, 0), inv(2, 1), inv(2, 2)};
    std::copy(std::begin(nm), std::end(nm), out.normal);
    return out;
}

// Owns the GL objects of one mesh; erasing its entry from meshes_ deletes them. The version starts
// at 0, so the first upload depends on the mesh reporting a version other than 0. The index type
// is remembered because the draw calls need it to turn index positions into byte offsets.
struct Gles3Renderer::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    long lastUsed = 0;
    ~GpuMesh() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
    }
};

// Owns one GL texture, deleted with its entry in textures_. As with meshes, version 0 stands for
// nothing uploaded yet.
struct Gles3Renderer::GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
    long lastUsed = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

std::unique_ptr<Gles3Renderer> Gles3Renderer::Create() {
    // glGetString returns null when no context is current, which makes it a cheap test before any
    // object is created.
    if (!glGetString(GL_VERSION)) {
        Log::Error("gles3 renderer: no current GLES 3 context");
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it. If Init fails, the
    // destructor runs on a half-built renderer, which is why it checks the GL names for 0.
    std::unique_ptr<Gles3Renderer> r(new Gles3Renderer());
    if (!r->Init()) return nullptr;
    return r;
}

bool Gles3Renderer::Init() {
    if (!meshProgram_.Build(MESH_VERTEX, MESH_FRAGMENT, "mesh") ||
        !canvasProgram_.Build(CANVAS_VERTEX, CANVAS_FRAGMENT, "canvas") ||
        !depthProgram_.Build(DEPTH_VERTEX, DEPTH_FRAGMENT, "shadow depth"))
        return false;
    const Gles3Program& m = meshProgram_;
    // The values fill the struct in declaration order, so this list and the fields of mu_ must
    // stay in the same order. A swap would still compile, as they are all ints, and would send
    // values to the wrong uniforms.
    mu_ = {m.Uniform("uViewProj"), m.Uniform("uLit"),       m.Uniform("uSunDir"),       m.Uniform("uSunColor"),
           m.Uniform("uAmbient"),  m.Uniform("uCameraPos"), m.Uniform("uFog"),          m.Uniform("uFogColor"),
           m.Uniform("uTex"),      m.Uniform("uShadowed"),  m.Uniform("uShadowMatrix"), m.Uniform("uShadowParams"),
           m.Uniform("uShadowMap")};
    cu_ = {canvasProgram_.Uniform("uViewProj"), canvasProgram_.Uniform("uTex")};
    du_ = {depthProgram_.Uniform("uLightViewProj")};
    // A depth map exists from the start, so the shadow sampler always has a texture to refer to.
    EnsureShadowMap(1);

    glGenVertexArrays(1, &canvasVao_);
    glGenBuffers(1, &canvasVbo_);
    glGenBuffers(1, &canvasIbo_);
    // The vertex array records the attribute layout and the index buffer, so DrawCanvas gets both
    // back by binding it. The GL_ARRAY_BUFFER binding itself is not recorded, so DrawCanvas binds
    // the vertex buffer again before filling it.
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(CanvasVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(CanvasVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(CanvasVertex, uv)));
    glBindVertexArray(0);
    return true;
}

Gles3Renderer::~Gles3Renderer() {
    // The outline pass, meshes and textures are released here by hand, ahead of the plain GL
    // names; the class must own a current context until this body ends.
    outline_.reset();
    meshes_.clear();
    textures_.clear();
    if (canvasVao_) glDeleteVertexArrays(1, &canvasVao_);
    if (canvasVbo_) glDeleteBuffers(1, &canvasVbo_);
    if (canvasIbo_) glDeleteBuffers(1, &canvasIbo_);
    if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
    if (targetColor_) glDeleteRenderbuffers(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    for (auto& pool : instanceBuffers_)
        if (!pool.empty()) glDeleteBuffers(static_cast<GLsizei>(pool.size()), pool.data());
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
}

void Gles3Renderer::EnsureShadowMap(int size) {
    // Storage is kept while the size stays the same. A new size reallocates the same texture
    // object, losing its contents, so callers have to render the shadows again; BeginShadowPass
    // clears it right after.
    if (shadowMap_ && size == shadowSize_) return;
    if (!shadowMap_) {
        glGenTextures(1, &shadowMap_);
        glGenFramebuffers(1, &shadowFbo_);
    }
    // Works on unit 1, where the shadow sampler looks, and goes back to unit 0, so the material
    // texture bound there is left alone.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode makes a lookup return the result of "reference depth <= stored depth"
    // instead of the depth. With linear filtering the results of neighbouring texels are blended,
    // giving values between 0 and 1 at shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, drawing and reading colour are switched off for this framebuffer.
    // The setting belongs to the framebuffer object, so it does not affect the others.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("gles3 renderer: the shadow depth map is incomplete");
    // The window's framebuffer is left bound, so a caller that wants another target has to bind it
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
}

// Needs BeginFrame first, as EndShadowPass returns to the target chosen there. The full set of
// states is stated because an earlier camera or canvas may have left depth writes off or blending
// on, and glClear obeys both the depth mask and the scissor.
void Gles3Renderer::BeginShadowPass(const ShadowPassInfo& pass) {
    EnsureShadowMap(pass.resolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only the faces towards the sun: the far side of a closed mesh adds fill and no shadow.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Slope-scaled depth bias against acne on surfaces the light grazes.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset is 1.5 times the polygon's depth slope plus 2 of the smallest depth steps, so
    // steep surfaces are pushed further from the light than those facing it. Larger values detach
    // shadows from their casters.
    glPolygonOffset(1.5f, 2.0f);
    glUseProgram(depthProgram_.Id());
    glUniformMatrix4fv(du_.lightViewProj, 1, GL_FALSE, pass.lightViewProjection.m);
}

void Gles3Renderer::DrawShadowCasters(const Mesh& mesh, uint32_t indexStart, uint32_t indexCount,
                                      std::span<const Matrix4x4> models) {
    if (models.empty()) return;
    // Upload leaves the mesh's vertex array bound, so the attribute changes below are recorded in
    // that mesh's own vertex array. That is why they must be undone after the draw.
    GpuMesh& g = Upload(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, NextInstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(models.size_bytes()), models.data(), GL_STREAM_DRAW);
    // The model matrix, a column per attribute, one per instance; only while the caster draws,
    // so the camera passes see the mesh's own attributes alone.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(INSTANCE_MODEL + column);
        // The pointer captures the buffer bound at this moment, so the instance buffer has to be
        // bound first. Column 2, for example, starts at byte 2 * 4 * 4 = 32 of each 64-byte
        // matrix.
        glVertexAttribPointer(INSTANCE_MODEL + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(static_cast<uintptr_t>(column) * 4 * sizeof(float)));
        glVertexAttribDivisor(INSTANCE_MODEL + column, 1);
    }
    const size_t indexSize = g.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    // The offset is in bytes: an indexStart of 6 is byte 12 with 16-bit indices and byte 24 with
    // 32-bit ones.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), g.indexType,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(indexStart) * indexSize),
                            static_cast<GLsizei>(models.size()));
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribDivisor(INSTANCE_MODEL + column, 0);
        glDisableVertexAttribArray(INSTANCE_MODEL + column);
    }
}

// A buffer of its own for each instanced draw of a frame, reused only once that frame has
// left the GPU: refilling one buffer draw after draw makes the driver wait for each draw.
unsigned Gles3Renderer::NextInstanceBuffer() {
    // The frame number picks a pool and nextInstanceBuffer_ walks through it, shared by shadow
    // casters and instanced meshes. With two pools, frame 7 uses pool 1, frame 8 pool 0, and frame
    // 9 returns to pool 1. BeginFrame must have waited on the fences and reset the counter before
    // the first call. A pool grows to the largest number of instanced draws its frames have needed
    // and is kept until the renderer is destroyed.
    auto& pool = instanceBuffers_[static_cast<size_t>(frameNumber_) % instanceBuffers_.size()];
    if (nextInstanceBuffer_ == pool.size()) {
        GLuint id = 0;
        glGenBuffers(1, &id);
        pool.push_back(id);
    }
    return pool[nextInstanceBuffer_++];
}

// Restores the framebuffer but not the viewport, depth function or program; BeginCamera sets
// those, so it must come before any mesh is drawn again.
void Gles3Renderer::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, scaled_ ? targetFbo_ : 0);
}

void Gles3Renderer::EnsureTarget(int width, int height) {
    // Storage is rebuilt just when the size changes. On that path the target is left bound, on
    // this one it is not, so BeginFrame binds it in either case.
    if (targetFbo_ && width == targetWidth_ && height == targetHeight_) return;
    if (!targetFbo_) {
        glGenFramebuffers(1, &targetFbo_);
        glGenRenderbuffers(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, targetColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    // Depth and stencil share one buffer, because canvas masks drawn into this target need stencil
    // bits as well as depth.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("gles3 renderer: the scaled render target is incomplete");
    targetWidth_ = width;
    targetHeight_ = height;
}

void Gles3Renderer::BeginFrame(const FrameInfo& frame) {
    // The wait comes before the frame number moves on, so that the instance buffers of the pool
    // about to be reused are no longer read by the GPU.
    fences_.WaitForSlot();
    ++frameNumber_;
    nextInstanceBuffer_ = 0;
    frame_ = frame;
    // Scales of 0.999 and above, including those over 1, draw straight to the window and save the
    // extra blit.
    scaled_ = frame.renderScale < 0.999f;
    if (scaled_) {
        // A 1280x720 frame at scale 0.75 gives a 960x540 target. The floor of 1 keeps a tiny scale
        // from asking for an empty one.
        EnsureTarget(std::max(1, static_cast<int>(std::lround(frame.width * frame.renderScale))),
                     std::max(1, static_cast<int>(std::lround(frame.height * frame.renderScale))));
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
        glViewport(0, 0, targetWidth_, targetHeight_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, frame.width, frame.height);
    }
    // What no camera covers is black.
    glDisable(GL_SCISSOR_TEST);
    // glClear honours the colour, depth and stencil masks, so they are opened first; otherwise
    // whatever the last frame masked off would keep its old contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (frameNumber_ % 120 == 0) FreeUnused();
}

void Gles3Renderer::BeginCamera(const CameraPassInfo& pass) {
    // Camera rectangles are given in window pixels, while the target may be smaller, so position
    // and size are scaled alike: at 0.5, a rectangle at x = 640 starts at 320.
    const float s = scaled_ ? frame_.renderScale : 1.0f;
    const auto x = static_cast<GLint>(std::lround(pass.pixelRect.x * s));
    const auto y = static_cast<GLint>(std::lround(pass.pixelRect.y * s));
    const auto w = static_cast<GLsizei>(std::lround(pass.pixelRect.width * s));
    const auto h = static_cast<GLsizei>(std::lround(pass.pixelRect.height * s));
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor confines it to this camera's rectangle and
    // leaves other cameras' pixels alone. It is off again for the draws, where the viewport does
    // the job. Clear modes other than the two tested keep what is already there.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (pass.clear == CameraClear::SolidColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clear == CameraClear::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are clockwise in this engine's left-handed frame.
    glFrontFace(GL_CW);
    glUseProgram(meshProgram_.Id());
    glUniformMatrix4fv(mu_.viewProj, 1, GL_FALSE, pass.viewProjection.m);
    // The shader takes a plain dot product with this vector, so any other length would scale the
    // sun's brightness. It points the way the light travels, hence the minus sign in the shader.
    const Vector3 d = pass.sunDirection.Normalized();
    glUniform3f(mu_.sunDir, d.x, d.y, d.z);
    glUniform3f(mu_.sunColor, pass.sunColor.r, pass.sunColor.g, pass.sunColor.b);
    glUniform3f(mu_.ambient, pass.ambient.r, pass.ambient.g, pass.ambient.b);
    glUniform3f(mu_.cameraPos, pass.cameraPosition.x, pass.cameraPosition.y, pass.cameraPosition.z);
    glUniform3f(mu_.fogColor, pass.fogColor.r, pass.fogColor.g, pass.fogColor.b);
    glUniform1i(mu_.tex, 0);
    // The two samplers have different types, and GL refuses to draw when such samplers share a
    // unit. This therefore has to be set even if the camera has no shadows.
    glUniform1i(mu_.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);
    passShadows_ = pass.shadows;
    // Matches neither 0 nor 1, so the first draw of this camera is certain to send the uniform.
    shadowedUniform_ = -1;
    if (pass.shadows) {
        // Shadow-map clip space to texture space happens in the shader (x 0.5 + 0.5).
        glUniformMatrix4fv(mu_.shadowMatrix, 1, GL_FALSE, pass.shadowViewProjection.m);
        // Shadows fade out over the last tenth of their distance. For a distance of 50 the fade
        // length is 5: full strength up to 45, half at 47.5, none at 50. The lower bound keeps the
        // shader from dividing by zero.
        const float fadeLength = std::max(pass.shadowDistance * 0.1f, 1e-3f);
        glUniform3f(mu_.shadowParams, pass.shadowTexelSize * 1.5f, pass.shadowDistance, fadeLength);
    }
    // Fog is kept rather than sent, since whether it applies also depends on the material.
    // SetMaterial must therefore be called after each BeginCamera, even for a material already in
    // use.
    passFog_ = pass.fog;
    fogStart_ = pass.fogStart;
    fogEnd_ = pass.fogEnd;
}

unsigned Gles3Renderer::BindTexture(const Texture* texture, int unit) {
    // A null texture is replaced by Texture::White(), so the shaders can sample without a separate
    // untextured variant.
    if (!texture) texture = Texture::White().get();
    auto& slot = textures_[texture->Id()];
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, slot->id);
    // Pixels, filter and wrap are sent together, so a change to any of them reaches the GPU when
    // the texture's version changes and not before.
    if (slot->version != texture->Version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture->Pixels().data());
        const GLint filter = texture->Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture->Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // A single level is uploaded, so the minifying filter must be one without mipmaps. GL's
        // default expects them and would leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        slot->version = texture->Version();
    }
    slot->lastUsed = frameNumber_;
    return slot->id;
}

// Uniforms go to the program in use, so the mesh program must be current, as BeginCamera leaves
// it. The colour is stored instead of sent because it travels as a vertex attribute with each
// draw.
void Gles3Renderer::SetMaterial(const Material& m) {
    materialColor_ = m.color;
    glUniform1i(mu_.lit, m.lit ? 1 : 0);
    glUniform3f(mu_.fog, fogStart_, fogEnd_, passFog_ && m.fog ? 1.0f : 0.0f);
    BindTexture(m.texture.get(), 0);
    if (m.IsTransparent()) {
        glEnable(GL_BLEND);
        // Alpha uses a source factor of 1 so that coverage adds up properly: alpha 0.5 over an
        // opaque 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
        // Depth writes are off so that a transparent surface does not hide what is drawn behind it
        // later.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Returns with the mesh's vertex array bound on both paths, which the draw calls depend on. The
// reference stays valid when the map grows, because the entries are held by pointer.
Gles3Renderer::GpuMesh& Gles3Renderer::Upload(const Mesh& mesh) {
    auto& slot = meshes_[mesh.Id()];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    GpuMesh& g = *slot;
    glBindVertexArray(g.vao);
    if (g.version != mesh.Version()) {
        const auto& p = mesh.Positions();
        const auto& n = mesh.Normals();
        const auto& c = mesh.Colors();
        const auto& t = mesh.UVs();
        // The positions set the vertex count. Shorter normal, colour or uv lists are filled up
        // with an upward normal, opaque white and (0, 0), so a mesh with positions alone still
        // draws.
        std::vector<MeshVertex> vertices(p.size());
        for (size_t i = 0; i < p.size(); ++i) {
            MeshVertex& v = vertices[i];
            v.position[0] = p[i].x, v.position[1] = p[i].y, v.position[2] = p[i].z;
            const Vector3 nn = i < n.size() ? n[i] : Vector3::Up();
            v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
            const Color32 cc = i < c.size() ? c[i] : Color32{255, 255, 255, 255};
            v.color[0] = cc.r, v.color[1] = cc.g, v.color[2] = cc.b, v.color[3] = cc.a;
            const Vector2 uv = i < t.size() ? t[i] : Vector2{};
            v.uv[0] = uv.x, v.uv[1] = uv.y;
        }
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // This binding is stored in the vertex array bound above, so later draws find the index
        // buffer without binding it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const auto& idx = mesh.Indices();
        if (mesh.GetIndexFormat() == IndexFormat::UInt16) {
            // The mesh hands out its indices in a wider type, so they are narrowed into a copy;
            // the UInt16 format requires each index to be at most 65535.
            std::vector<uint16_t> small(idx.begin(), idx.end());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2), small.data(),
                         GL_STATIC_DRAW);
            g.indexType = GL_UNSIGNED_SHORT;
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
            g.indexType = GL_UNSIGNED_INT;
        }
        g.version = mesh.Version();
    }
    g.lastUsed = frameNumber_;
    return g;
}

void Gles3Renderer::SetShadowed(bool receiveShadows) {
    // Both the camera's pass and the mesh must want shadows. The last value is remembered, so a
    // run of draws with the same answer sends it once.
    const int shadowed = passShadows_ && receiveShadows ? 1 : 0;
    if (shadowed != shadowedUniform_) {
        glUniform1i(mu_.shadowed, shadowed);
        shadowedUniform_ = shadowed;
    }
}

void Gles3Renderer::DrawMesh(const Mesh& mesh, int subMesh, const Matrix4x4& model, bool receiveShadows) {
    GpuMesh& g = Upload(mesh);
    SetShadowed(receiveShadows);
    // The instance attributes' arrays are off here: the shader reads these constant values.
    const MeshInstance instance = InstanceOf(model);
    // Constant attribute values belong to the context, not to the vertex array, so they are set
    // again for each draw and carry over to no particular mesh.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttrib4fv(INSTANCE_MODEL + column, instance.model + 4 * column);
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttrib3fv(INSTANCE_NORMAL + column, instance.normal + 3 * column);
    glVertexAttrib4f(INSTANCE_COLOR, materialColor_.r, materialColor_.g, materialColor_.b, materialColor_.a);
    const SubMesh& sm = mesh.GetSubMesh(subMesh);
    const size_t indexSize = g.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), g.indexType,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * indexSize));
}

void Gles3Renderer::DrawMeshInstanced(const Mesh& mesh, int subMesh, std::span<const Matrix4x4> models,
                                      std::span<const Color> colors, bool receiveShadows) {
    if (models.empty()) return;
    GpuMesh& g = Upload(mesh);
    SetShadowed(receiveShadows);
    // The list is a member so that its memory is reused from draw to draw.
    instances_.clear();
    for (size_t i = 0; i < models.size(); ++i) {
        MeshInstance& instance = instances_.emplace_back(InstanceOf(models[i]));
        // Colours may be fewer than models, or absent; the remaining instances take the colour
        // from the last SetMaterial.
        const Color c = i < colors.size() ? colors[i] : materialColor_;
        instance.color[0] = c.r, instance.color[1] = c.g, instance.color[2] = c.b, instance.color[3] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, NextInstanceBuffer());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)), instances_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // Only while this draw runs, as for shadow casters: lone draws read constant values.
    const auto perInstance = [&](GLuint location, GLint size, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(location, 1);
    };
    // An instance is 29 floats, 116 bytes: the model at 0, the normal matrix at 64 and the colour
    // at 100. Normal column 2 therefore starts at 64 + 2 * 3 * 4 = 88.
    for (GLuint column = 0; column < 4; ++column)
        perInstance(INSTANCE_MODEL + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
    for (GLuint column = 0; column < 3; ++column)
        perInstance(INSTANCE_NORMAL + column, 3, offsetof(MeshInstance, normal) + column * 3 * sizeof(float));
    perInstance(INSTANCE_COLOR, 4, offsetof(MeshInstance, color));
    const SubMesh& sm = mesh.GetSubMesh(subMesh);
    const size_t indexSize = g.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), g.indexType,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * indexSize),
                            static_cast<GLsizei>(models.size()));
    // The locations from 4 to 11 are contiguous, so one loop covers the model, normal and colour
    // attributes. Left enabled, they would make a later DrawMesh of this mesh read the old buffer
    // instead of its constant values.
    for (GLuint location = INSTANCE_MODEL; location <= INSTANCE_COLOR; ++location) {
        glVertexAttribDivisor(location, 0);
        glDisableVertexAttribArray(location);
    }
}

void Gles3Renderer::DrawCanvas(std::span<const CanvasVertex> vertices, std::span<const uint32_t> indices,
                               std::span<const CanvasRun> runs, const Matrix4x4& viewProjection, bool worldSpace) {
    if (runs.empty() || vertices.empty()) return;
    glUseProgram(canvasProgram_.Id());
    glUniformMatrix4fv(cu_.viewProj, 1, GL_FALSE, viewProjection.m);
    glUniform1i(cu_.tex, 0);
    glBindVertexArray(canvasVao_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    // Fills the canvas index buffer, which came back into place with the vertex array bound above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // A world canvas is hidden by nearer geometry, using the depth function BeginCamera set. A
    // screen canvas ignores depth and starts from an empty stencil, so masks from earlier drawing
    // cannot clip it.
    if (worldSpace) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    for (const CanvasRun& run : runs) {
        const CanvasDrawState& s = run.state;
        if (s.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor counts from the lower left corner in whole pixels. A negative width or
            // height is a GL error, so an empty or inverted clip becomes 0 and hides the run.
            glScissor(static_cast<GLint>(std::floor(s.clip.x)), static_cast<GLint>(std::floor(s.clip.y)),
                      static_cast<GLsizei>(std::max(0.0f, std::ceil(s.clip.width))),
                      static_cast<GLsizei>(std::max(0.0f, std::ceil(s.clip.height))));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        switch (s.stencil) {
            case CanvasStencil::None: glDisable(GL_STENCIL_TEST); break;
            // Masks work by run order: a WriteMask run stores its reference wherever it draws, and
            // later runs compare against it. With reference 1, InsideMask draws where the stencil
            // holds 1 and OutsideMask where it holds anything else.
            case CanvasStencil::WriteMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_ALWAYS, s.stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                break;
            case CanvasStencil::InsideMask:
            case CanvasStencil::OutsideMask:
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(s.stencil == CanvasStencil::InsideMask ? GL_EQUAL : GL_NOTEQUAL, s.stencilRef, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
        }
        // A run with writeColor off can shape a mask in the stencil without showing on screen.
        const GLboolean color = s.writeColor ? GL_TRUE : GL_FALSE;
        glColorMask(color, color, color, color);
        BindTexture(s.texture, 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(run.firstIndex) * 4));
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glBindVertexArray(0);
    // A world canvas can be followed by more meshes of the same camera, and their uniforms need
    // the mesh program. After a screen canvas, BeginCamera has to run before meshes are drawn.
    if (worldSpace) glUseProgram(meshProgram_.Id());
}

bool Gles3Renderer::DrawOutline(const OutlineRequest& request) {
    // Creation is tried once. After a failure the flag stays set, so later requests return false
    // without compiling again.
    if (!outline_ && !outlineUnavailable_) outline_ = Gles3OutlinePass::Create();
    outlineUnavailable_ = !outline_;
    if (!outline_) return false;
    // The pass asks for its meshes through this callback, so it shares the cached GPU copies, and
    // outlining a mesh also counts as a use that keeps its copy alive.
    const bool drawn = outline_->Draw(request, [this](const Mesh& mesh) {
        const GpuMesh& g = Upload(mesh);
        return Gles3OutlinePass::MeshBinding{g.vao, g.indexType};
    });
    glUseProgram(meshProgram_.Id());
    return drawn;
}

void Gles3Renderer::EndCameras() {
    glBindVertexArray(0);
    // The scaled image is stretched over the whole window, for example 960x540 to 1280x720 with
    // linear filtering. Anything drawn from here on, such as screen canvases, goes to the window
    // at full resolution.
    if (scaled_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, frame_.width, frame_.height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, frame_.width, frame_.height);
}

void Gles3Renderer::EndFrame() {
    // Undoes what transparent materials and canvases leave behind, then closes the frame that
    // WaitForSlot opened, so each BeginFrame needs one EndFrame.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    fences_.MarkFrameEnd();
}

// Reads the window's framebuffer at the size given to the last BeginFrame, bottom row first, as GL
// stores it. Call it after EndCameras, so that a scaled frame has arrived there, and before the
// buffers are swapped. A zero or negative size returns false and leaves the pixels untouched.
bool Gles3Renderer::ReadPixels(std::vector<Color32>& pixels, int& width, int& height) {
    width = frame_.width;
    height = frame_.height;
    if (width <= 0 || height <= 0) return false;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return glGetError() == GL_NO_ERROR;
}

void Gles3Renderer::FreeUnused() {
    // Erasing an entry runs its destructor, which deletes the GL objects. A mesh or texture drawn
    // again later is simply uploaded anew, as its entry starts from version 0.
    std::erase_if(meshes_, [&](const auto& e) { return frameNumber_ - e.second->lastUsed > KEEP_UNUSED_FRAMES; });
    std::erase_if(textures_, [&](const auto& e) { return frameNumber_ - e.second->lastUsed > KEEP_UNUSED_FRAMES; });
}

}  // namespace Engine
