#include "engine/content/Templates.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine/content/Content.h"
#include "engine/content/ContentFile.h"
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
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        Log::Error("no template named '" + std::string(name) + "' (" + file + ")");
        return nullptr;
    }
    std::string error;
    const std::optional<nlohmann::json> parsed = ContentFile::Read(file, error);
    if (!parsed) {
        Log::Error(error);
        return nullptr;
    }
    const nlohmann::json* root = RootObject(*parsed);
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
// Instantiations running inside one another (creation hooks that instantiate templates),
// outermost first.
std::vector<const Template*>& Running() {
    static std::vector<const Template*> running;
    return running;
}
// Deeper than any real chain of hooks; keeps a long chain off the limits of the stack.
constexpr size_t MAX_NESTING = 32;

std::string RunningChain(const Template& last) {
    std::string text;
    for (const Template* t : Running()) text += t->Name() + " -> ";
    return text + last.Name();
}

// Holds the World's construction open for one instantiation. Committing runs the creation
// hooks; otherwise the construction is closed with nothing new in it.
class Construction {
public:
    Construction(World& world, const Template& t) : world_(world) {
        world_.BeginConstruction();
        Running().push_back(&t);  // until the hooks below have run too
    }
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;
    ~Construction() {
        Running().pop_back();
        if (open_) world_.EndConstruction({});
    }
    void Commit(SceneObject* root) {
        open_ = false;
        world_.EndConstruction(root ? std::vector<SceneObject*>{root} : std::vector<SceneObject*>{});
    }

private:
    World& world_;
    bool open_ = true;
};

SceneObject* Build(const Template& t, SceneNode* parent, const std::optional<std::pair<Vector3, Quaternion>>& pose) {
    // A hook that makes its own template again would do so without end, and grow in width too.
    const auto& running = Running();
    if (std::find(running.begin(), running.end(), &t) != running.end() || running.size() >= MAX_NESTING) {
        Log::Error(t.File() + ": template '" + t.Name() +
                   "' is instantiated by a creation hook of its own instance or " + "too deep a chain of them (" +
                   RunningChain(t) + "); not instantiated");
        return nullptr;
    }
    World& world = World::Current();
    Scene* scene = parent ? parent->Owner().GetScene() : world.ActiveScene();
    if (!scene) scene = &world.CreateScene("Untitled");
    Construction construction(world, t);
    ObjectBuilder builder(t.File());
    SceneObject* root = builder.BuildTemplate(t, *scene, parent);
    // Placed before the creation hooks run, so they see the final pose.
    if (root && pose) root->Node().SetPositionAndRotation(pose->first, pose->second);
    construction.Commit(root);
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
