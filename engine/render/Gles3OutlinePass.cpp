/*
 * Draws the requested shapes as a flat mask, spreads the mask pixels' positions outward through
 * shader passes, and blends a coloured rim over the framebuffer bound on entry. Create picks a
 * format and builds the programs; Draw then sizes the targets to the current viewport through
 * EnsureTargets. That step may change format_, so the matching program set is chosen only
 * afterwards. The nearest-point targets swap after each flood pass, which leaves the newest result
 * at index 0.
 */
#include "engine/render/Gles3OutlinePass.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace Engine {

namespace {
const char* SHAPE_VERTEX = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
uniform mat4 uModel;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

const char* SHAPE_FRAGMENT = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A triangle covering the viewport.
const char* FULLSCREEN_VERTEX = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nearest points: normalised positions (none: -1) or whole pixels (none: -32768).
const char* READ_NORMALISED = R"(
uniform highp sampler2D uNearest;
uniform vec2 uSize;
bool Load(ivec2 p, out vec2 pos) {
    vec2 v = texelFetch(uNearest, p, 0).xy;
    pos = v * uSize;
    return v.x > -0.5;
}
)";
// Dividing by uSize keeps stored points between 0 and 1, which leaves -1 free to mean none. On a
// target 200 pixels wide, x = 50.5 is stored as 0.2525 and Load multiplies it back.
const char* WRITE_NORMALISED = R"(
layout(location = 0) out vec2 outNearest;
void Store(bool has, vec2 pos) { outNearest = has ? pos / uSize : vec2(-1.0); }
)";

// Whole pixels are stored, so Load adds back the half that floor drops in Store: 50.5 is kept as
// 50 and read as 50.5.
const char* READ_INTEGER = R"(
uniform highp isampler2D uNearest;
uniform vec2 uSize;
bool Load(ivec2 p, out vec2 pos) {
    ivec2 v = texelFetch(uNearest, p, 0).xy;
    pos = vec2(v) + 0.5;
    return v.x > -30000;
}
)";
const char* WRITE_INTEGER = R"(
layout(location = 0) out ivec2 outNearest;
void Store(bool has, vec2 pos) { outNearest = has ? ivec2(floor(pos)) : ivec2(-32768); }
)";

// A covered pixel stores its own centre as its nearest point; the others store none and wait for
// the flood to reach them.
const char* INIT_BODY = R"(
uniform highp sampler2D uSilhouette;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    Store(texelFetch(uSilhouette, p, 0).r > 0.5, vec2(p) + 0.5);
}
)";

// One pass along one axis: a pixel compares the points held by itself and by the pixels one step
// to either side, and keeps the closest. With a step of 4 on x, pixel 10 reads pixels 6, 10 and
// 14; if only pixel 6 holds a point, 3.5, the distance is 7 and 3.5 is stored. Neighbours beyond
// the target are skipped because texelFetch is undefined there.
const char* FLOOD_BODY = R"(
uniform vec2 uAxisWidth;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec2 here = vec2(p) + 0.5;
    ivec2 size = ivec2(uSize);
    ivec2 step = ivec2(uAxisWidth);
    bool found = false;
    vec2 best = vec2(0.0);
    float bestDistance = 1e30;
    for (int i = -1; i <= 1; ++i) {
        ivec2 q = p + step * i;
        if (q.x < 0 || q.y < 0 || q.x >= size.x || q.y >= size.y) continue;
        vec2 pos;
        if (!Load(q, pos)) continue;
        vec2 d = pos - here;
        float dd = dot(d, d);
        if (dd < bestDistance) {
            bestDistance = dd;
            best = pos;
            found = true;
        }
    }
    Store(found, best);
}
)";

