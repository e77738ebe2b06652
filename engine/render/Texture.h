#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color32.h"

namespace Engine {

enum class FilterMode : uint8_t { Point, Bilinear };
enum class WrapMode : uint8_t { Clamp, Repeat };

// An RGBA8 image in memory, rows bottom to top (as GLES samples them). The GPU copy is made
// by the backend and refreshed whenever Version() changes, so a glyph atlas may grow a
// region at a time.
class Texture : public Asset {
public:
    Texture(int width, int height, Color32 fill = {255, 255, 255, 255});

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Unique for the process; backends key their GPU copies by it.
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode f) {
        filter_ = f;
        ++version_;
    }
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode w) {
        wrap_ = w;
        ++version_;
    }

    Color32 GetPixel(int x, int y) const;
    // Out-of-range pixels are ignored.
    void SetPixel(int x, int y, Color32 c);
    // Replaces every pixel; the size must match.
    bool SetPixels(const std::vector<Color32>& pixels);
    // Keeps the pixels that still fit at their place from the bottom-left; new ones get fill.
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    // Marks the image changed after writes through MutablePixels.
    void MarkChanged() { ++version_; }
    std::vector<Color32>& MutablePixels() { return pixels_; }
    const std::vector<Color32>& Pixels() const { return pixels_; }

    // A shared 1x1 opaque white texture, the texture of untextured draws.
    static const std::shared_ptr<Texture>& White();

private:
    int width_, height_;
    uint64_t id_;
    uint64_t version_ = 1;
    FilterMode filter_ = FilterMode::Bilinear;
    WrapMode wrap_ = WrapMode::Clamp;
    std::vector<Color32> pixels_;
};

}  // namespace Engine
