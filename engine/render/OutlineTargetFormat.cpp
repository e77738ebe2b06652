/*
 * Decides which two-channel format the outline target uses. The extension string is first parsed
 * into support flags, from which the preferred format is chosen. If a target of that format turns
 * out incomplete, the fallback function gives the next one down, ending at RG16Int, which needs no
 * flag.
 */
#include "engine/render/OutlineTargetFormat.h"

namespace Engine {

namespace {
// Compares whole space-separated words, so a longer extension name that merely contains the wanted
// one does not match. Repeated spaces only yield empty words.
bool Has(std::string_view list, std::string_view name) {
    size_t pos = 0;
    while (pos < list.size()) {
        const size_t end = list.find(' ', pos);
        const std::string_view word =
            list.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (word == name) return true;
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return false;
}
}  // namespace

RenderTargetSupport ParseRenderTargetSupport(std::string_view extensions) {
    RenderTargetSupport s;
    // Sampling 16-bit normalised textures and drawing into signed normalised ones are separate.
    s.snorm16 = Has(extensions, "GL_EXT_texture_norm16") && Has(extensions, "GL_EXT_render_snorm");
    s.float32 = Has(extensions, "GL_EXT_color_buffer_float");
    // Full float support counts as half-float support too, so with float32 set the chooser reaches
    // RG16Float first and RG32Float is left to the fallback.
    s.halfFloat = s.float32 || Has(extensions, "GL_EXT_color_buffer_half_float");
    return s;
}

OutlineTargetFormat ChooseOutlineTargetFormat(const RenderTargetSupport& support) {
    if (support.snorm16) return OutlineTargetFormat::RG16Snorm;
    if (support.halfFloat) return OutlineTargetFormat::RG16Float;
    if (support.float32) return OutlineTargetFormat::RG32Float;
    return OutlineTargetFormat::RG16Int;
}

OutlineTargetFormat FallbackOutlineTargetFormat(OutlineTargetFormat format, const RenderTargetSupport& support) {
    // Each case falls through to the next weaker format when its flag is missing. For example,
    // RG16Snorm with only float32 set gives RG32Float. RG16Int returns itself, so a caller that
    // retries must stop there.
    switch (format) {
        case OutlineTargetFormat::RG16Snorm:
            if (support.halfFloat) return OutlineTargetFormat::RG16Float;
            [[fallthrough]];
        case OutlineTargetFormat::RG16Float:
            if (support.float32) return OutlineTargetFormat::RG32Float;
            [[fallthrough]];
        default: return OutlineTargetFormat::RG16Int;
    }
}

const char* OutlineTargetFormatName(OutlineTargetFormat format) {
    switch (format) {
        case OutlineTargetFormat::RG16Snorm: return "RG16 signed normalised";
        case OutlineTargetFormat::RG16Float: return "RG16 float";
        case OutlineTargetFormat::RG32Float: return "RG32 float";
        case OutlineTargetFormat::RG16Int: return "RG16 integer";
    }
    return "?";
}

}  // namespace Engine