// Within the width outside the silhouette, the colour fades out over the last pixel.
const char* OUTLINE_BODY = R"(
uniform highp sampler2D uSilhouette;
uniform vec2 uOrigin;
uniform vec4 uColor;
uniform float uWidth;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy - uOrigin);
    if (texelFetch(uSilhouette, p, 0).r > 0.5) discard;
    vec2 pos;
    if (!Load(p, pos)) discard;
    float a = clamp(uWidth - length(pos - (vec2(p) + 0.5)) + 1.0, 0.0, 1.0);
    if (a <= 0.0) discard;
    fragColor = vec4(uColor.rgb, uColor.a * a);
}
)";

// The order matters: the version line must come first, and `read` declares the uSize that `write`
// and the bodies use. The outline program passes an empty `write` because its body declares its
// own output.
std::string Fragment(const char* read, const char* write, const char* body) {
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + read + write + body;
}

struct FormatInfo {
    GLenum internal, format, type;
    bool integer;
};
// The integer flag also selects the shader set, since an integer texture needs an isampler2D and
// an ivec2 output. RG16Int leaves the switch so that every path returns a value.
FormatInfo InfoOf(OutlineTargetFormat f) {
    switch (f) {
        case OutlineTargetFormat::RG16Snorm: return {GL_RG16_SNORM_EXT, GL_RG, GL_SHORT, false};
        case OutlineTargetFormat::RG16Float: return {GL_RG16F, GL_RG, GL_HALF_FLOAT, false};
        case OutlineTargetFormat::RG32Float: return {GL_RG32F, GL_RG, GL_FLOAT, false};
        case OutlineTargetFormat::RG16Int: break;
    }
    return {GL_RG16I, GL_RG_INTEGER, GL_SHORT, true};
}

// Applies to the texture bound on the active unit. The targets have a single level, while GL's
// default minifying filter expects mipmaps and would make them incomplete; integer textures also
// cannot be filtered linearly.
void NearestFilter() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
std::optional<RenderTargetSupport> supportOverride;
// Written when EnsureTargets has built a full set, so it includes any fallback; reusing existing
// targets leaves it alone.
std::optional<OutlineTargetFormat> lastFormat;
}  // namespace

std::optional<OutlineTargetFormat> Gles3OutlinePass::LastFormat() { return lastFormat; }
void Gles3OutlinePass::OverrideSupport(std::optional<RenderTargetSupport> support) { supportOverride = support; }

std::unique_ptr<Gles3OutlinePass> Gles3OutlinePass::Create() {
    std::unique_ptr<Gles3OutlinePass> pass(new Gles3OutlinePass());
    std::string extensions;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    // The names are joined with spaces into the single string that the parser takes.
    for (GLint i = 0; i < count; ++i)
        if (const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i))))
            extensions.append(name).push_back(' ');
    pass->support_ = supportOverride ? *supportOverride : ParseRenderTargetSupport(extensions);
    pass->format_ = ChooseOutlineTargetFormat(pass->support_);
    // Returning here destroys the half-made pass, and its destructor copes with ids that are still
    // 0.
    if (!pass->BuildPrograms()) return nullptr;
    // The fullscreen triangle is computed from gl_VertexID, so its draws use a vertex array with
    // no attributes instead of whichever mesh was bound last.
    glGenVertexArrays(1, &pass->emptyVao_);
    return pass;
}

// Both encodings are built up front because EnsureTargets may later fall back from a normalised or
// float format to the integer one.
bool Gles3OutlinePass::BuildPrograms() {
    const auto build = [](FloodPrograms& p, const char* read, const char* write, const std::string& name) {
        return p.init.Build(FULLSCREEN_VERTEX, Fragment(read, write, INIT_BODY).c_str(), name + " seed") &&
               p.flood.Build(FULLSCREEN_VERTEX, Fragment(read, write, FLOOD_BODY).c_str(), name + " flood") &&
               p.outline.Build(FULLSCREEN_VERTEX, Fragment(read, "", OUTLINE_BODY).c_str(), name);
    };
    return silhouette_.Build(SHAPE_VERTEX, SHAPE_FRAGMENT, "outline silhouette") &&
           build(normalised_, READ_NORMALISED, WRITE_NORMALISED, "outline") &&
           build(integer_, READ_INTEGER, WRITE_INTEGER, "outline (integer)");
}

