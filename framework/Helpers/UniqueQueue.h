/*
 * Keeps insertion order in a deque and membership in a hash set, so a duplicate is found without
 * scanning the queue. Enqueue, Dequeue and Clear must change both together.
 */
#pragma once
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <unordered_set>

namespace KorVane::Helpers {

// First in, first out, refusing items already queued. The set and the queue always hold
// the same items.
template <class T, class Hash = std::hash<T>>
class UniqueQueue {
public:
    UniqueQueue() = default;
    // Reserves room in the set alone, as a deque has no reserve; it is no upper limit.
    explicit UniqueQueue(std::size_t capacity) { set_.reserve(capacity); }

    std::size_t Count() const { return queue_.size(); }

    bool Enqueue(const T& item) {
        // The insert is also the duplicate test: queuing 3, 5, 3 returns true, true, false and
        // leaves a count of 2.
        if (!set_.insert(item).second) return false;
        queue_.push_back(item);
        return true;
    }
    T Dequeue() {
        if (queue_.empty()) throw std::out_of_range("the queue is empty");
        // Copied out before pop_front destroys the element; the copy then serves to erase it from
        // the set, after which the item may be queued again.
        T item = queue_.front();
        queue_.pop_front();
        set_.erase(item);
        return item;
    }
    const T& Peek() const {
        if (queue_.empty()) throw std::out_of_range("the queue is empty");
        return queue_.front();
    }
    bool Contains(const T& item) const { return set_.contains(item); }
    void Clear() {
        queue_.clear();
        set_.clear();
    }

    auto begin() const { return queue_.begin(); }
    auto end() const { return queue_.end(); }

private:
    std::unordered_set<T, Hash> set_;
    std::deque<T> queue_;
};

}  // namespace KorVane::Helpers
