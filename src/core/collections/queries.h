// Searches, sums and extremes over any range. Where nothing is found, they give the result type's default value.
#pragma once

#include "core/collections/range_support.h"

#include <algorithm>
#include <functional>

namespace Mevo::VostLinq {

template <Range R, class Predicate>
bool Any(const R& range, Predicate predicate) {
    return std::ranges::any_of(range, Detail::Unpacking(predicate));
}

template <Range R, class Predicate>
bool Exists(const R& range, Predicate predicate) {
    return VostLinq::Any(range, std::ref(predicate));
}

template <Range R, class Predicate>
bool None(const R& range, Predicate predicate) {
    return !VostLinq::Any(range, std::ref(predicate));
}

template <Range R, class Predicate>
bool All(const R& range, Predicate predicate) {
    return std::ranges::all_of(range, Detail::Unpacking(predicate));
}

template <Range R, class Predicate>
int Count(const R& range, Predicate predicate) {
    return static_cast<int>(std::ranges::count_if(range, Detail::Unpacking(predicate)));
}

// -1 when nothing matches.
template <Range R, class Predicate>
int FindIndex(const R& list, Predicate predicate) {
    const auto found = std::ranges::find_if(list, predicate);
    return found == std::end(list) ? -1 : static_cast<int>(std::distance(std::begin(list), found));
}

template <Range R, class T>
int IndexOf(const R& list, const T& element) {
    return VostLinq::FindIndex(list, [&](const auto& candidate) { return candidate == element; });
}

template <Range R, class T>
bool Contains(const R& list, const T& value) {
    return VostLinq::IndexOf(list, value) >= 0;
}

template <Range R, class Predicate>
Element<R> Find(const R& range, Predicate predicate) {
    const auto found = std::ranges::find_if(range, Detail::Unpacking(predicate));
    return found == std::end(range) ? Element<R>{} : *found;
}

template <Range R, class Predicate = Detail::Always>
Element<R> First(const R& list, Predicate predicate = {}) {
    return VostLinq::Find(list, std::ref(predicate));
}

template <Range R, class Predicate = Detail::Always>
Element<R> Last(const R& list, Predicate predicate = {}) {
    const auto found = std::find_if(std::rbegin(list), std::rend(list), predicate);
    return found == std::rend(list) ? Element<R>{} : *found;
}

template <Dictionary D, class Predicate>
typename D::key_type FindKey(const D& dictionary, Predicate predicate) {
    return VostLinq::Find(dictionary, std::ref(predicate)).first;
}

template <Dictionary D, class Predicate>
typename D::mapped_type FindValue(const D& dictionary, Predicate predicate) {
    return VostLinq::Find(dictionary, std::ref(predicate)).second;
}

template <Dictionary D>
std::optional<typename D::key_type> TryGetKey(const D& dictionary, const typename D::mapped_type& value) {
    for (const auto& [key, stored] : dictionary) {
        if (stored == value) return key;
    }
    return std::nullopt;
}

template <Dictionary D>
typename D::key_type GetKey(const D& dictionary, const typename D::mapped_type& value) {
    return VostLinq::TryGetKey(dictionary, value).value_or(typename D::key_type{});
}

namespace Detail {

// The earliest element whose key no other beats, with that key. The selector runs once per element.
template <Range R, class Selector>
auto Extreme(const R& list, Selector& selector, int sign) {
    std::pair<Element<R>, Selected<R, Selector>> best{};
    bool first = true;
    for (const auto& element : list) {
        auto key = Call(selector, element);
        if (std::exchange(first, false) || Compare(key, best.second) == sign) best = {element, std::move(key)};
    }
    return best;
}

} // namespace Detail

template <Range R, class Selector>
auto Max(const R& list, Selector selector) {
    return Detail::Extreme(list, selector, 1).second;
}

template <Range R, class Selector>
auto Min(const R& list, Selector selector) {
    return Detail::Extreme(list, selector, -1).second;
}

template <Range R, class Selector>
Element<R> MaxElement(const R& list, Selector selector) {
    return Detail::Extreme(list, selector, 1).first;
}

template <Range R, class Selector>
Element<R> MinElement(const R& list, Selector selector) {
    return Detail::Extreme(list, selector, -1).first;
}

// Adds in order and in the selector's own type. Integers wrap around.
template <Range R, class Selector = std::identity>
auto Sum(const R& list, Selector selector = {}) {
    using Number = Detail::Selected<R, Selector>;
    Number sum{};
    for (const auto& element : list) {
        if constexpr (std::integral<Number>) {
            using Bits = std::make_unsigned_t<Number>;
            sum = static_cast<Number>(static_cast<Bits>(sum) + static_cast<Bits>(Detail::Call(selector, element)));
        } else {
            sum += Detail::Call(selector, element);
        }
    }
    return sum;
}

template <Range R, class Action>
R ForEach(R&& list, Action action) {
    std::ranges::for_each(list, action);
    return std::forward<R>(list);
}

} // namespace Mevo::VostLinq