Gles3OutlinePass::~Gles3OutlinePass() {
    ReleaseTargets();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// GL ignores zero ids on deletion, so the pairs need no check. Clearing the ids and the size makes
// a second call harmless and forces EnsureTargets to rebuild.
void Gles3OutlinePass::ReleaseTargets() {
    if (silhouetteTex_) glDeleteTextures(1, &silhouetteTex_);
    if (silhouetteFbo_) glDeleteFramebuffers(1, &silhouetteFbo_);
    glDeleteTextures(2, nearestTex_);
    glDeleteFramebuffers(2, nearestFbo_);
    silhouetteTex_ = silhouetteFbo_ = 0;
    nearestTex_[0] = nearestTex_[1] = nearestFbo_[0] = nearestFbo_[1] = 0;
    width_ = height_ = 0;
}

bool Gles3OutlinePass::EnsureTargets(int width, int height) {
    // A non-zero silhouette framebuffer stands for the whole set, because every failure below
    // releases all targets before returning.
    if (silhouetteFbo_ && width == width_ && height == height_) return true;
    ReleaseTargets();
    glGenTextures(1, &silhouetteTex_);
    glBindTexture(GL_TEXTURE_2D, silhouetteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    NearestFilter();
    glGenFramebuffers(1, &silhouetteFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, silhouetteFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, silhouetteTex_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("outline: the silhouette target is incomplete");
        ReleaseTargets();
        return false;
    }
    glGenTextures(2, nearestTex_);
    glGenFramebuffers(2, nearestFbo_);
    // Each turn gives the same two textures storage in the current format and tests both
    // framebuffers. A GL error counts as incomplete too, so a refused format also moves on to the
    // next choice.
    for (;;) {
        const FormatInfo info = InfoOf(format_);
        bool complete = true;
        for (int i = 0; i < 2; ++i) {
            glBindTexture(GL_TEXTURE_2D, nearestTex_[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info.internal), width, height, 0, info.format, info.type,
                         nullptr);
            NearestFilter();
            glBindFramebuffer(GL_FRAMEBUFFER, nearestFbo_[i]);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, nearestTex_[i], 0);
            complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        while (glGetError() != GL_NO_ERROR) complete = false;
        if (complete) break;
        // The integer format is the last resort, so its failure ends the loop.
        if (format_ == OutlineTargetFormat::RG16Int) {
            Log::Error("outline: no nearest-point target can be drawn into");
            ReleaseTargets();
            return false;
        }
        const OutlineTargetFormat next = FallbackOutlineTargetFormat(format_, support_);
        Log::Warning(std::string("outline: ") + OutlineTargetFormatName(format_) + " targets are incomplete, using " +
                     OutlineTargetFormatName(next));
        // The fallback is kept in the member, so a later resize starts from the format that worked
        // instead of retrying the refused one.
        format_ = next;
    }
    width_ = width;
    height_ = height;
    lastFormat = format_;
    return true;
}

bool Gles3OutlinePass::Draw(const OutlineRequest& request, const MeshBinder& bindMesh) {
    if (request.shapes.empty()) return true;
    // Read before EnsureTargets, which binds its own framebuffers while rebuilding.
    GLint target = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2], h = viewport[3];
    if (w <= 0 || h <= 0 || !EnsureTargets(w, h)) return false;

    // Inherited state would spoil the offscreen passes: a scissor or colour mask would limit even
    // the clear, and blending would mix stored positions. With depth and culling off, the mask
    // covers a shape's full outline, whichever way its triangles face.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, w, h);

    // Silhouette.
    glBindFramebuffer(GL_FRAMEBUFFER, silhouetteFbo_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(silhouette_.Id());
    glUniformMatrix4fv(silhouette_.Uniform("uViewProj"), 1, GL_FALSE, request.viewProjection.m);
    const int modelLocation = silhouette_.Uniform("uModel");
    for (const OutlineShape& shape : request.shapes) {
        // A shape with no mesh or an unknown submesh is left out; the rest are still outlined.
        if (!shape.mesh || shape.subMesh < 0 || shape.subMesh >= shape.mesh->SubMeshCount()) continue;
        const MeshBinding b = bindMesh(*shape.mesh);
        glBindVertexArray(b.vao);
        glUniformMatrix4fv(modelLocation, 1, GL_FALSE, shape.model.m);
        const SubMesh& sm = shape.mesh->GetSubMesh(shape.subMesh);
        const size_t indexSize = b.indexType == GL_UNSIGNED_SHORT ? 2 : 4;
        // GL takes the start as a byte offset: index 300 with 16-bit indices becomes 600.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), b.indexType,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * indexSize));
    }

    const FloodPrograms& p = InfoOf(format_).integer ? integer_ : normalised_;
    glBindVertexArray(emptyVao_);
    // Leaves the program in use and unit 0 active, so callers set their remaining uniforms after
    // it. A uniform the program lacks has location -1, which GL ignores.
    auto fullscreen = [](const Gles3Program& program, unsigned source, float wf, float hf) {
        glUseProgram(program.Id());
        glUniform2f(program.Uniform("uSize"), wf, hf);
        glUniform1i(program.Uniform("uNearest"), 0);
        glUniform1i(program.Uniform("uSilhouette"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source);
    };
    const float wf = static_cast<float>(w), hf = static_cast<float>(h);
    // The mask stays on unit 1 for all later passes, as fullscreen rebinds only unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, silhouetteTex_);

    // Seed, then flood each axis: nearest points go back and forth between the two targets.
    glBindFramebuffer(GL_FRAMEBUFFER, nearestFbo_[0]);
    // The seed shader never calls Load, so no nearest-point texture is needed.
    fullscreen(p.init, 0, wf, hf);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    const int axisLocation = p.flood.Uniform("uAxisWidth");
    for (const float step : request.stepWidths) {
        for (int axis = 0; axis < 2; ++axis) {
            glBindFramebuffer(GL_FRAMEBUFFER, nearestFbo_[1]);
            fullscreen(p.flood, nearestTex_[0], wf, hf);
            // The shader truncates this to whole pixels, so a step below 1 would only compare a
            // pixel with itself.
            glUniform2f(axisLocation, axis == 0 ? step : 0.0f, axis == 1 ? step : 0.0f);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            // Framebuffer and texture swap together, since each framebuffer draws into the texture
            // of the same index. The next pass then reads the fresh result and never samples the
            // texture it is drawing into.
            std::swap(nearestFbo_[0], nearestFbo_[1]);
            std::swap(nearestTex_[0], nearestTex_[1]);
        }
    }

    // The outline over the camera's picture.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(viewport[0], viewport[1], w, h);
    glEnable(GL_BLEND);
    // Alpha uses a factor of one so that it builds up as coverage: a half-transparent rim over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    fullscreen(p.outline, nearestTex_[0], wf, hf);
    // gl_FragCoord counts from the framebuffer's corner but the targets start at 0: with the
    // viewport at x = 100, pixel 130 reads texel 30.
    glUniform2f(p.outline.Uniform("uOrigin"), static_cast<float>(viewport[0]), static_cast<float>(viewport[1]));
    glUniform4f(p.outline.Uniform("uColor"), request.color.r, request.color.g, request.color.b, request.color.a);
    // At width 3, a pixel 3 away from its nearest point is solid, one 3.5 away has half the alpha
    // and one 4 away is dropped.
    glUniform1f(p.outline.Uniform("uWidth"), request.width);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    // Sets fixed values, not the ones found on entry: scissor, stencil and culling stay off for
    // whatever draws next.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

}  // namespace Engine
