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
class Template;

// Builds scene objects from their JSON description (docs/content.md) while the World's
// construction is open, and resolves references within one file. Every problem is logged
// once with the file, object and field: a bad field keeps its default, an object that cannot
// be built (a missing or self-containing template, nesting too deep) is left out.
class ObjectBuilder : public FieldResolver {
public:
    // How deep objects may nest below one root, counting through templates.
    static constexpr int MAX_OBJECT_DEPTH = 64;

    explicit ObjectBuilder(std::string file) : file_(std::move(file)), chain_(&ownChain_) {}
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // Builds one object (and its children) in `scene`, under `parent` when given. Null when
    // it is left out; should building fail half-way, nothing of it remains.
    SceneObject* Build(const nlohmann::json& description, Scene& scene, SceneNode* parent);
    // The same for a template's root object.
    SceneObject* BuildTemplate(const Template& t, Scene& scene, SceneNode* parent);
    // Resolves the references gathered while building.
    void Finish();
    int ErrorCount() const { return errors_; }
    // An object failed half-way (not a content error but an exception); the file's
    // references are then not resolved.
    bool Failed() const { return failed_; }

    SceneObject* ObjectById(long id) override;
    const Template* TemplateByName(std::string_view name) override;
    std::shared_ptr<const Asset> AssetByName(std::string_view name, std::type_index type) override;
    void Defer(std::function<void()> fixup) override;
    void Error(std::string_view message) override;

private:
    // A template inside another file: its own local ids, the outer builder's template chain.
    ObjectBuilder(std::string file, ObjectBuilder& outer) : file_(std::move(file)), chain_(outer.chain_) {}

    template <class F>
    SceneObject* Guarded(F&& build);
    SceneObject* BuildObject(const nlohmann::json& d, Scene& scene, SceneNode* parent, int depth);
    SceneObject* InTemplate(const Template& t, Scene& scene, SceneNode* parent, int depth);
    SceneObject* BuildFromTemplate(const nlohmann::json& d, Scene& scene, SceneNode* parent, int depth);
    void ApplyObjectFields(const nlohmann::json& d, SceneObject& object);
    void AddComponent(const nlohmann::json& d, SceneObject& object);
    void ReadField(const FieldInfo& field, void* owner, const nlohmann::json& value);

    std::string file_;
    std::string object_;
    std::string field_;
    std::map<long, SceneObject*> ids_;
    std::vector<std::function<void()>> fixups_;
    std::vector<std::string> ownChain_;
    std::vector<std::string>* chain_;  // names of the templates being built, outermost first
    int errors_ = 0;
    bool failed_ = false;
};

}  // namespace Engine
