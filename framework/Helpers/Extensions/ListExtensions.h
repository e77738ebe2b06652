/*
 * Treats a vector as a stack whose top is its back, and draws random entries by index.
 */
#pragma once
#include <vector>

#include "engine/core/Random.h"

// Stack-like access and random picks on lists; empty lists give the value type's default.
class ListExtensions {
public:
    template <class T>
    static T GetRandomItem(const std::vector<T>& list) {
        if (list.empty()) return T{};
        // The size is passed as the upper bound, so the index is valid only because the integer
        // Range leaves that bound out.
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <class T>
    static T Peek(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) return T{};
        // Moved out first, since pop_back destroys the element.
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
};
