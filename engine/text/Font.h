#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"

namespace Engine {

class Texture;

// Metrics and atlas place of one rasterised glyph, in pixels of its size.
struct Glyph {
    float advance = 0;  // pen movement
    float offsetX = 0;  // left edge of the bitmap from the pen
    float offsetY = 0;  // top edge of the bitmap above the baseline
    float width = 0, height = 0;
    Rect uv;  // in the atlas, (0, 0) bottom-left
};

// A TrueType font with a glyph atlas that grows as glyphs are asked for. The regular face
// comes from the file; bold uses the file's bold sibling when one exists beside it
// (Name-Bold.ttf), else the regular face drawn twice, one pixel apart.
class Font : public Asset {
public:
    ~Font() override;
    // Null (with a logged error) when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The UI font: the file named by SetDefaultPath, else fonts/DejaVuSans.ttf under the
    // assets folder, else the system's DejaVu Sans. Null when none can be read.
    static std::shared_ptr<Font> Default();
    static void SetDefaultPath(std::string path);

    // Line metrics at a pixel size.
    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // positive, below the baseline
    float LineHeight(float pixelSize) const;
    float Kerning(uint32_t a, uint32_t b, float pixelSize, bool bold) const;
    bool HasRealBold() const { return bold_ != nullptr; }

    // Sizes are rounded to whole pixels for the atlas.
    // Rasterises on first use (the atlas is a cache, so this is const).
    const Glyph& GetGlyph(uint32_t codepoint, float pixelSize, bool bold) const;
    // White RGB, coverage in alpha.
    const Texture& Atlas() const { return *atlas_; }
    const std::shared_ptr<Texture>& AtlasTexture() const { return atlas_; }
    // Grows when the atlas is replaced by a larger one: quads built before then must be rebuilt.
    int AtlasGeneration() const { return generation_; }
    // Drawn for code points the font lacks.
    static constexpr uint32_t MISSING_GLYPH = 0xFFFD;

    struct Face;  // one TrueType file

private:
    Font() = default;
    bool Place(int w, int h, int& x, int& y) const;
    void Grow() const;

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    std::shared_ptr<Texture> atlas_;
    mutable std::unordered_map<uint64_t, Glyph> glyphs_;
    mutable int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    mutable int generation_ = 0;
};

}  // namespace Engine
