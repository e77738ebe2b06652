/*
 * Turns a TrueType file into line metrics and cached glyph bitmaps packed in one texture. On a
 * cache miss GetGlyph measures the glyph, asks Place for room, copies the coverage into the atlas
 * and stores the result. Place may call Grow, which rescales the uv of every cached glyph, so uvs
 * copied out earlier hold only while AtlasGeneration stays the same. The const methods change the
 * cache, shelf position and generation without a lock, so calls that may rasterise must not
 * overlap on one font.
 */
#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wcast-qual"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {
// The width is fixed and only the height grows, so the row stride used to write pixels stays the
// same.
constexpr int ATLAS_WIDTH = 1024;
constexpr int FIRST_ATLAS_HEIGHT = 512;
constexpr int MAX_ATLAS_HEIGHT = 4096;
// Empty texels between neighbours keep filtered sampling from picking up the next glyph's edge.
constexpr int PADDING = 1;

std::string& DefaultPath() {
    static std::string path;
    return path;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as a failure, so the parser gets at least one byte.
    return !out.empty();
}
}  // namespace

struct Font::Face {
    // stbtt_InitFont keeps a pointer into these bytes, so they must stay unchanged for as long as
    // info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;

    bool Load(const std::string& path) {
        if (!ReadFile(path, data)) return false;
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        return true;
    }
    // Font units to pixels by em size: with 2048 units per em, size 16 gives 16 / 2048 =
    // 0.0078125.
    float Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
};

// Defined here because destroying the unique_ptr members needs the complete Face type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Font> font(new Font());
    font->regular_ = std::make_unique<Face>();
    if (!font->regular_->Load(path)) {
        Log::Error("Font '" + path + "' cannot be read as a TrueType font");
        return nullptr;
    }
    const std::filesystem::path p(path);
    // fonts/Title.ttf looks for fonts/Title-Bold.ttf.
    const auto boldPath = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
    if (std::filesystem::exists(boldPath)) {
        font->bold_ = std::make_unique<Face>();
        // An unreadable bold file is dropped without failing the load; HasRealBold then reports
        // false and GetGlyph uses the regular face.
        if (!font->bold_->Load(boldPath.string())) font->bold_.reset();
    }
    font->atlas_ = std::make_shared<Texture>(ATLAS_WIDTH, FIRST_ATLAS_HEIGHT, Color32{255, 255, 255, 0});
    font->atlas_->SetAssetName(p.stem().string() + " Atlas");
    font->SetAssetName(p.stem().string());
    return font;
}

void Font::SetDefaultPath(std::string path) { DefaultPath() = std::move(path); }

// Walks the candidates in order of preference on each call, so a path set later takes effect on
// the next one. The cached font is returned once its own path is reached, which means a better
// candidate that has since become loadable replaces it.
std::shared_ptr<Font> Font::Default() {
    static std::shared_ptr<Font> font;
    static std::string loadedFrom;
    std::vector<std::string> candidates;
    if (!DefaultPath().empty()) candidates.push_back(DefaultPath());
    candidates.push_back(Content::Root() + "/fonts/DejaVuSans.ttf");
    candidates.push_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (const auto& path : candidates) {
        if (font && path == loadedFrom) return font;
        if (!std::filesystem::exists(path)) {
            if (path == DefaultPath()) Log::Error("Font '" + path + "' does not exist; using DejaVu Sans");
            continue;
        }
        if (auto f = Load(path)) {
            font = f;
            loadedFrom = path;
            return font;
        }
    }
    // Reached when no candidate loads now: the font from an earlier call, or null if there was
    // none.
    return font;
}

float Font::Ascent(float size) const { return static_cast<float>(regular_->ascent) * regular_->Scale(size); }
// TrueType descents are normally negative, hence the sign change here and the subtraction in
// LineHeight. With ascent 1900, descent -480, gap 0 and scale 0.0078125, a line is 2380 units,
// about 18.6 pixels.
float Font::Descent(float size) const { return -static_cast<float>(regular_->descent) * regular_->Scale(size); }
float Font::LineHeight(float size) const {
    return static_cast<float>(regular_->ascent - regular_->descent + regular_->lineGap) * regular_->Scale(size);
}

float Font::Kerning(uint32_t a, uint32_t b, float size, bool bold) const {
    const Face& face = bold && bold_ ? *bold_ : *regular_;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(a), static_cast<int>(b))) *
           face.Scale(size);
}

