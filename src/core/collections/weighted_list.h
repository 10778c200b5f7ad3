// A list from which items are drawn at random, each in proportion to its weight.
#pragma once

#include "core/numbers/math_utils.h"
#include "engine/math/random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Mevo {

template <class T>
class WeightedList {
public:
    // A negative weight counts as 0.
    void Add(T item, float weight) {
        const float before = _entries.empty() ? 0 : _entries.back().rollWeight;
        _entries.push_back({std::move(item), before + std::max(0.0f, weight)});
    }

    // Removes the first occurrence.
    bool Remove(const T& item) {
        auto entry = std::ranges::find(_entries, item, &Entry::item);
        if (entry == _entries.end()) return false;
        const float weight = entry->rollWeight - (entry == _entries.begin() ? 0 : std::prev(entry)->rollWeight);
        for (entry = _entries.erase(entry); entry != _entries.end(); ++entry) entry->rollWeight -= weight;
        return true;
    }

    // A roll on a boundary goes to the earlier item, so weights that are all 0 give the first. Empty, it gives T{}.
    T PickRandom() const {
        if (_entries.empty()) return T{};
        const float roll = Random::Range(0.0f, _entries.back().rollWeight);
        for (const auto& [item, rollWeight] : _entries) {
            if (roll < rollWeight || MathUtils::Approximately(roll, rollWeight)) return item;
        }
        return T{};
    }

    int Count() const { return static_cast<int>(_entries.size()); }
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        T item;
        float rollWeight; // its own weight and that of all before it
    };

    std::vector<Entry> _entries;
};

} // namespace Mevo
