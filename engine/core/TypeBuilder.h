#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/EnumCodec.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MathCodecs.h"
#include "engine/core/RefCodecs.h"
#include "engine/core/Reflection.h"

namespace Engine {

// Fills a TypeInfo from a kind's reflect function: its tunable fields (the member's
// initial value is the default) and the methods that may be called by name.
// The void* that field readers and methods receive is the object seen as its root kind:
// a Component* for components, an Asset* for assets, else the record itself. Casting from
// the root keeps fields of base kinds right under multiple inheritance.
template <class T>
T* FromRoot(void* p) {
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(static_cast<Component*>(p));
    else if constexpr (std::is_base_of_v<Asset, T>)
        return static_cast<T*>(static_cast<Asset*>(p));
    else
        return static_cast<T*>(p);
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::* member) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = typeid(M);
        f.read = [member](void* owner, const nlohmann::json& value, FieldResolver& r) {
            return FieldCodec<M>::Read(value, FromRoot<T>(owner)->*member, r);
        };
        f.pointer = [member](void* owner) -> void* { return &(FromRoot<T>(owner)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& Method(std::string name, void (T::*method)()) {
        info_.methods[std::move(name)] = [method](void* owner) { (FromRoot<T>(owner)->*method)(); };
        return *this;
    }

private:
    TypeInfo& info_;
};

namespace Detail {
// Reaches a kind's private reflect function.
template <class T>
struct ReflectAccess {
    static void Run(TypeBuilder<T>& builder) { T::BrakmorReflect(builder); }
};

template <class T>
const TypeInfo* BaseTypeOf() {
    if constexpr (requires { typename T::ReflectedBase; }) {
        if constexpr (!std::is_void_v<typename T::ReflectedBase>) return &T::ReflectedBase::StaticType();
    }
    return nullptr;
}

// A hook named through T is a member of the kind that last overrode it; still Component's
// means nobody did. One that cannot be named from here (not public) counts as overridden.
template <class T>
unsigned FrameHooksOf() {
    using Plain = void (Component::*)();
    unsigned hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnFixedStep), Plain>; })
        hooks |= TypeInfo::FixedStepHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnUpdate), Plain>; }) hooks |= TypeInfo::UpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnAfterUpdate), Plain>; })
        hooks |= TypeInfo::AfterUpdateHook;
    return hooks;
}

template <class T>
TypeInfo& MakeTypeInfo(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.base = BaseTypeOf<T>();
    if constexpr (std::is_base_of_v<Component, T>) info.frameHooks = FrameHooksOf<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        if constexpr (std::is_base_of_v<Component, T>) {
            info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            info.createAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
        } else {
            info.createRaw = [] {
                return std::unique_ptr<void, void (*)(void*)>(new T(), [](void* p) { delete static_cast<T*>(p); });
            };
        }
    }
    TypeBuilder<T> builder(info);
    if (reflect) reflect(builder);
    TypeRegistry::Add(&info);
    return info;
}
}  // namespace Detail

}  // namespace Engine

// In a class body: declares the kind's reflection. `Base` is the reflected base (void for none).
// The reflect function is a member, so it may name private fields.
#define BRAKMOR_REFLECTED(Type, Base)                                           \
public:                                                                         \
    using ReflectedBase = Base;                                                 \
    static const ::Engine::TypeInfo& StaticType();                              \
    const ::Engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                                                \
private:                                                                        \
    static void BrakmorReflect(::Engine::TypeBuilder<Type>& type);              \
    template <class>                                                            \
    friend struct ::Engine::Detail::ReflectAccess;                              \
                                                                                \
private:

// For plain records (no virtual GetType).
#define BRAKMOR_RECORD(Type)                                       \
public:                                                            \
    using ReflectedBase = void;                                    \
    static const ::Engine::TypeInfo& StaticType();                 \
                                                                   \
private:                                                           \
    static void BrakmorReflect(::Engine::TypeBuilder<Type>& type); \
    template <class>                                               \
    friend struct ::Engine::Detail::ReflectAccess;                 \
                                                                   \
private:

// In the kind's .cpp, inside its namespace, followed by the body of the reflect function
// (a parameter named `type` of TypeBuilder<Type>&). Registers the kind at start-up.
#define BRAKMOR_REFLECT(Type)                                                                         \
    const ::Engine::TypeInfo& Type::StaticType() {                                                    \
        static const ::Engine::TypeInfo& info =                                                       \
            ::Engine::Detail::MakeTypeInfo<Type>(#Type, &::Engine::Detail::ReflectAccess<Type>::Run); \
        return info;                                                                                  \
    }                                                                                                 \
    [[maybe_unused]] static const bool brakmorRegistered_##Type = (Type::StaticType(), true);         \
    void Type::BrakmorReflect([[maybe_unused]] ::Engine::TypeBuilder<Type>& type)
