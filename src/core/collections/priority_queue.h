// A queue that gives the lowest priority first and keeps equal priorities in the order they came.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <utility>

namespace Mevo {

template <class T, class Priority = double>
class PriorityQueue {
public:
    /// Names one entry for as long as it is queued, so that it can be removed without a search.
    using Ticket = typename std::multimap<Priority, T>::const_iterator;

    Ticket Enqueue(T item, Priority priority) { return _entries.emplace(priority, std::move(item)); }

    T Dequeue() { return std::move(_entries.extract(Head()).mapped()); }
    const T& Peek() const { return Head()->second; }
    Priority PeekPriority() const { return Head()->first; }

    void Erase(Ticket ticket) { _entries.erase(ticket); }

    /// Removes the first entry equal to `item`; false when there is none.
    bool Remove(const T& item) {
        const Ticket found = Find(item);
        if (found == end()) return false;
        Erase(found);
        return true;
    }
    bool Contains(const T& item) const { return Find(item) != end(); }

    std::size_t Count() const { return _entries.size(); }
    bool IsEmpty() const { return _entries.empty(); }
    void Clear() { _entries.clear(); }

    /// Pairs of priority and item, in the order in which they would be dequeued.
    Ticket begin() const { return _entries.begin(); }
    Ticket end() const { return _entries.end(); }

private:
    Ticket Head() const {
        if (IsEmpty()) throw std::logic_error("The priority queue is empty.");
        return begin();
    }

    Ticket Find(const T& item) const {
        Ticket entry = begin();
        while (entry != end() && !(entry->second == item)) ++entry;
        return entry;
    }

    std::multimap<Priority, T> _entries;
};

} // namespace Mevo
