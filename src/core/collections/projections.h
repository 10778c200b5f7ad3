// Filters, slices and converts ranges, and adds to or takes from lists and dictionaries.
#pragma once

#include "core/collections/ordered_map.h"
#include "core/collections/range_support.h"

#include <algorithm>
#include <any>
#include <cstddef>
#include <stdexcept>

namespace Mevo::VostLinq {

// Both forms throw std::invalid_argument for a repeated key.
template <Range R, class KeySelector, class ValueSelector>
auto ToDictionary(const R& range, KeySelector keySelector, ValueSelector valueSelector) {
    OrderedMap<Detail::Selected<R, KeySelector>, Detail::Selected<R, ValueSelector>> result;
    result.Reserve(std::size(range));
    for (const auto& element : range) {
        // The key gets a statement of its own so that its selector runs before the value's; as
        // arguments of one call, their order would be unspecified.
        const auto key = Detail::Call(keySelector, element);
        result.Add(key, Detail::Call(valueSelector, element));
    }
    return result;
}

template <Dictionary D>
auto ToDictionary(const D& dictionary) {
    // Pointers to the pair's members serve as selectors, and the copy keeps the order of the
    // entries.
    return VostLinq::ToDictionary(dictionary, &Element<D>::first, &Element<D>::second);
}

// The selector takes the element, or the element and its index.
template <Range R, class Selector>
auto Select(const R& range, Selector selector) {
    // A dictionary takes this branch whatever its selector looks like, so the form with an index
    // is for lists alone.
    if constexpr (Dictionary<R> || std::invocable<Selector&, const Element<R>&>) {
        std::vector<Detail::Selected<R, Selector>> result;
        result.reserve(std::size(range));
        for (const auto& element : range) result.push_back(Detail::Call(selector, element));
        return result;
    } else {
        int index = 0;
        // Wraps the selector in one that takes a single element, so the second call lands in the
        // branch above. The count relies on that loop going from first to last: for a and b the
        // selector is asked with (a, 0) and (b, 1).
        return VostLinq::Select(range, [&](const Element<R>& element) { return selector(element, index++); });
    }
}

template <Dictionary D, class KeySelector, class ValueSelector>
auto Select(const D& dictionary, KeySelector keySelector, ValueSelector valueSelector) {
    return VostLinq::ToDictionary(dictionary, keySelector, valueSelector);
}

template <Range R, class Converter>
auto ConvertAll(const R& list, Converter converter) {
    return VostLinq::Select(list, converter);
}

template <Range R, class Selector>
auto SelectIfNotNull(const R& list, Selector selector) {
    auto result = VostLinq::Select(list, selector);
    // The test is on what the selector returned, so the selector itself must cope with every
    // element.
    std::erase_if(result, [](const auto& value) { return Detail::IsNull(value); });
    return result;
}

template <class T, Range R>
std::vector<T>& ConcatNonAlloc(std::vector<T>& first, const R& second) {
    // Counted beforehand and read after the growth, because `second` may be `first` itself.
    const auto count = std::ranges::distance(second);
    const auto needed = first.size() + static_cast<std::size_t>(count);
    // At least doubles the size when it must grow, so that many small additions, as in SelectMany,
    // do not each move the whole list: one element added to a full list of 100 reserves 200
    // places, not 101.
    if (needed > first.capacity()) first.reserve(std::max(needed, first.size() * 2));
    // Space for everything is reserved by now, so appending moves nothing and the iterator into
    // `second` stays valid even when it is `first`.
    std::copy_n(std::begin(second), count, std::back_inserter(first));
    return first;
}

template <Range R, Range S>
List<R> Concat(const R& first, const S& second) {
    List<R> result;
    result.reserve(std::size(first) + std::size(second));
    VostLinq::ConcatNonAlloc(VostLinq::ConcatNonAlloc(result, first), second);
    return result;
}

template <Range R, class Selector>
auto SelectMany(const R& list, Selector selector) {
    List<Detail::Selected<R, Selector>> result;
    // Each selected value is itself a range and is joined to the end: {1, 2}, {} and {3} give {1,
    // 2, 3}.
    for (const auto& element : list) VostLinq::ConcatNonAlloc(result, Detail::Call(selector, element));
    return result;
}

// These two read a list of std::any, in which an empty item is null. Cast throws std::bad_any_cast for another type.
template <class T, Range R>
std::vector<T> Cast(const R& list) {
    return VostLinq::Select(list, [](const std::any& item) { return item.has_value() ? std::any_cast<T>(item) : T{}; });
}

template <class T, Range R>
std::vector<T> OfType(const R& list) {
    std::vector<T> result;
    for (const std::any& item : list) {
        // any_cast matches the exact type, so a stored int is not found as a long. Given a
        // pointer, it answers null for a mismatch instead of throwing.
        if (const T* value = std::any_cast<T>(&item); value && !Detail::IsNull(*value)) result.push_back(*value);
    }
    return result;
}

template <class K, class V, class Predicate>
OrderedMap<K, V>& RemoveAll(OrderedMap<K, V>& dictionary, Predicate predicate) {
    dictionary.RemoveIf(predicate);
    return dictionary;
}

// Asks about a list's elements from last to first. An empty std::function keeps everything.
template <class Container, class Predicate>
Container& WhereNonAlloc(Container& container, Predicate predicate) {
    if (Detail::IsNull(predicate)) return container;
    if constexpr (Dictionary<Container>) {
        // RemoveIf drops what its predicate accepts, hence the negation. It asks from first to
        // last and changes nothing if the predicate throws.
        container.RemoveIf(std::not_fn(predicate));
    } else {
        for (auto position = container.end(); position != container.begin();) {
            --position;
            // erase returns the place after the removed element, and the next round steps back
            // from there, so nothing is skipped or asked twice. Keeping the even numbers of {1, 2,
            // 3, 4} asks 4, 3, 2, 1 and leaves {2, 4}.
            if (!std::invoke(predicate, *position)) position = container.erase(position);
        }
    }
    return container;
}

// A dictionary gives a dictionary, anything else a list.
template <Range R, class Predicate>
auto Where(const R& range, Predicate predicate) {
    // The type is settled at compile time, and the range is copied whole before filtering, so the
    // source stays as it was.
    std::conditional_t<Dictionary<R>, R, List<R>> result;
    if constexpr (Dictionary<R>) {
        result = range;
    } else {
        result = VostLinq::ToList(range);
    }
    VostLinq::WhereNonAlloc(result, predicate);
    return result;
}

// Like Where, but always asks from first to last.
template <Range R, class Predicate>
auto FindAll(const R& range, Predicate predicate) {
    if constexpr (Dictionary<R>) {
        // Where already asks a dictionary from first to last, through RemoveIf.
        return VostLinq::Where(range, predicate);
    } else {
        List<R> result;
        std::ranges::copy_if(range, std::back_inserter(result), predicate);
        return result;
    }
}

template <Range R>
List<R> FindNotNull(const R& list) {
    return VostLinq::SelectIfNotNull(list, std::identity{});
}

template <Dictionary D, class Predicate>
auto FindAllKeys(const D& dictionary, Predicate predicate) {
    // Where first copies the matching entries, so the keys come out in the dictionary's order.
    return VostLinq::Select(VostLinq::Where(dictionary, predicate), &Element<D>::first);
}

template <Dictionary D, class Predicate>
auto FindAllValues(const D& dictionary, Predicate predicate) {
    return VostLinq::Select(VostLinq::Where(dictionary, predicate), &Element<D>::second);
}

namespace Detail {

template <Range R>
auto PositionAt(R& list, std::ptrdiff_t index) {
    // Clamping makes every index usable: in a list of 4, -3 means the beginning and 10 the end.
    return std::next(std::begin(list), std::clamp<std::ptrdiff_t>(index, 0, std::ssize(list)));
}

template <Range R>
auto EndOfTake(R& list, int take) {
    // With 5 elements, a take of -2 ends at position 3; a take of -9 comes to -4, which PositionAt
    // raises to 0, so nothing is taken.
    return Detail::PositionAt(list, take < 0 ? std::ssize(list) + take : take);
}

} // namespace Detail

template <Range R>
List<R> Skip(const R& list, int skip) {
    return List<R>(Detail::PositionAt(list, skip), std::end(list));
}

template <class T>
std::vector<T>& SkipNonAlloc(std::vector<T>& list, int skip) {
    list.erase(list.begin(), Detail::PositionAt(list, skip));
    return list;
}

// A negative count takes all but that many from the end.
template <Range R>
List<R> Take(const R& list, int take) {
    return List<R>(std::begin(list), Detail::EndOfTake(list, take));
}

template <class T>
std::vector<T>& TakeNonAlloc(std::vector<T>& list, int take) {
    list.erase(Detail::EndOfTake(list, take), list.end());
    return list;
}

template <Range R>
List<R> GetRange(const R& array, int index, int count) {
    // Subtracting from the size avoids adding two unchecked ints, whose sum could overflow. With 5
    // elements, index 3 allows a count of 2 but not 3; index 5 allows only a count of 0, and index
    // 6 fails even with that.
    if (index < 0 || count < 0 || count > std::ssize(array) - index) {
        throw std::out_of_range("The range does not lie inside the array.");
    }
    return List<R>(Detail::PositionAt(array, index), Detail::PositionAt(array, index + count));
}

// Removes an element from a vector, deque or linked list. An index outside it gives the default value.
template <Range R>
Element<R> Pop(R& list, int index) {
    if (index < 0 || index >= std::ssize(list)) return {};
    // The last element is reached from the end, which spares a linked list the walk through all
    // its nodes.
    const auto position = index + 1 == std::ssize(list) ? std::prev(list.end()) : std::next(list.begin(), index);
    // Moved out first, because erase destroys the element.
    Element<R> element = std::move(*position);
    list.erase(position);
    return element;
}

template <Range R>
Element<R> PopFirst(R& list) {
    return VostLinq::Pop(list, 0);
}

template <Range R>
Element<R> PopLast(R& list) {
    // For an empty list the index becomes -1, which Pop answers with the default value.
    return VostLinq::Pop(list, static_cast<int>(list.size()) - 1);
}

// The type is deduced from the list alone, so an element that merely converts to it is accepted,
// such as a literal for a list of strings.
template <class T>
std::vector<T>& Append(std::vector<T>& list, std::type_identity_t<T> element) {
    list.push_back(std::move(element));
    return list;
}

template <class T>
bool AddIfNotNull(std::vector<T>& list, std::type_identity_t<T> element) {
    if (Detail::IsNull(element)) return false;
    list.push_back(std::move(element));
    return true;
}

// These three throw std::invalid_argument for a key that is already present.
template <Dictionary D, Dictionary S>
D& AddRange(D& dest, const S& src) {
    // Entries added before a repeated key is met stay in dest when the exception leaves.
    for (const auto& [key, value] : src) dest.Add(key, value);
    return dest;
}

template <Dictionary D>
D& AddIfKeyNotNull(D& dict, const typename D::key_type& key, typename D::mapped_type value) {
    // With a null key the dictionary is returned unchanged and the value is dropped.
    if (!Detail::IsNull(key)) dict.Add(key, std::move(value));
    return dict;
}

template <Dictionary D>
D& AddIfValueNotNull(D& dict, const typename D::key_type& key, typename D::mapped_type value) {
    if (!Detail::IsNull(value)) dict.Add(key, std::move(value));
    return dict;
}

} // namespace Mevo::VostLinq
