#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/core/RefCodecs.h"
#include "game/Gameplay/LevelGeneration/Chunk.h"

namespace Brakmor::LevelGeneration {

// A chunk template as the generator draws it: the template to instantiate and its root's
// Chunk read from the file, which carries the box, the rules and the per-template counters.
class ChunkTemplate {
public:
    // None, with a logged error, when the template's root carries no Chunk.
    static std::optional<ChunkTemplate> FromTemplate(const Engine::Template& source);
    // Every readable entry of the list, in order; broken ones are logged and left out.
    static std::vector<ChunkTemplate> FromList(const std::vector<Engine::TemplateRef>& templates);

    const Engine::Template& Source() const { return *source_; }
    const std::string& Name() const { return source_->Name(); }
    Chunk& Settings() { return *chunk_; }
    const Chunk& Settings() const { return *chunk_; }

private:
    ChunkTemplate(const Engine::Template& source, std::unique_ptr<Chunk> chunk)
        : source_(&source), chunk_(std::move(chunk)) {}

    const Engine::Template* source_;
    std::unique_ptr<Chunk> chunk_;
};

}  // namespace Brakmor::LevelGeneration
