/*
 * Pins down how the list and map helpers behave at their edges: empty input, counts out of range,
 * ties, repeats, nulls and callbacks that depend on argument order. Some checks gather several
 * results into one list, which relies on braces evaluating their elements from left to right. Some
 * helpers change the container passed in, so later lines in a test can depend on what earlier ones
 * left behind.
 */
#include "core/collections/ordering.h"
#include "core/collections/projections.h"
#include "core/collections/queries.h"
#include "core/collections/set_operations.h"
#include "core/numbers/decimal.h"

#include <gtest/gtest.h>

#include <array>
#include <list>

namespace Mevo::VostLinq {
namespace {

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;
using Ages = OrderedMap<std::string, int>;
using Pair = std::pair<int, char>;

bool IsEven(int value) {
    return value % 2 == 0;
}

TEST(Collections, SearchesFindTheirElementOrTheDefault) {
    const Ints list{1, 2, 3, 4, 5};
    EXPECT_TRUE(Exists(list, IsEven) && !All(list, IsEven) && !None(list, IsEven) && Contains(list, 5));
    EXPECT_EQ((Ints{First(list), First(list, IsEven), Last(list), Last(list, IsEven)}), (Ints{1, 2, 5, 4}));
    EXPECT_EQ((Ints{Count(list, IsEven), FindIndex(list, IsEven), IndexOf(list, 9)}), (Ints{2, 1, -1}));

    Ints empty;
    const std::identity self;
    EXPECT_TRUE(All(empty, IsEven));
    // Ints(5) is five zeros, one for each call, so an empty list gives the default value and does
    // not throw.
    EXPECT_EQ((Ints{First(empty), Last(empty), Max(empty, self), MinElement(empty, self), PopLast(empty)}), Ints(5));
}

TEST(Collections, ExtremesKeepTheEarliestAndSumsKeepTheirType) {
    const std::vector<Pair> list{{3, 'a'}, {5, 'b'}, {5, 'c'}, {1, 'd'}, {1, 'e'}};
    EXPECT_EQ(MaxElement(list, &Pair::first).second, 'b');
    EXPECT_EQ(MinElement(list, &Pair::first).second, 'd');
    EXPECT_EQ(Min(list, &Pair::first), 1);
    EXPECT_EQ(Max(Ints{-3, -2}, std::identity{}), -2);
    EXPECT_EQ(Sum(Ints{INT32_MAX, 1}), INT32_MIN);
    // A float cannot hold 16777217, so adding 1 rounds back to 16777216 twice; a sum kept in
    // double would reach 16777218.
    EXPECT_EQ(Sum(std::array{16'777'216.f, 1.f, 1.f}), 16'777'216.f);
    EXPECT_EQ(Sum(list, [](const Pair& pair) { return Decimal(pair.first) / 10; }).ToString(), "1.5");
}

TEST(Collections, SlicesClampTheirCounts) {
    const Ints list{1, 2, 3, 4, 5};
    // Each case is a count, what Take gives and what Skip gives. A negative count makes Take drop
    // that many from the end, so -2 leaves 1, 2, 3, while Skip skips nothing. INT32_MIN has no
    // positive counterpart in an int, so negating it would overflow.
    const std::tuple<int, Ints, Ints> cases[] = {
        {0, {}, list}, {2, {1, 2}, {3, 4, 5}}, {9, list, {}}, {-2, {1, 2, 3}, list}, {INT32_MIN, {}, list}};
    for (const auto& [count, taken, skipped] : cases) {
        Ints first = list;
        Ints second = list;
        EXPECT_EQ(Take(list, count), taken);
        EXPECT_EQ(TakeNonAlloc(first, count), taken);
        EXPECT_EQ(Skip(list, count), skipped);
        EXPECT_EQ(SkipNonAlloc(second, count), skipped);
    }
    EXPECT_EQ(GetRange(list, 3, 2), (Ints{4, 5}));
    // Unlike Take, GetRange does not clamp: three elements from index 3 would end at 6 in a list
    // of 5.
    EXPECT_THROW(GetRange(list, 3, 3), std::out_of_range);

    std::list<int> linked{1, 2, 3, 4};
    // Each pop that succeeds shortens the list for the next. Indexes 4 and -1 are out of range and
    // give 0, index 1 removes 2, then the ends 4 and 1 go, which leaves 3.
    EXPECT_EQ((Ints{Pop(linked, 4), Pop(linked, -1), Pop(linked, 1), PopLast(linked), PopFirst(linked)}),
              (Ints{0, 0, 2, 4, 1}));
    EXPECT_EQ(ToList(linked), Ints{3});
}

TEST(Collections, FiltersAskInTheirOwnOrder) {
    Ints asked;
    const auto recorded = [&](int value) { return IsEven(Append(asked, value).back()); };
    EXPECT_EQ(Where(Ints{1, 2, 4}, recorded), (Ints{2, 4}));
    EXPECT_EQ(FindAll(std::array{1, 2, 4}, recorded), (Ints{2, 4}));
    // Where asks from the back, 4, 2, 1, yet returns its matches in list order; FindAll asks from
    // the front.
    EXPECT_EQ(asked, (Ints{4, 2, 1, 1, 2, 4}));
    EXPECT_EQ(Where(asked, std::function<bool(int)>()), asked);
}

TEST(Collections, ProjectionsKeepOrderAndSkipNulls) {
    Ints list{5, 6};
    EXPECT_EQ(Select(list, [](int value, int index) { return value * index; }), (Ints{0, 6}));
    EXPECT_EQ(ConvertAll(list, [](int value) { return std::to_string(value); }), (Texts{"5", "6"}));
    EXPECT_EQ(SelectMany(list, [](int value) { return Ints{value, -value}; }), (Ints{5, -5, 6, -6}));
    EXPECT_EQ(Concat(list, std::array{7}), (Ints{5, 6, 7}));
    EXPECT_EQ(ConcatNonAlloc(list, list), (Ints{5, 6, 5, 6}));
    EXPECT_EQ(ForEach(ToList(list), [](int& value) { ++value; }), (Ints{6, 7, 6, 7}));

    using Pointers = std::vector<int*>;
    // Taken after ConcatNonAlloc has grown the list, since growth may move the elements and leave
    // an earlier pointer dangling.
    int* const pointer = list.data();
    Pointers pointers = FindNotNull(Pointers{nullptr, pointer});
    EXPECT_FALSE(AddIfNotNull(pointers, nullptr));
    EXPECT_EQ(pointers, Pointers{pointer});

    const std::vector<std::any> untyped{pointer, {}};
    EXPECT_EQ(Cast<int*>(untyped), (Pointers{pointer, nullptr}));
    EXPECT_EQ(OfType<int*>(untyped), Pointers{pointer});
    EXPECT_THROW(Cast<int>(untyped), std::bad_any_cast);
}

TEST(Collections, DictionariesTakeEntriesOrKeysAndValues) {
    Ages ages{{"c", 3}, {"a", 2}, {"b", 2}};
    const auto even = [](const std::string&, int age) { return IsEven(age); };
    EXPECT_EQ(FindKey(ages, even), "a");
    EXPECT_EQ(FindValue(ages, [](const Ages::value_type& entry) { return entry.first == "c"; }), 3);
    EXPECT_EQ(GetKey(ages, 2), "a");
    EXPECT_EQ(TryGetKey(ages, 9), std::nullopt);
    EXPECT_EQ(FindAllKeys(ages, even), (Texts{"a", "b"}));
    EXPECT_EQ(FindAllValues(ages, even), (Ints{2, 2}));
    EXPECT_EQ(ToDictionary(ages), ages);
    EXPECT_THROW(Select(ages, &Ages::value_type::second, even), std::invalid_argument);

    EXPECT_EQ(RemoveAll(ages, even), (Ages{{"c", 3}}));
    // Entries go in one at a time: d is added, c is already there and throws, and e is not
    // reached. Nothing is rolled back, so d stays.
    EXPECT_THROW(AddRange(ages, Ages{{"d", 4}, {"c", 5}, {"e", 6}}), std::invalid_argument);
    EXPECT_EQ(ages, (Ages{{"c", 3}, {"d", 4}}));

    int target = 0;
    OrderedMap<int*, int*> links;
    EXPECT_TRUE(AddIfValueNotNull(AddIfKeyNotNull(links, nullptr, &target), &target, nullptr).empty());
}

TEST(Collections, SetOperationsKeepRepeats) {
    EXPECT_EQ(Except(Ints{1, 2, 3}, Ints{2, 4}), (Ints{1, 3}));
    // This Except works both ways: 1 and 3 are only in the first list, 4 only in the second.
    EXPECT_EQ(ArrayExtensions::Except(Ints{1, 2, 3}, Ints{2, 4}), (Ints{1, 3, 4}));
    EXPECT_EQ(Union(Ints{1, 1}, Ints{1, 2, 2}), (Ints{1, 1, 2, 2}));
    EXPECT_EQ(Intersect(Ints{1, 1, 2}, Ints{1}), (Ints{1, 1}));
    EXPECT_EQ(Distinct(Ints{1, 2, 1, 3, 2}), (Ints{1, 2, 3}));

    // Not symmetric, so the results show which side each element is passed on. Union drops 4
    // because 2 * 2 is 4, but keeps 1, which would go if it were passed on the left, as 1 * 2 is
    // 2.
    const auto doubles = [](int left, int right) { return left * 2 == right; };
    EXPECT_EQ(ArrayExtensions::Except(Ints{1, 8}, Ints{2, 4}, doubles), (Ints{8, 4}));
    EXPECT_EQ(Union(Ints{2}, Ints{1, 4}, doubles), (Ints{2, 1}));
    EXPECT_EQ(Distinct(Ints{2, 1, 4}, doubles), (Ints{2, 1}));
}

TEST(Collections, OrderingFollowsEachKeysDirection) {
    const std::vector<Pair> list{{1, 'b'}, {2, 'b'}, {2, 'a'}, {1, 'a'}};
    // The flag after each key means ascending when true and descending when false.
    EXPECT_EQ(OrderBy(list, &Pair::first, false, &Pair::second, true),
              (std::vector<Pair>{{2, 'a'}, {2, 'b'}, {1, 'a'}, {1, 'b'}}));
    EXPECT_EQ(OrderBy(Ints{3, 1, 2}, [](int left, int right) { return right - left; }), (Ints{3, 2, 1}));
    EXPECT_EQ(Reverse(OrderDescending(Ints{3, 1, 2})), (Ints{1, 2, 3}));
    // Each form, into a new list or in place, by the elements or by a key, goes the way that its name says.
    const Ints unsorted{3, 1, 2};
    const Ints up{1, 2, 3};
    const Ints down{3, 2, 1};
    const auto inPlace = [&](auto order) {
        Ints list = unsorted;
        return Ints(order(list));
    };
    EXPECT_EQ(OrderAscending(unsorted), up);
    EXPECT_EQ(OrderByDescending(unsorted, std::negate{}), up);
    EXPECT_EQ(inPlace([](Ints& list) -> Ints& { return OrderAscendingNonAlloc(list); }), up);
    EXPECT_EQ(inPlace([](Ints& list) -> Ints& { return OrderDescendingNonAlloc(list); }), down);
    EXPECT_EQ(inPlace([](Ints& list) -> Ints& { return OrderByDescendingNonAlloc(list, std::negate{}); }), up);
    EXPECT_EQ(inPlace([](Ints& list) -> Ints& { return OrderByNonAlloc(list, std::negate{}, true); }), down);

    std::array values{2.f, NAN, 1.f};
    // NaN sorts below the numbers, so reversing puts it last.
    ReverseNonAlloc(OrderAscendingNonAlloc(values));
    EXPECT_TRUE(values[0] == 2 && values[1] == 1 && std::isnan(values[2]));
}

} // namespace
} // namespace Mevo::VostLinq
