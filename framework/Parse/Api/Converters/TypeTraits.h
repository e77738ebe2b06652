/*
 * Sorts types at compile time so that JsonReader and JsonWriter can pick a branch for each. The
 * shape templates answer false by default and true through partial specializations, where the
 * container ones also name the contained type as Inner. They match the exact type only, so a const
 * or reference type has to be stripped first.
 */
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Parse::Api::Models {
class ParseObject;
}

namespace Parse::Api::Converters {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Inner = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Inner = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Inner = T;
};

template <class T>
struct IsStringMap : std::false_type {};
// Only std::string keys match, as JSON object keys are text; a std::map<int, V> stays false.
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {
    using Inner = V;
};

// A plain record that lists its members through a static Fields() table.
template <class T>
concept Record = requires { T::Fields(); };

// The forward declaration of ParseObject is enough here, but a class T has to be complete where
// this is tested.
template <class T>
concept StoredObject = std::is_base_of_v<Models::ParseObject, T>;

// std::shared_ptr<U> with U a stored-object type.
template <class T>
struct IsStoredObjectRef : std::false_type {};
template <class U>
    requires StoredObject<U>
struct IsStoredObjectRef<std::shared_ptr<U>> : std::true_type {};

// A list of stored-object references, optional or not.
template <class T>
struct IsStoredObjectList : std::false_type {};
// Takes its answer from the element type, so a vector of plain records is false.
template <class U, class A>
struct IsStoredObjectList<std::vector<U, A>> : IsStoredObjectRef<U> {};
// Strips the optional and asks again, so an optional list gets the same answer as the bare list.
template <class U>
struct IsStoredObjectList<std::optional<U>> : IsStoredObjectList<U> {};

}  // namespace Parse::Api::Converters
