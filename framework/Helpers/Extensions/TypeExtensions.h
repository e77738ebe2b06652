#pragma once
#include <string_view>

#include "engine/core/Reflection.h"

// Whether a reflected kind (or one of its bases) declares a field of that name.
class TypeExtensions {
public:
    static bool HasField(const Engine::TypeInfo& type, std::string_view name) {
        return type.FindField(name) != nullptr;
    }
    // Kinds declare no properties apart from their fields.
    static bool HasProperty(const Engine::TypeInfo& type, std::string_view name) { return HasField(type, name); }
};
