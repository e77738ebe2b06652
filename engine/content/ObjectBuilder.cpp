/*
 * Turns JSON descriptions into live objects in a scene. Build and BuildTemplate enter through
 * Guarded, which turns exceptions into a null result and the failed state; BuildObject then
 * creates an object, applies its fields, adds components and recurses into children, or hands over
 * to a nested builder for a template. Codecs receive the builder as their resolver, for errors,
 * names and deferred references. object_ and field_ hold the place that Error prints, so the code
 * sets them as it goes. After Build the caller runs Finish to resolve references; for a template
 * InTemplate does so itself.
 */
#include "engine/content/ObjectBuilder.h"

#include <algorithm>
#include <exception>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Templates.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Keys that pass without an error. A key read by ApplyObjectFields but absent here would still be
// reported as unknown.
const char* const OBJECT_KEYS[] = {"id",       "name",     "tag",   "layer",      "active",   "static",
                                   "position", "rotation", "scale", "components", "children", "template"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : OBJECT_KEYS)
        if (key == k) return true;
    return false;
}

// An object being built is destroyed again if an exception leaves its frame; none of its
// hooks has run yet, so this leaves the scene as it was.
class UndoUnlessKept {
public:
    explicit UndoUnlessKept(SceneObject& object) : object_(&object) {}
    UndoUnlessKept(const UndoUnlessKept&) = delete;
    UndoUnlessKept& operator=(const UndoUnlessKept&) = delete;
    ~UndoUnlessKept() {
        if (object_ && !object_->IsDestroyed()) World::Current().DestroyImmediate(*object_);
    }
    SceneObject& Keep() {
        SceneObject& kept = *object_;
        object_ = nullptr;
        return kept;
    }

private:
    SceneObject* object_;
};

// Thrown on from a template that failed half-way, once its own builder has logged why.
struct Abandoned : std::exception {
    const char* what() const noexcept override { return "abandoned"; }
};

// With names A and B and last A this gives "A -> B -> A".
std::string Chain(const std::vector<std::string>& names, const std::string& last) {
    std::string text;
    for (const auto& n : names) text += n + " -> ";
    return text + last;
}
}  // namespace

// Abandoned is itself a std::exception, so it has to be caught first; otherwise a failure already
// logged deeper down would be logged again. Both ways set failed_, which makes Finish drop the
// references.
template <class F>
SceneObject* ObjectBuilder::Guarded(F&& build) {
    try {
        return build();
    } catch (const Abandoned&) {
        failed_ = true;
        return nullptr;
    } catch (const std::exception& e) {
        failed_ = true;
        Error(std::string("building failed: ") + e.what());
        return nullptr;
    }
}

SceneObject* ObjectBuilder::Build(const nlohmann::json& d, Scene& scene, SceneNode* parent) {
    return Guarded([&] { return BuildObject(d, scene, parent, 0); });
}

SceneObject* ObjectBuilder::BuildTemplate(const Template& t, Scene& scene, SceneNode* parent) {
    return Guarded([&] { return InTemplate(t, scene, parent, 0); });
}

