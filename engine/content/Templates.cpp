#include "engine/content/Templates.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <sstream>

#include "engine/content/Content.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
struct TemplateState {
    std::map<std::string, std::unique_ptr<Template>, std::less<>> loaded;
    std::map<std::string, bool, std::less<>> missing;
};
TemplateState& S() {
    static TemplateState s;
    return s;
}

bool SafeName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// The single root object of a template file.
const nlohmann::json* RootObject(const nlohmann::json& file) {
    if (file.is_object() && file.contains("objects")) {
        const auto& list = file["objects"];
        return list.is_array() && list.size() == 1 ? &list[0] : nullptr;
    }
    return file.is_object() ? &file : nullptr;
}
}  // namespace

const Template* Templates::Find(std::string_view name) {
    TemplateState& s = S();
    if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second.get();
    if (s.missing.count(name)) return nullptr;
    s.missing[std::string(name)] = true;  // until proven present, so a failure is logged once
    if (!SafeName(name)) {
        Log::Error("'" + std::string(name) + "' is not a valid template name");
        return nullptr;
    }
    const std::string file = Content::Root() + "/templates/" + std::string(name) + ".json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("no template named '" + std::string(name) + "' (" + file + ")");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    const nlohmann::json* root = parsed.is_discarded() ? nullptr : RootObject(parsed);
    if (!root) {
        Log::Error(file + ": a template file holds one root object");
        return nullptr;
    }
    s.missing.erase(s.missing.find(name));
    auto t = std::make_unique<Template>(std::string(name), *root, file);
    const Template* raw = t.get();
    s.loaded[std::string(name)] = std::move(t);
    return raw;
}

const Template& Templates::Add(std::string name, nlohmann::json root) {
    TemplateState& s = S();
    s.missing.erase(name);
    const nlohmann::json* object = RootObject(root);
    auto t = std::make_unique<Template>(name, object ? *object : root, "(template " + name + ")");
    const Template& ref = *t;
    s.loaded[std::move(name)] = std::move(t);
    return ref;
}

namespace {
SceneObject* Build(const Template& t, SceneNode* parent, const std::optional<std::pair<Vector3, Quaternion>>& pose) {
    World& world = World::Current();
    Scene* scene = parent ? parent->Owner().GetScene() : world.ActiveScene();
    if (!scene) scene = &world.CreateScene("Untitled");
    world.BeginConstruction();
    ObjectBuilder builder(t.File());
    SceneObject* root = builder.Build(t.Root(), *scene, parent);
    builder.Finish();
    // Placed before the creation hooks run, so they see the final pose.
    if (root && pose) root->Node().SetPositionAndRotation(pose->first, pose->second);
    world.EndConstruction(root ? std::vector<SceneObject*>{root} : std::vector<SceneObject*>{});
    return root;
}
}  // namespace

SceneObject* Templates::Instantiate(const Template& t, SceneNode* parent) { return Build(t, parent, std::nullopt); }

SceneObject* Templates::Instantiate(const Template& t, SceneNode* parent, Vector3 position, Quaternion rotation) {
    return Build(t, parent, std::make_pair(position, rotation));
}

void Templates::Clear() {
    S().loaded.clear();
    S().missing.clear();
}

}  // namespace Engine
