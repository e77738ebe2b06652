// Content kind of the text module:
//   {"kind": "Font", "name": "Title", "File": "fonts/DejaVuSans.ttf"}

#include <nlohmann/json.hpp>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/text/Font.h"

namespace Engine {

namespace {

// Returns null after reporting through r when the path doesn't resolve or the font doesn't load. A
// "File" that is absent or not a string takes the same route as an empty path.
std::shared_ptr<Asset> LoadFont(const nlohmann::json& def, FieldResolver& r) {
    auto it = def.find("File");
    const std::string file = it != def.end() && it->is_string() ? it->get<std::string>() : std::string();
    const auto path = Content::ResolveFile(file);
    if (!path) {
        r.Error("\"File\" must be a path inside the assets folder");
        return nullptr;
    }
    auto font = Font::Load(*path);
    if (!font) r.Error("the font '" + file + "' cannot be read");
    return font;
}

// The initialiser runs during static initialisation, so linking this object in is what makes the
// kind known.
[[maybe_unused]] const bool registered = [] {
    AssetRegistry::RegisterKind("Font", LoadFont);
    return true;
}();

}  // namespace

}  // namespace Engine