SceneObject* ObjectBuilder::BuildObject(const nlohmann::json& d, Scene& scene, SceneNode* parent, int depth) {
    object_ = "?";
    field_.clear();
    if (!d.is_object()) {
        Error("an object must be a JSON object");
        return nullptr;
    }
    object_ = "Object";
    bool named = false;
    if (auto it = d.find("name"); it != d.end()) {
        if (it->is_string()) {
            object_ = it->get<std::string>();
            named = true;
        } else {
            field_ = "name";
            Error("expected a string, not " + Detail::Brief(*it));
            field_.clear();
        }
    }
    // The outermost object has depth 0, so depth 64 is still built and 65 is refused.
    if (depth > MAX_OBJECT_DEPTH) {
        Error("objects nest deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels; the object is left out");
        return nullptr;
    }
    for (const auto& [key, value] : d.items())
        if (!IsObjectKey(key)) {
            field_ = key;
            Error("unknown key of an object");
        }
    field_.clear();
    if (d.contains("template")) {
        SceneObject* root = BuildFromTemplate(d, scene, parent, depth);
        if (!root) return nullptr;
        // Applying the fields may still throw, and the guard then removes the template's object
        // again. The fields of d go last, so they override what the template set; an id in d
        // belongs to this builder, not to the template's.
        UndoUnlessKept undo(*root);
        if (named) root->SetName(object_);
        object_ = root->Name();
        ApplyObjectFields(d, *root);
        return &undo.Keep();
    }

    SceneObject& object = scene.CreateObject(object_);
    // Guards nest with the recursion: an exception in a child destroys the child first, then each
    // parent still being built.
    UndoUnlessKept undo(object);
    if (parent) object.Node().SetParent(parent, false);
    ApplyObjectFields(d, object);

    if (auto it = d.find("components"); it != d.end()) {
        if (!it->is_array()) {
            field_ = "components";
            Error("expected a list");
        } else {
            for (const auto& c : *it) AddComponent(c, object);
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) {
            object_ = object.Name();
            field_ = "children";
            Error("expected a list");
        } else {
            // A child left out returns null, which is ignored, so its parent and siblings stay. An
            // exception instead abandons the whole tree.
            for (const auto& c : *it) BuildObject(c, scene, &object.Node(), depth + 1);
        }
    }
    return &undo.Keep();
}

SceneObject* ObjectBuilder::BuildFromTemplate(const nlohmann::json& d, Scene& scene, SceneNode* parent, int depth) {
    field_ = "template";
    const nlohmann::json& name = *d.find("template");
    if (!name.is_string()) {
        Error("expected a template name, not " + Detail::Brief(name));
        return nullptr;
    }
    const Template* t = Templates::Find(name.get<std::string>());
    // Find logs a missing template only the first time it is asked; this message names each object
    // that uses it.
    if (!t) {
        Error("no template named '" + name.get<std::string>() + "'; the object is left out");
        return nullptr;
    }
    field_.clear();
    return InTemplate(*t, scene, parent, depth);
}

SceneObject* ObjectBuilder::InTemplate(const Template& t, Scene& scene, SceneNode* parent, int depth) {
    std::vector<std::string>& chain = *chain_;
    // With the chain holding A and B, a use of A inside B stops here instead of recursing without
    // end.
    if (std::find(chain.begin(), chain.end(), t.Name()) != chain.end()) {
        field_ = "template";
        Error("template '" + t.Name() + "' contains itself (" + Chain(chain, t.Name()) + "); the object is left out");
        field_.clear();
        return nullptr;
    }
    chain.push_back(t.Name());
    // Restores the chain on every way out, exceptions included, so a sibling may use the same
    // template.
    struct Pop {
        std::vector<std::string>& chain;
        ~Pop() { chain.pop_back(); }
    } pop{chain};
    // A template has its own local ids.
    ObjectBuilder inner(t.File(), *this);
    SceneObject* root = nullptr;
    try {
        root = inner.BuildObject(t.Root(), scene, parent, depth);
    } catch (const Abandoned&) {
        // The inner builder that failed has logged it; passing it on keeps outer templates from
        // logging it again.
        throw;
    } catch (const std::exception& e) {
        inner.Error(std::string("building failed: ") + e.what());
        throw Abandoned();
    }
    if (root) {
        UndoUnlessKept undo(*root);
        // The deferred references hold a pointer to inner and may look up its ids, so they must
        // run before it goes out of scope.
        inner.Finish();
        undo.Keep();
    }
    errors_ += inner.ErrorCount();
    return root;
}

