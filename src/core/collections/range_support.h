// What the collection operations share. They are free functions over any range: lists are vectors, dictionaries are
// OrderedMaps, and a callable over a dictionary takes either the entry or its key and value. Those ending in NonAlloc
// change their receiver and return it; the others leave it alone unless their name says otherwise.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace Mevo::VostLinq {

template <class R>
concept Range = std::ranges::input_range<R>;

template <class R>
concept Dictionary = Range<R> && requires { typename R::mapped_type; };

template <Range R>
using Element = std::ranges::range_value_t<R>;

template <Range R>
using List = std::vector<Element<R>>;

template <Range R>
List<R> ToList(const R& range) {
    return List<R>(std::begin(range), std::end(range));
}

namespace Detail {

struct Always {
    bool operator()(const auto&) const { return true; }
};

template <class F, class T>
decltype(auto) Call(F& function, const T& element) {
    if constexpr (std::invocable<F&, const T&>) {
        return std::invoke(function, element);
    } else {
        return std::invoke(function, element.first, element.second);
    }
}

template <class F>
auto Unpacking(F& predicate) {
    return [&predicate](const auto& element) { return static_cast<bool>(Detail::Call(predicate, element)); };
}

template <class R, class Selector>
using Selected =
    std::remove_cvref_t<decltype(Detail::Call(std::declval<Selector&>(), std::declval<const Element<R>&>()))>;

// Pointers, handles, optionals and functions can be null; values cannot.
template <class T>
bool IsNull(const T& value) {
    if constexpr (!std::is_arithmetic_v<T> && !std::is_enum_v<T> && std::is_constructible_v<bool, const T&>) {
        return !static_cast<bool>(value);
    } else {
        return false;
    }
}

// -1, 0 or 1. Not-a-number sorts first, as an empty optional does, so that the order is total.
template <class T>
int Compare(const T& left, const T& right) {
    if constexpr (std::floating_point<T>) {
        if (std::isnan(left) || std::isnan(right)) return int{std::isnan(right)} - int{std::isnan(left)};
    }
    if (left < right) return -1;
    return right < left ? 1 : 0;
}

} // namespace Detail
} // namespace Mevo::VostLinq
