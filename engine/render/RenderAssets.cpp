// Content kinds of the render module (keys other than "kind" and "name" are optional):
//   {"kind": "Mesh", "name": "Crate", "Primitive": "Box", "Size": [1, 1, 1], "Color": "#8B6B3A"}
//     Box: Size | Plane: Width, Depth | Cylinder, Cone: Radius, Height, Segments |
//     Sphere: Radius, Segments, Rings | Capsule: Radius, Height, Segments, CapRings |
//     Extrude: Outline [[x, z], ...], Height
//   {"kind": "Mesh", "name": "Jeep", "Parts": [{"Primitive": "Box", ..., "Position": [x, y, z],
//     "Rotation": [x, y, z], "Scale": [x, y, z], "SubMesh": 1}, ...]}   one submesh per SubMesh index
//   {"kind": "Material", "name": "Concrete", "Color": [0.6, 0.6, 0.6], "Texture": "Name", "Lit": true,
//    "Transparent": false, "RenderQueue": 0, "Fog": true}
//   {"kind": "Texture", "name": "Icons", "File": "textures/icons.png" | "Width": 4, "Height": 4, "Color": "#FFFFFF",
//    "Filter": "Point" | "Bilinear", "Wrap": "Clamp" | "Repeat"}
//   {"kind": "Sprite", "name": "Coin", "Texture": "Icons", "Rect": [x, y, w, h], "Pivot": [0.5, 0.5],
//    "PixelsPerUnit": 100, "Border": [left, bottom, right, top]}
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/RefCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {

// Reads an optional key through its field codec; false when present and bad.
template <class T>
bool Optional(const nlohmann::json& def, const char* key, T& out, FieldResolver& r) {
    // A missing key counts as success and leaves out untouched, so whatever the caller put there
    // beforehand is the default. Many callers ignore the result: the error is already reported
    // through r and loading goes on.
    auto it = def.find(key);
    if (it == def.end()) return true;
    if (FieldCodec<T>::Read(*it, out, r)) return true;
    r.Error(std::string("bad \"") + key + "\"");
    return false;
}

// Reads every key whichever primitive is asked for, so a bad value is reported even when that
// shape does not use it. An empty definition gives a white 1 x 1 x 1 box. Null means that the
// shape could not be built and that the error has been reported.
std::shared_ptr<Mesh> BuildPrimitive(const nlohmann::json& def, FieldResolver& r) {
    std::string primitive = "Box";
    Color color = Color::White();
    Optional(def, "Primitive", primitive, r);
    Optional(def, "Color", color, r);
    const Color32 c(color);
    float radius = 0.5f, height = 1, width = 1, depth = 1;
    int segments = 12, rings = 8, capRings = 3;
    Vector3 size = Vector3::One();
    Optional(def, "Radius", radius, r);
    Optional(def, "Height", height, r);
    Optional(def, "Width", width, r);
    Optional(def, "Depth", depth, r);
    Optional(def, "Segments", segments, r);
    Optional(def, "Rings", rings, r);
    Optional(def, "CapRings", capRings, r);
    Optional(def, "Size", size, r);
    if (primitive == "Box") return MeshBuilder::Box(size, c);
    if (primitive == "Plane") return MeshBuilder::Plane(width, depth, c);
    if (primitive == "Cylinder") return MeshBuilder::Cylinder(radius, height, segments, c);
    if (primitive == "Cone") return MeshBuilder::Cone(radius, height, segments, c);
    if (primitive == "Sphere") return MeshBuilder::Sphere(radius, segments, rings, c);
    if (primitive == "Capsule") return MeshBuilder::Capsule(radius, height, segments, capRings, c);
    if (primitive == "Extrude") {
        std::vector<Vector2> outline;
        // A malformed outline has been reported by now, so it stops here without a second message.
        // A missing one passes as an empty list and is caught by the null mesh below.
        if (!Optional(def, "Outline", outline, r)) return nullptr;
        auto mesh = MeshBuilder::Extrude(outline, height, c);
        if (!mesh) r.Error("\"Outline\" needs at least 3 points");
        return mesh;
    }
    r.Error("unknown primitive '" + primitive + "' (Box, Plane, Cylinder, Cone, Sphere, Capsule, Extrude)");
    return nullptr;
}

// Without "Parts" the definition itself is a single primitive. With it, the parts are built one by
// one, grouped by index, and combined in two stages: first the parts of each group, then the
// groups.
std::shared_ptr<Asset> LoadMesh(const nlohmann::json& def, FieldResolver& r) {
    auto parts = def.find("Parts");
    if (parts == def.end()) return BuildPrimitive(def, r);
    if (!parts->is_array() || parts->empty()) {
        r.Error("\"Parts\" must be a non-empty array");
        return nullptr;
    }
    // Parts of one SubMesh index are merged into that submesh, submeshes in ascending index.
    std::map<int, std::vector<CombineInstance>> bySubMesh;
    // A part that fails is reported and skipped, and the others still make up the mesh.
    for (const auto& part : *parts) {
        if (!part.is_object()) {
            r.Error("every part is an object");
            continue;
        }
        auto mesh = BuildPrimitive(part, r);
        if (!mesh) continue;
        Vector3 position, scale = Vector3::One();
        Quaternion rotation;
        int subMesh = 0;
        Optional(part, "Position", position, r);
        Optional(part, "Rotation", rotation, r);
        Optional(part, "Scale", scale, r);
        Optional(part, "SubMesh", subMesh, r);
        // The matrix carries the part's placement, which is applied when its group is merged.
        // Several parts may share an index; the map creates a group on first use and keeps the
        // groups sorted.
        bySubMesh[subMesh].push_back({mesh, 0, Matrix4x4::TRS(position, rotation, scale)});
    }
    // No part survived, and each failure has been reported already.
    if (bySubMesh.empty()) return nullptr;
    std::vector<CombineInstance> perSubMesh;
    // The indices only set the order, and gaps close up. Parts with SubMesh 0, 5 and 5 make two
    // groups, so the mesh gets two submeshes and the parts marked 5 end up in the second, at index
    // 1.
    for (auto& [index, list] : bySubMesh) {
        auto merged = std::make_shared<Mesh>();
        merged->CombineMeshes(list, true, true);
        // The parts were placed during the merge above, so the groups need no further transform.
        perSubMesh.push_back({merged, 0, Matrix4x4::Identity()});
    }
    auto mesh = std::make_shared<Mesh>();
    // Unlike the first stage, this one must keep its inputs apart, or the submeshes just formed
    // would collapse into one.
    mesh->CombineMeshes(perSubMesh, false, false);
    return mesh;
}

// Reads straight into the new material, so its own member defaults stand for absent keys. A bad
// key is reported but the material is still returned. "Transparent" goes through a local because
// it is a boolean in content and a blend mode in the material.
std::shared_ptr<Asset> LoadMaterial(const nlohmann::json& def, FieldResolver& r) {
    auto m = std::make_shared<Material>();
    bool transparent = false;
    Optional(def, "Color", m->color, r);
    Optional(def, "Lit", m->lit, r);
    Optional(def, "Transparent", transparent, r);
    Optional(def, "RenderQueue", m->renderQueue, r);
    Optional(def, "Fog", m->fog, r);
    Optional(def, "Texture", m->texture, r);
    m->blend = transparent ? BlendMode::Transparent : BlendMode::Opaque;
    return m;
}

// Takes the pixels from a PNG when "File" is given, otherwise makes a texture of one colour.
// "Width", "Height" and "Color" are read only in the second case. Filter and wrap apply to both.
std::shared_ptr<Asset> LoadTexture(const nlohmann::json& def, FieldResolver& r) {
    std::string file, filter = "Bilinear", wrap = "Clamp";
    Optional(def, "File", file, r);
    Optional(def, "Filter", filter, r);
    Optional(def, "Wrap", wrap, r);
    std::shared_ptr<Texture> texture;
    if (!file.empty()) {
        // Nothing is opened unless the name resolves to a path.
        const auto path = Content::ResolveFile(file);
        if (!path) {
            r.Error("\"File\" must be a path inside the assets folder");
            return nullptr;
        }
        int w = 0, h = 0, n = 0;
        // The last argument asks for four channels whatever the file holds, so the copy below can
        // step by 4 bytes per pixel. n receives the file's own channel count and is not needed.
        unsigned char* data = stbi_load(path->c_str(), &w, &h, &n, 4);
        if (!data) {
            r.Error("the image '" + file + "' cannot be read as a PNG");
            return nullptr;
        }
        texture = std::make_shared<Texture>(w, h);
        auto& pixels = texture->MutablePixels();
        // Image rows go top down, texture rows bottom up.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // For an image 4 rows high, texture row 0 is read from image row 3 and row 3 from
                // image row 0. The casts to size_t come before the multiplication, so the offset
                // is not computed in int.
                const unsigned char* p =
                    data + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {p[0], p[1], p[2],
                                                                                                    p[3]};
            }
        texture->MarkChanged();
        // stb owns the format of this buffer and it must be released with its own function, once
        // the pixels are copied.
        stbi_image_free(data);
    } else {
        // With none of the three keys this gives a single white pixel.
        int w = 1, h = 1;
        Color fill = Color::White();
        Optional(def, "Width", w, r);
        Optional(def, "Height", h, r);
        Optional(def, "Color", fill, r);
        if (w < 1 || h < 1 || w > 8192 || h > 8192) {
            r.Error("\"Width\" and \"Height\" must be 1 to 8192");
            return nullptr;
        }
        texture = std::make_shared<Texture>(w, h, Color32(fill));
    }
    // An unknown name is reported but does not stop the load: the tests below then settle on
    // Bilinear and Clamp.
    if (filter != "Bilinear" && filter != "Point") r.Error("\"Filter\" is Point or Bilinear");
    if (wrap != "Clamp" && wrap != "Repeat") r.Error("\"Wrap\" is Clamp or Repeat");
    texture->SetFilter(filter == "Point" ? FilterMode::Point : FilterMode::Bilinear);
    texture->SetWrap(wrap == "Repeat" ? WrapMode::Repeat : WrapMode::Clamp);
    return texture;
}

