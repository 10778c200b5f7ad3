// Sorts and reverses lists. Elements that compare equal end in no particular order.
#pragma once

#include "core/collections/range_support.h"

#include <algorithm>

namespace Mevo::VostLinq {
namespace Detail {

// Compares by one key and turns to the remaining levels only on a tie. Levels come in pairs of
// selector and direction, and each recursion uses up one pair.
template <class T, class KeySelector, class... Levels>
int CompareByKeys(const T& left, const T& right, KeySelector& keySelector, bool ascending, Levels&... levels) {
    // Descending order swaps the elements instead of negating the result: for keys 3 and 5 it
    // compares 5 with 3, so the element with 3 goes behind. The references also keep alive a key
    // that the selector returns by value.
    const auto& lowerKey = std::invoke(keySelector, ascending ? left : right);
    const auto& higherKey = std::invoke(keySelector, ascending ? right : left);
    const int order = Compare(lowerKey, higherKey);
    if constexpr (sizeof...(levels) > 0) {
        if (order == 0) return Detail::CompareByKeys(left, right, levels...);
    }
    return order;
}

} // namespace Detail

// Takes a three-way comparer of two elements, or a key selector.
template <Range R, class Order>
R& OrderByNonAlloc(R& list, Order order) {
    using T = Element<R>;
    std::ranges::sort(list, [&](const T& left, const T& right) {
        // Whatever can be called with a single element counts as a key selector, even if it could
        // take two.
        if constexpr (std::invocable<Order&, const T&>) {
            return Detail::CompareByKeys(left, right, order, true) < 0;
        } else {
            // A bool converts to 0 or 1, never below 0, so with a less-than comparer every pair
            // would pass for equal.
            static_assert(!std::same_as<decltype(order(left, right)), bool>, "The comparer must be three-way.");
            return order(left, right) < 0;
        }
    });
    return list;
}

// Takes key selectors, each followed by whether it ascends; the first key that differs decides.
template <Range R, class KeySelector, class... Levels>
R& OrderByNonAlloc(R& list, KeySelector keySelector, bool ascending, Levels... levels) {
    // The lambda takes two elements, which leads the overload above into its comparer branch.
    return VostLinq::OrderByNonAlloc(list, [&](const Element<R>& left, const Element<R>& right) {
        return Detail::CompareByKeys(left, right, keySelector, ascending, levels...);
    });
}

template <Range R, class KeySelector>
R& OrderByDescendingNonAlloc(R& list, KeySelector keySelector) {
    return VostLinq::OrderByNonAlloc(list, keySelector, false);
}

template <Range R>
R& OrderAscendingNonAlloc(R& list) {
    return VostLinq::OrderByNonAlloc(list, std::identity{});
}

template <Range R>
R& OrderDescendingNonAlloc(R& list) {
    return VostLinq::OrderByDescendingNonAlloc(list, std::identity{});
}

template <Range R, class... Order>
List<R> OrderBy(const R& list, Order... order) {
    // Sorting happens in a copy, so the caller's list keeps its order.
    auto result = VostLinq::ToList(list);
    VostLinq::OrderByNonAlloc(result, order...);
    return result;
}

template <Range R, class KeySelector>
List<R> OrderByDescending(const R& list, KeySelector keySelector) {
    return VostLinq::OrderBy(list, keySelector, false);
}

template <Range R>
List<R> OrderAscending(const R& list) {
    return VostLinq::OrderBy(list, std::identity{});
}

template <Range R>
List<R> OrderDescending(const R& list) {
    return VostLinq::OrderByDescending(list, std::identity{});
}

template <Range R>
R& ReverseNonAlloc(R& list) {
    std::ranges::reverse(list);
    return list;
}

template <Range R>
List<R> Reverse(const R& list) {
    // Reads the source backwards, so the range must offer reverse iterators.
    return List<R>(std::rbegin(list), std::rend(list));
}

} // namespace Mevo::VostLinq
