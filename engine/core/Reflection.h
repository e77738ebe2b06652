#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Component;
class SceneObject;
template <class T>
class TypeBuilder;
namespace Detail {
template <class T>
struct ReflectAccess;
}
class Template;
class Asset;

// What a field reader needs from the loader: objects of the same file by local id,
// templates and assets by name, and a place to put fix-ups that must wait until every
// object of the file exists. Errors name the file, object and field.
class FieldResolver {
public:
    virtual ~FieldResolver() = default;
    virtual SceneObject* ObjectById(long id) = 0;
    virtual const Template* TemplateByName(std::string_view name) = 0;
    virtual std::shared_ptr<const Asset> AssetByName(std::string_view name, std::type_index type) = 0;
    virtual void Defer(std::function<void()> fixup) = 0;
    virtual void Error(std::string_view message) = 0;
};

// Reads one JSON value into a field; false (after reporting through the resolver) on a bad value.
using FieldReader = std::function<bool(void* owner, const nlohmann::json& value, FieldResolver& resolver)>;
using FieldPointer = std::function<void*(void* owner)>;

struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    FieldReader read;      // receives the owner as its root kind (see FromRoot in TypeBuilder.h)
    FieldPointer pointer;  // address of the member inside an instance
};

struct TypeInfo {
    std::string name;  // short class name, as content files name it
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<void, void (*)(void*)>()> createRaw;  // records
    std::function<std::unique_ptr<Component>()> createComponent;        // concrete components
    std::function<std::shared_ptr<Asset>()> createAsset;                // concrete data assets
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(void*)>, std::less<>> methods;
    // The per-frame hooks a component kind overrides: the frame calls only those.
    enum FrameHook : unsigned { FixedStepHook = 1, UpdateHook = 2, AfterUpdateHook = 4, AllFrameHooks = 7 };
    unsigned frameHooks = AllFrameHooks;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    const std::function<void(void*)>* FindMethod(std::string_view method) const;
    bool IsA(const TypeInfo& other) const;
};

// All reflected kinds by short name.
class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static void Add(TypeInfo* info);
    static std::vector<const TypeInfo*> All();
};

}  // namespace Engine
