#pragma once
#include <string>
#include <vector>

#include "engine/math/Color32.h"

namespace Engine {

class PngWriter {
public:
    // pixels: rows bottom to top (as GLES reads them); the file is written top row first.
    // False (logged) when the size does not match or the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<Color32>& pixels);
};

}  // namespace Engine