// Reads the keys shared by plain objects and template instances. A missing or unreadable value
// leaves the object as it is.
void ObjectBuilder::ApplyObjectFields(const nlohmann::json& d, SceneObject& object) {
    auto read = [&](const char* key, auto& value) {
        auto it = d.find(key);
        if (it == d.end()) return false;
        field_ = key;
        using T = std::decay_t<decltype(value)>;
        const bool ok = FieldCodec<T>::Read(*it, value, *this);
        field_.clear();
        return ok;
    };
    long id = 0;
    if (read("id", id)) {
        if (ids_.count(id)) {
            field_ = "id";
            Error("local id " + std::to_string(id) + " is used twice");
            field_.clear();
        }
        ids_[id] = &object;
    }
    std::string tag;
    if (read("tag", tag)) object.SetTag(tag);
    int layer = 0;
    if (read("layer", layer)) {
        // A layer of 32 is reported and the object keeps the layer it had.
        if (layer < 0 || layer > 31) {
            field_ = "layer";
            Error("a layer is 0 to 31");
            field_.clear();
        } else {
            object.SetLayer(layer);
        }
    }
    bool flag = true;
    if (read("static", flag)) object.SetStatic(flag);
    Vector3 v;
    if (read("position", v)) object.Node().SetLocalPosition(v);
    Quaternion q;
    if (read("rotation", q)) object.Node().SetLocalRotation(q);
    if (read("scale", v)) object.Node().SetLocalScale(v);
    flag = true;
    if (read("active", flag)) object.SetActive(flag);
}

// A throwing reader costs only this one field; without the catch it would abandon the whole
// outermost object.
void ObjectBuilder::ReadField(const FieldInfo& field, void* owner, const nlohmann::json& value) {
    // Codecs check types; this is for readers that do not (an engine module's own kinds).
    try {
        field.read(owner, value, *this);
    } catch (const std::exception& e) {
        Error(std::string("unreadable value: ") + e.what());
    }
}

void ObjectBuilder::AddComponent(const nlohmann::json& c, SceneObject& object) {
    object_ = object.Name();
    field_.clear();
    // The order matters: using [] with a missing key on a const JSON object is undefined.
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Error("a component needs a \"type\"");
        return;
    }
    const std::string kind = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(kind);
    if (!type || !type->createComponent) {
        Error("unknown component kind '" + kind + "'");
        return;
    }
    Component* component = object.AddComponent(type->createComponent());
    if (!component) {
        Error("the object refuses a second " + kind);
        return;
    }
    // The JSON library keeps keys sorted, so fields are set in alphabetical order, not in the
    // order of the file.
    for (const auto& [key, value] : c.items()) {
        if (key == "type") continue;
        field_ = key;
        if (key == "enabled") {
            if (!value.is_boolean())
                Error("expected true or false");
            else
                component->SetEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = type->FindField(key);
        if (!f) {
            Error("unknown field of " + kind);
            continue;
        }
        ReadField(*f, component, value);
    }
    field_.clear();
}

void ObjectBuilder::Finish() {
    // Taken out first, so a fixup that defers another one does not change the list being walked.
    auto list = std::move(fixups_);
    if (failed_) return;  // they may point into objects that were taken away again
    for (auto& f : list) {
        try {
            f();
        } catch (const std::exception& e) {
            Error(std::string("unresolvable reference: ") + e.what());
        }
    }
}

// Knows only this builder's objects read so far, which is why a reference to a later one has to
// wait until Finish.
SceneObject* ObjectBuilder::ObjectById(long id) {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

const Template* ObjectBuilder::TemplateByName(std::string_view name) { return Templates::Find(name); }

std::shared_ptr<const Asset> ObjectBuilder::AssetByName(std::string_view name, std::type_index type) {
    return AssetRegistry::Find(name, type);
}

void ObjectBuilder::Defer(std::function<void()> fixup) {
    // Keep the context of the field for errors found later.
    fixups_.push_back([this, fixup = std::move(fixup), object = object_, field = field_] {
        object_ = object;
        field_ = field;
        fixup();
    });
}

// A bad layer on Door in cave.json reads "cave.json: object 'Door', field 'layer': a layer is 0 to
// 31".
void ObjectBuilder::Error(std::string_view message) {
    ++errors_;
    std::string line = file_ + ": object '" + object_ + "'";
    if (!field_.empty()) line += ", field '" + field_ + "'";
    Log::Error(line + ": " + std::string(message));
}

}  // namespace Engine
