/*
 * Writes a pixel buffer to a PNG file through stb_image_write. The size is checked first, then the
 * rows are copied in reverse order into a byte buffer, which is encoded in one call.
 */
#include "engine/render/PngWriter.h"

#include <cstring>

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<Color32>& pixels) {
    // The signs are tested before the casts, since a negative size would turn into a huge size_t.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::Error("PNG '" + path + "': the pixels do not match the size");
        return false;
    }
    // Rows top first, as PNG stores them.
    std::vector<unsigned char> rows(pixels.size() * 4);
    const size_t stride = static_cast<size_t>(width) * 4;
    // With height 3, source row 0 lands in row 2 and row 2 in row 0. Copying whole rows relies on
    // Color32 being four bytes in red, green, blue, alpha order.
    for (int y = 0; y < height; ++y)
        std::memcpy(rows.data() + static_cast<size_t>(height - 1 - y) * stride,
                    pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), stride);
    if (!stbi_write_png(path.c_str(), width, height, 4, rows.data(), static_cast<int>(stride))) {
        Log::Error("PNG '" + path + "': cannot write the file");
        return false;
    }
    return true;
}

}  // namespace Engine
