/*
 * Indexes reflected types by name and by C++ type, and answers questions about a type by walking
 * its chain of bases. Add fills both indexes and the Find overloads read them, giving null for an
 * unknown type. The registry stores plain pointers and frees nothing, so a registered TypeInfo
 * must outlive its use.
 */
#include "engine/core/Reflection.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace Engine {

namespace {
struct Registry {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, so types can be added during static initialisation in any order.
Registry& Types() {
    static Registry registry;
    return registry;
}
}  // namespace

// Searches the type itself before its bases, so a derived field hides a base field of the same
// name.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const std::function<void(void*)>* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (auto it = t->methods.find(method); it != t->methods.end()) return &it->second;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // The walk starts at the type itself, so a type is also its own kind.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& r = Types().byName;
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& r = Types().byType;
    auto it = r.find(type);
    return it == r.end() ? nullptr : it->second;
}

void TypeRegistry::Add(TypeInfo* info) {
    Registry& r = Types();
    if (auto it = r.byName.find(info->name); it != r.byName.end() && it->second->type != info->type)
        Log::Error("two reflected kinds share the name " + info->name);
    // On a name clash the later type takes the name, but both stay reachable by C++ type.
    r.byName[info->name] = info;
    r.byType[info->type] = info;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    // The map is ordered, so the result is sorted by name.
    for (const auto& [name, info] : Types().byName) all.push_back(info);
    return all;
}

}  // namespace Engine
