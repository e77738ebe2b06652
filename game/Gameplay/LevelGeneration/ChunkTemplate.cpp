/*
 * Turns template JSON into a detached Chunk that the generator can query without instantiating the
 * template. FromList feeds its entries to FromTemplate, which finds the Chunk component on the
 * root, fills its fields by reflection through TemplateFieldReader and then computes its bounds.
 * Failures are logged, and only a missing Chunk or an empty entry costs a template its place.
 */
#include "game/Gameplay/LevelGeneration/ChunkTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace Brakmor::LevelGeneration {

namespace {
// Reads a component's fields outside any scene; problems are logged with the template's name.
class TemplateFieldReader : public Engine::FieldResolver {
public:
    explicit TemplateFieldReader(std::string where) : where_(std::move(where)) {}
    // With no scene to search, object references resolve to null without an error; assets below do
    // the same, while template names are really looked up.
    Engine::SceneObject* ObjectById(long) override { return nullptr; }
    const Engine::Template* TemplateByName(std::string_view name) override { return Engine::Templates::Find(name); }
    std::shared_ptr<const Engine::Asset> AssetByName(std::string_view, std::type_index) override { return nullptr; }
    void Defer(std::function<void()>) override {}
    void Error(std::string_view message) override {
        Engine::Log::Error(where_ + ": " + std::string(message));
        ok = false;
    }
    bool ok = true;

private:
    std::string where_;
};
}  // namespace

std::optional<ChunkTemplate> ChunkTemplate::FromTemplate(const Engine::Template& source) {
    const nlohmann::json& root = source.Root();
    if (auto components = root.find("components"); components != root.end() && components->is_array()) {
        for (const auto& c : *components) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            const Engine::TypeInfo* type = Engine::TypeRegistry::Find(c["type"].get<std::string>());
            // Types derived from Chunk pass as well, and this check is what makes the static_cast
            // below valid.
            if (!type || !type->IsA(Chunk::StaticType()) || !type->createComponent) continue;
            std::unique_ptr<Engine::Component> component = type->createComponent();
            auto chunk = std::unique_ptr<Chunk>(static_cast<Chunk*>(component.release()));
            TemplateFieldReader reader("chunk template '" + source.Name() + "'");
            for (const auto& [key, value] : c.items()) {
                // These two keys describe the component entry itself and would otherwise be
                // reported as unknown fields.
                if (key == "type" || key == "enabled") continue;
                const Engine::FieldInfo* field = type->FindField(key);
                if (!field) {
                    reader.Error("unknown field '" + key + "'");
                    continue;
                }
                field->read(static_cast<Engine::Component*>(chunk.get()), value, reader);
            }
            // Must come before CalculateBounds, which would otherwise go through a node this chunk
            // does not have.
            chunk->MarkAsTemplate();
            chunk->CalculateBounds();
            // The first Chunk found wins. The result keeps a pointer to source, which therefore
            // has to outlive it.
            return ChunkTemplate(source, std::move(chunk));
        }
    }
    Engine::Log::Error("chunk template '" + source.Name() + "' has no Chunk on its root object");
    return std::nullopt;
}

// Skipped entries close up, so an index in the result need not match the index in templates.
std::vector<ChunkTemplate> ChunkTemplate::FromList(const std::vector<Engine::TemplateRef>& templates) {
    std::vector<ChunkTemplate> list;
    list.reserve(templates.size());
    for (const Engine::TemplateRef& ref : templates) {
        if (!ref.target) {
            Engine::Log::Error("a chunk template entry is empty");
            continue;
        }
        if (auto t = FromTemplate(*ref.target)) list.push_back(std::move(*t));
    }
    return list;
}

}  // namespace Brakmor::LevelGeneration
