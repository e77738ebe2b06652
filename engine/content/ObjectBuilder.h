#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"

namespace Engine {

class Scene;
class SceneNode;
class SceneObject;

// Builds scene objects from their JSON description (docs/content.md) while the World's
// construction is open, and resolves references within one file. Every problem is logged
// once with the file, object and field, and leaves the defaults in place.
class ObjectBuilder : public FieldResolver {
public:
    explicit ObjectBuilder(std::string file) : file_(std::move(file)) {}

    // Builds one object (and its children) in `scene`, under `parent` when given.
    SceneObject* Build(const nlohmann::json& description, Scene& scene, SceneNode* parent);
    // Resolves the references gathered while building.
    void Finish();
    int ErrorCount() const { return errors_; }

    SceneObject* ObjectById(long id) override;
    const Template* TemplateByName(std::string_view name) override;
    std::shared_ptr<const Asset> AssetByName(std::string_view name, std::type_index type) override;
    void Defer(std::function<void()> fixup) override;
    void Error(std::string_view message) override;

private:
    void ApplyObjectFields(const nlohmann::json& d, SceneObject& object);
    void AddComponent(const nlohmann::json& d, SceneObject& object);
    SceneObject* BuildFromTemplate(const nlohmann::json& d, Scene& scene, SceneNode* parent);

    std::string file_;
    std::string object_;
    std::string field_;
    std::map<long, SceneObject*> ids_;
    std::vector<std::function<void()>> fixups_;
    int errors_ = 0;
};

}  // namespace Engine
