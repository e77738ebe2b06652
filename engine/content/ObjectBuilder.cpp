#include "engine/content/ObjectBuilder.h"

#include "engine/content/AssetRegistry.h"
#include "engine/content/Templates.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
const char* const kObjectKeys[] = {"id", "name", "tag", "layer", "active", "static", "position",
                                   "rotation", "scale", "components", "children", "template"};

bool IsObjectKey(const std::string& key) {
    for (const char* k : kObjectKeys)
        if (key == k) return true;
    return false;
}
}  // namespace

SceneObject* ObjectBuilder::Build(const nlohmann::json& d, Scene& scene, SceneNode* parent) {
    object_ = d.is_object() ? d.value("name", std::string("Object")) : std::string("?");
    field_.clear();
    if (!d.is_object()) {
        Error("an object must be a JSON object");
        return nullptr;
    }
    for (const auto& [key, value] : d.items())
        if (!IsObjectKey(key)) {
            field_ = key;
            Error("unknown key of an object");
        }
    field_.clear();
    if (d.contains("template")) return BuildFromTemplate(d, scene, parent);

    SceneObject& object = scene.CreateObject(object_);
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
            for (const auto& c : *it) Build(c, scene, &object.Node());
        }
    }
    return &object;
}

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
        if (layer < 0 || layer > 31) {
            field_ = "layer";
            Error("a layer is 0 to 31");
            field_.clear();
        }
        object.SetLayer(layer);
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

void ObjectBuilder::AddComponent(const nlohmann::json& c, SceneObject& object) {
    object_ = object.Name();
    field_.clear();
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
        f->read(component, value, *this);
    }
    field_.clear();
}

SceneObject* ObjectBuilder::BuildFromTemplate(const nlohmann::json& d, Scene& scene, SceneNode* parent) {
    field_ = "template";
    if (!d["template"].is_string()) {
        Error("expected a template name");
        return nullptr;
    }
    const Template* t = Templates::Find(d["template"].get<std::string>());
    if (!t) {
        Error("no template named '" + d["template"].get<std::string>() + "'");
        return nullptr;
    }
    field_.clear();
    // A template has its own ids; build it with its own builder.
    ObjectBuilder inner(t->File());
    SceneObject* root = inner.Build(t->Root(), scene, parent);
    inner.Finish();
    errors_ += inner.ErrorCount();
    if (!root) return nullptr;
    object_ = root->Name();
    if (d.contains("name") && d["name"].is_string()) root->SetName(d["name"].get<std::string>());
    ApplyObjectFields(d, *root);
    return root;
}

void ObjectBuilder::Finish() {
    auto list = std::move(fixups_);
    for (auto& f : list) f();
}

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

void ObjectBuilder::Error(std::string_view message) {
    ++errors_;
    std::string line = file_ + ": object '" + object_ + "'";
    if (!field_.empty()) line += ", field '" + field_ + "'";
    Log::Error(line + ": " + std::string(message));
}

}  // namespace Engine
