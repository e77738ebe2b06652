#pragma once
// Field codecs for references: to objects and components of the same file (by local id),
// to templates (by name) and to assets (by name).
//
//   object:    7                 or {"ref": 7}
//   component: {"ref": 7}        (the first component of the field's kind on object 7)
//   template:  "EnemySoldier"
//   asset:     "Concrete"
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"

namespace Engine {

class Template;

namespace Detail {
inline bool ReadLocalId(const nlohmann::json& v, long& id, FieldResolver& r) {
    if (v.is_null()) return id = 0, true;
    if (v.is_number_integer()) return id = v.get<long>(), true;
    if (v.is_object() && v.contains("ref") && v["ref"].is_number_integer()) return id = v["ref"].get<long>(), true;
    r.Error("expected an object reference (a local id or {\"ref\": id})");
    return false;
}
}  // namespace Detail

template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& v, Ref<T>& out, FieldResolver& r) {
        long id = 0;
        if (!Detail::ReadLocalId(v, id, r)) return false;
        out.Reset();
        if (id == 0) return true;
        // The target may come later in the file.
        r.Defer([&out, id, &r] {
            SceneObject* object = r.ObjectById(id);
            if (!object) {
                r.Error("no object with local id " + std::to_string(id));
                return;
            }
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = object;
            } else {
                T* target = object->GetComponent<T>();
                if (!target) {
                    r.Error("object " + std::to_string(id) + " ('" + object->Name() +
                            "') has no component of the referenced kind");
                    return;
                }
                out = target;
            }
        });
        return true;
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
    static bool Read(const nlohmann::json& v, std::shared_ptr<const T>& out, FieldResolver& r) {
        if (v.is_null()) return out.reset(), true;
        if (!v.is_string()) return r.Error("expected an asset name"), false;
        auto asset = r.AssetByName(v.get<std::string>(), typeid(T));
        out = std::dynamic_pointer_cast<const T>(asset);
        if (!out) {
            r.Error("no asset named '" + v.get<std::string>() + "' of the expected kind");
            return false;
        }
        return true;
    }
};

// A template named by a field; null when the field is empty.
struct TemplateRef {
    const Template* target = nullptr;
    std::string name;
    explicit operator bool() const { return target != nullptr; }
};

template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const nlohmann::json& v, TemplateRef& out, FieldResolver& r) {
        if (v.is_null()) return out = {}, true;
        if (!v.is_string()) return r.Error("expected a template name"), false;
        out.name = v.get<std::string>();
        out.target = r.TemplateByName(out.name);
        if (!out.target) {
            r.Error("no template named '" + out.name + "'");
            return false;
        }
        return true;
    }
};

}  // namespace Engine
