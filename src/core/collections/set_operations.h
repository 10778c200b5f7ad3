// Compares one list with another, element against element. Order and repeats within each list are kept, and the
// comparer always gets the element of `first` on the left. The NonAlloc forms need two different lists.
#pragma once

#include "core/collections/queries.h"

namespace Mevo::VostLinq {

template <class T, Range S, class Comparer = std::equal_to<>>
std::vector<T>& ExceptNonAlloc(std::vector<T>& first, const S& second, Comparer comparer = {}) {
    std::erase_if(first, [&](const T& left) {
        return VostLinq::Any(second, [&](const auto& right) { return comparer(left, right); });
    });
    return first;
}

template <class T, Range S, class Comparer = std::equal_to<>>
std::vector<T>& IntersectNonAlloc(std::vector<T>& first, const S& second, Comparer comparer = {}) {
    std::erase_if(first, [&](const T& left) {
        return VostLinq::None(second, [&](const auto& right) { return comparer(left, right); });
    });
    return first;
}

// Elements of `second` are only compared with what `first` held at the start, so their own repeats all get in.
template <class T, Range S, class Comparer = std::equal_to<>>
std::vector<T>& UnionNonAlloc(std::vector<T>& first, const S& second, Comparer comparer = {}) {
    const auto count = std::ssize(first);
    for (const auto& right : second) {
        const auto matches = [&](const T& left) { return comparer(left, right); };
        if (std::none_of(first.begin(), first.begin() + count, matches)) first.push_back(right);
    }
    return first;
}

template <Range R, Range S, class Comparer = std::equal_to<>>
List<R> Except(const R& first, const S& second, Comparer comparer = {}) {
    auto result = VostLinq::ToList(first);
    VostLinq::ExceptNonAlloc(result, second, comparer);
    return result;
}

template <Range R, Range S, class Comparer = std::equal_to<>>
List<R> Intersect(const R& first, const S& second, Comparer comparer = {}) {
    auto result = VostLinq::ToList(first);
    VostLinq::IntersectNonAlloc(result, second, comparer);
    return result;
}

template <Range R, Range S, class Comparer = std::equal_to<>>
List<R> Union(const R& first, const S& second, Comparer comparer = {}) {
    auto result = VostLinq::ToList(first);
    VostLinq::UnionNonAlloc(result, second, comparer);
    return result;
}

// Keeps first occurrences.
template <Range R, class Comparer = std::equal_to<>>
List<R> Distinct(const R& list, Comparer func = {}) {
    List<R> result;
    for (const auto& element : list) {
        if (VostLinq::None(result, [&](const auto& kept) { return func(kept, element); })) result.push_back(element);
    }
    return result;
}

namespace ArrayExtensions {

// Two-sided, unlike the list form: what only `first` has, then what only `second` has.
template <Range R, Range S, class Comparer = std::equal_to<>>
List<R> Except(const R& first, const S& second, Comparer comparer = {}) {
    auto result = VostLinq::Except(first, second, std::ref(comparer));
    for (const auto& right : second) {
        if (VostLinq::None(first, [&](const auto& left) { return comparer(left, right); })) result.push_back(right);
    }
    return result;
}

} // namespace ArrayExtensions
} // namespace Mevo::VostLinq
