// A dictionary that enumerates its entries in the order in which their keys were first added.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Mevo {

// The entries lie in one vector. Small maps are searched directly; larger ones keep a hash index beside it. As with a
// vector, adding or removing invalidates pointers and iterators, and removing takes linear time. Never change a key
// through an iterator.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        Reserve(entries.size());
        for (const auto& [key, value] : entries) Set(key, value);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    int Count() const { return static_cast<int>(size()); }

    bool Contains(KeyView key) const { return PositionOf(key) != Absent; }

    // Null when the key is absent.
    V* Find(KeyView key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(KeyView key) const {
        const auto position = PositionOf(key);
        return position == Absent ? nullptr : &_entries[position].second;
    }

    V& At(KeyView key) { return const_cast<V&>(std::as_const(*this).At(key)); }
    const V& At(KeyView key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("The key is not in the dictionary.");
    }

    V& operator[](KeyView key) {
        V* value = Find(key);
        return value ? *value : Append(key, V{});
    }

    // Adds the entry, or overwrites the value in its place.
    V& Set(KeyView key, V value) {
        if (V* existing = Find(key)) return *existing = std::move(value);
        return Append(key, std::move(value));
    }

    V& Add(KeyView key, V value) {
        if (Contains(key)) throw std::invalid_argument("The key is already in the dictionary.");
        return Append(key, std::move(value));
    }

    bool TryAdd(KeyView key, V value) {
        if (Contains(key)) return false;
        Append(key, std::move(value));
        return true;
    }

    bool Remove(KeyView key) {
        const auto position = PositionOf(key);
        if (position == Absent) return false;
        // The value dies last, so that its destructor finds the map whole.
        [[maybe_unused]] const V removed = std::move(_entries[position].second);
        _entries.erase(_entries.begin() + position);
        Reindex();
        return true;
    }

    // Removes the entries for which predicate(key, value) holds. Removes nothing if the predicate throws.
    template <class Predicate>
    void RemoveIf(Predicate predicate) {
        std::vector<std::size_t> keep;
        for (std::size_t i = 0; i < size(); ++i) {
            if (!predicate(std::as_const(_entries[i].first), std::as_const(_entries[i].second))) keep.push_back(i);
        }
        std::vector<value_type> previous = std::exchange(_entries, {});
        _entries.reserve(keep.size());
        for (const std::size_t i : keep) _entries.push_back(std::move(previous[i]));
        Reindex();
    }

    void Clear() {
        _slots.clear();
        _entries.clear();
    }

    void Reserve(std::size_t count) { _entries.reserve(count); }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(size());
        for (const auto& entry : _entries) keys.push_back(entry.first);
        return keys;
    }

    // Equal maps hold the same entries in the same order.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    static constexpr std::uint32_t Absent = UINT32_MAX;
    static constexpr std::size_t MaxUnindexed = 8;

    std::uint32_t PositionOf(KeyView key) const {
        if (!_slots.empty()) return _slots[SlotOf(key)];
        for (std::uint32_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].first == key) return i;
        }
        return Absent;
    }

    // The slot that holds the key's position, or the free slot where it belongs.
    std::size_t SlotOf(KeyView key) const {
        // Integers and pointers hash to themselves; the multiplication spreads them over the table.
        const std::uint64_t hash = std::hash<std::remove_cvref_t<KeyView>>{}(key);
        const std::size_t mask = _slots.size() - 1;
        std::size_t slot = (hash * 0x9E3779B97F4A7C15 >> 32) & mask;
        while (_slots[slot] != Absent && !(_entries[_slots[slot]].first == key)) slot = (slot + 1) & mask;
        return slot;
    }

    V& Append(KeyView key, V&& value) {
        auto& entry = _entries.emplace_back(K(key), std::move(value));
        if (size() * 2 > _slots.size()) {
            Reindex();
        } else {
            _slots[SlotOf(entry.first)] = static_cast<std::uint32_t>(size() - 1);
        }
        return entry.second;
    }

    void Reindex() {
        _slots.clear();
        if (size() <= MaxUnindexed) return;
        _slots.resize(std::bit_ceil(size() * 2), Absent);
        for (std::uint32_t i = 0; i < _entries.size(); ++i) _slots[SlotOf(_entries[i].first)] = i;
    }

    std::vector<value_type> _entries;
    std::vector<std::uint32_t> _slots;
};

} // namespace Mevo
