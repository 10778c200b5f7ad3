// The objects that have registered themselves with a service, in the order in which they did. Each one leaves in
// constant time, so that a scene of a hundred thousand objects ends in a moment and not one by one across the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

namespace Mevo {

template <class T>
class Registry {
public:
    /// False when it is registered already.
    bool Add(T& item) {
        if (!_positions.try_emplace(&item, _items.size()).second) return false;
        _items.push_back(&item);
        return true;
    }

    void Remove(const T& item) {
        const auto found = _positions.find(&item);
        if (found == _positions.end()) return;
        _items[found->second] = nullptr;
        _positions.erase(found);
        // The gaps are closed once they are half the list, so that a removal costs constant time on average.
        if (_positions.size() < _items.size() / 2) Compact();
    }

    bool Contains(const T& item) const { return _positions.contains(&item); }

    /// Oldest first.
    std::span<T* const> Items() const {
        if (_positions.size() != _items.size()) Compact();
        return _items;
    }

private:
    void Compact() const {
        std::erase(_items, nullptr);
        for (std::size_t index = 0; index < _items.size(); ++index) _positions[_items[index]] = index;
    }

    mutable std::vector<T*> _items; // null where one has left
    mutable std::unordered_map<const T*, std::size_t> _positions;
};

} // namespace Mevo
