#pragma once
#include <string_view>

namespace Engine {

// The two-channel render target that holds the outline's nearest points. Two 16-bit signed
// normalised channels are best but are an extension on GLES 3 that software rasterisers and
// many phones lack; 16-bit integer channels are renderable everywhere.
enum class OutlineTargetFormat { RG16Snorm, RG16Float, RG32Float, RG16Int };

struct RenderTargetSupport {
    bool snorm16 = false;    // 16-bit signed normalised textures that can be drawn into
    bool halfFloat = false;  // half-float colour buffers
    bool float32 = false;    // float colour buffers
};

// From the context's extension names (separated by spaces).
RenderTargetSupport ParseRenderTargetSupport(std::string_view extensions);
// The best supported format.
OutlineTargetFormat ChooseOutlineTargetFormat(const RenderTargetSupport& support);
// The next one to try when a target of `format` turns out incomplete; RG16Int is the last.
OutlineTargetFormat FallbackOutlineTargetFormat(OutlineTargetFormat format, const RenderTargetSupport& support);
const char* OutlineTargetFormatName(OutlineTargetFormat format);

}  // namespace Engine
