/*
 * Keeps an image as one row-major pixel array with a process-unique id and a version counter. Each
 * successful edit raises the version, which tells a holder of a copy to refresh it, while rejected
 * writes leave it alone. The id stays the same through edits and resizes.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {
// Atomic, so textures built on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

// Sizes below 1 become 1, so there is at least one pixel; the array is sized from the clamped
// members, which are declared before it.
Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      id_(nextTextureId++),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
    ++version_;
}

bool Texture::SetPixels(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = pixels;
    ++version_;
    return true;
}

void Texture::Resize(int width, int height, Color32 fill) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Rows need copying one by one because their stride changes: pixel (1, 1) moves from index 5
    // to 9 when the width goes from 4 to 8.
    std::vector<Color32> resized(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            resized[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    ++version_;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->SetAssetName("White");
        t->SetFilter(FilterMode::Point);
        return t;
    }();
    return white;
}

}  // namespace Engine
