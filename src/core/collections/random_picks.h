// Picks and shuffles with the shared random generator. An empty list gives the default value, without a draw.
#pragma once

#include "core/collections/projections.h"
#include "engine/math/random.h"

namespace Mevo::VostLinq {
namespace Detail {

template <Range R>
int RandomIndex(const R& list) {
    return Random::Range(0, static_cast<int>(std::size(list)));
}

// A roll that no running sum exceeds, as when all weights are 0, goes to the last element.
template <Range R, class WeightSelector>
int WeightedIndex(const R& list, WeightSelector& weightSelector) {
    float total = 0;
    for (const auto& element : list) total += static_cast<float>(Call(weightSelector, element));
    const float roll = Random::Range(0.0f, total);
    float sum = 0;
    int index = 0;
    for (const auto& element : list) {
        sum += static_cast<float>(Call(weightSelector, element));
        if (roll < sum) return index;
        ++index;
    }
    return index - 1;
}

} // namespace Detail

template <Range R>
Element<R> PickRandom(const R& list) {
    return std::empty(list) ? Element<R>{} : *Detail::PositionAt(list, Detail::RandomIndex(list));
}

template <Range R, class WeightSelector>
Element<R> PickWeightedRandom(const R& list, WeightSelector weightSelector) {
    return std::empty(list) ? Element<R>{} : *Detail::PositionAt(list, Detail::WeightedIndex(list, weightSelector));
}

template <class T>
T PopRandom(std::vector<T>& list) {
    return list.empty() ? T{} : VostLinq::Pop(list, Detail::RandomIndex(list));
}

template <class T, class WeightSelector>
T PopWeightedRandom(std::vector<T>& list, WeightSelector weightSelector) {
    return list.empty() ? T{} : VostLinq::Pop(list, Detail::WeightedIndex(list, weightSelector));
}

// Not std::shuffle, whose number and order of draws differ between libraries.
template <Range R>
R& ShuffleNonAlloc(R& list) {
    for (auto count = static_cast<int>(std::size(list)); count > 1; --count) {
        std::iter_swap(std::begin(list) + Random::Range(0, count), std::begin(list) + (count - 1));
    }
    return list;
}

template <Range R>
List<R> Shuffle(const R& list) {
    auto result = VostLinq::ToList(list);
    VostLinq::ShuffleNonAlloc(result);
    return result;
}

// Heavier elements tend to come first.
template <Range R, class WeightSelector>
List<R> WeightedShuffle(const R& list, WeightSelector weightSelector) {
    auto remaining = VostLinq::ToList(list);
    List<R> result;
    result.reserve(remaining.size());
    while (!remaining.empty()) result.push_back(VostLinq::PopWeightedRandom(remaining, std::ref(weightSelector)));
    return result;
}

} // namespace Mevo::VostLinq