// Packs glyphs left to right on shelves stacked upwards from row 0 of the texture. At shelfX_ 1000
// a glyph 20 wide ends at 1021 with its padding and fits in 1024; another of that width would need
// 1042, so it opens a new shelf above the tallest glyph of the old one.
bool Font::Place(int w, int h, int& x, int& y) const {
    if (w + 2 * PADDING > ATLAS_WIDTH) return false;
    if (shelfX_ + w + PADDING > ATLAS_WIDTH) {
        shelfY_ += shelfHeight_ + PADDING;
        shelfX_ = PADDING;
        shelfHeight_ = 0;
    }
    // Doubles the height until the glyph fits, from 512 up to 4096 at most.
    while (shelfY_ + h + PADDING > atlas_->Height()) {
        if (atlas_->Height() >= MAX_ATLAS_HEIGHT) return false;
        Grow();
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + PADDING;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void Font::Grow() const {
    // Rows keep their place from the bottom, so only the v coordinates change.
    const int oldHeight = atlas_->Height(), newHeight = oldHeight * 2;
    // Resized in place: draws already queued this frame keep a valid texture.
    atlas_->Resize(ATLAS_WIDTH, newHeight, Color32{255, 255, 255, 0});
    // Doubling gives k = 0.5: a glyph at v 0.8 moves to 0.4, which is the same texel row in the
    // taller texture.
    const float k = static_cast<float>(oldHeight) / static_cast<float>(newHeight);
    for (auto& [key, g] : glyphs_) g.uv = Rect(g.uv.x, g.uv.y * k, g.uv.width, g.uv.height * k);
    // Tells holders of copied uvs that their quads are out of date.
    ++generation_;
}

// The returned reference stays valid while the font lives, since unordered_map keeps elements in
// place on rehash and nothing here erases them. A later Grow still rewrites its uv.
const Glyph& Font::GetGlyph(uint32_t codepoint, float pixelSize, bool bold) const {
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 1000);
    const bool realBold = bold && bold_;
    // Size sits in the high 32 bits and real bold in bit 31, above the Unicode range that ends at
    // 0x10FFFF. Without a bold face both weights share one entry.
    const uint64_t key = (static_cast<uint64_t>(size) << 32) | (realBold ? (1ull << 31) : 0) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const Face& face = realBold ? *bold_ : *regular_;
    int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    // Glyph index 0 means the face lacks the code point. A missing space keeps index 0, so it
    // isn't drawn as a replacement mark.
    if (index == 0 && codepoint != ' ') index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(MISSING_GLYPH));
    const float scale = face.Scale(static_cast<float>(size));
    Glyph g;
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&face.info, index, &advance, &lsb);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face.info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    int ax = 0, ay = 0;
    // Blank glyphs such as a space have an empty box: they take no atlas room and keep just their
    // advance.
    if (w > 0 && h > 0 && Place(w, h, ax, ay)) {
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_MakeGlyphBitmap(&face.info, bitmap.data(), w, h, w, scale, scale, index);
        auto& pixels = atlas_->MutablePixels();
        for (int row = 0; row < h; ++row) {
            // Bitmap rows go top down, texture rows bottom up.
            const int ty = ay + h - 1 - row;
            for (int col = 0; col < w; ++col)
                pixels[static_cast<size_t>(ty) * ATLAS_WIDTH + static_cast<size_t>(ax + col)].a =
                    bitmap[static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(col)];
        }
        atlas_->MarkChanged();
        // The height is read after Place, which may have grown the atlas; this glyph isn't in the
        // cache yet, so Grow has not rescaled it.
        const float aw = static_cast<float>(ATLAS_WIDTH), ah = static_cast<float>(atlas_->Height());
        g.uv = Rect(static_cast<float>(ax) / aw, static_cast<float>(ay) / ah, static_cast<float>(w) / aw,
                    static_cast<float>(h) / ah);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        g.offsetX = static_cast<float>(x0);
        // stb_truetype's y runs down, so a top edge at -12 becomes 12 above the baseline.
        g.offsetY = static_cast<float>(-y0);
    } else if (w > 0 && h > 0) {
        Log::Warning("Font '" + AssetName() + "': the glyph atlas is full");
    }
    // A glyph that found no room is cached too, with zero size and its advance, so text keeps its
    // spacing and the warning comes once per key.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace Engine
