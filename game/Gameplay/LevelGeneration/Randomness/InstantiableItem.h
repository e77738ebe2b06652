#pragma once
#include "engine/core/RefCodecs.h"
#include "engine/core/TypeBuilder.h"

namespace Brakmor::LevelGeneration {

// A template to line up along splines, with its weight.
struct InstantiableItem {
    BRAKMOR_RECORD(InstantiableItem)

public:
    Engine::TemplateRef Template;
    float Probability = 1;
};

}  // namespace Brakmor::LevelGeneration