// Only the texture is required. The other keys fall back to the values set here: a centred pivot,
// 100 pixels per unit, and a default-constructed rectangle and border.
std::shared_ptr<Asset> LoadSprite(const nlohmann::json& def, FieldResolver& r) {
    std::shared_ptr<const Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100;
    Vector4 border;
    // Has to be checked separately, because Optional treats a missing key as success.
    if (!def.contains("Texture")) {
        r.Error("a sprite needs a \"Texture\"");
        return nullptr;
    }
    // A reference can also read without error and still be null, so both are tested before the
    // sprite is built on it.
    if (!Optional(def, "Texture", texture, r) || !texture) return nullptr;
    Optional(def, "Rect", rect, r);
    Optional(def, "Pivot", pivot, r);
    Optional(def, "PixelsPerUnit", ppu, r);
    Optional(def, "Border", border, r);
    auto sprite = std::make_shared<Sprite>(texture, rect, pivot, ppu);
    sprite->SetBorder(border);
    return sprite;
}

// The lambda runs while the program's static objects are initialised, which registers the loaders
// without an explicit call. The constant only gives it something to initialise. A new content kind
// needs its loader added here.
[[maybe_unused]] const bool registered = [] {
    AssetRegistry::RegisterKind("Mesh", LoadMesh);
    AssetRegistry::RegisterKind("Material", LoadMaterial);
    AssetRegistry::RegisterKind("Texture", LoadTexture);
    AssetRegistry::RegisterKind("Sprite", LoadSprite);
    return true;
}();

}  // namespace

}  // namespace Engine
