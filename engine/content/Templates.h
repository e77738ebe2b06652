#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;
class SceneNode;

// A parsed template: one root object with its components and children.
class Template {
public:
    Template(std::string name, nlohmann::json root, std::string file)
        : name_(std::move(name)), root_(std::move(root)), file_(std::move(file)) {}
    const std::string& Name() const { return name_; }
    const nlohmann::json& Root() const { return root_; }
    const std::string& File() const { return file_; }

private:
    std::string name_;
    nlohmann::json root_;
    std::string file_;
};

// Templates by name, read from <root>/templates/<Name>.json on first use.
class Templates {
public:
    // Null, with a logged error, when there is no such template or it cannot be read.
    static const Template* Find(std::string_view name);
    // A template made in code (tests); replaces one of the same name.
    static const Template& Add(std::string name, nlohmann::json root);
    // Builds a copy under `parent` (the active scene's root when null) with the template's
    // own local pose; the creation hooks run inside the call. Null when the template is broken.
    static SceneObject* Instantiate(const Template& t, SceneNode* parent = nullptr);
    // The same at a world pose.
    static SceneObject* Instantiate(const Template& t, SceneNode* parent, Vector3 position, Quaternion rotation);
    static void Clear();
};

}  // namespace Engine
