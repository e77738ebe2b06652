#pragma once

// The value stored under a key, or the value type's default when absent (any map type).
class DictionaryExtensions {
public:
    template <class Map, class Key>
    static typename Map::mapped_type Get(const Map& dictionary, const Key& key) {
        const auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }
};
