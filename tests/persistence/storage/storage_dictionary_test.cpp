/*
 * Checks the dictionary in which game models are stored, mostly by comparing its text form after a
 * series of calls. Values keep the kind they were stored with, and reading another kind throws an
 * error that names the path and both kinds. Models are written through Serialize and read through
 * a loader callback that receives the nested dictionary. That dictionary is shared with the model,
 * so a loaded model writes back into the place it came from.
 */
#include "persistence/storage/storage_dictionary.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::ThrowsMessage;

// The underlying type is one byte, yet the value is stored as an ordinary int, so Green also reads
// as the int 1.
enum class Colour : std::uint8_t { Red, Green };

// A model that keeps the dictionary it was loaded from. Serialize updates Floors in that same
// dictionary and returns it, so keys that House does not know stay in place. A House made from a
// number starts with a dictionary of its own.
class House : public ICanSerialize {
public:
    explicit House(int floors) : floors(floors) {}
    explicit House(const StorageDictionary& storage) : floors(storage.Get<int>("Floors")), _storage(storage) {}

    StorageDictionary Serialize() override {
        _storage.Set("Floors", floors);
        return _storage;
    }

    int floors;

private:
    StorageDictionary _storage;
};

std::shared_ptr<House> LoadHouse(const StorageDictionary& storage) {
    return std::make_shared<House>(storage);
}

std::string Text(const StorageDictionary& storage) {
    return StoredValue(storage.InternalDictionary()).ToString();
}

TEST(StorageDictionary, ValuesKeepTheirKindAndAbsentKeysGiveDefaults) {
    const DateTime noon(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    StorageDictionary storage;
    storage.Set("text", "literal");
    storage.Set("colour", Colour::Green);
    storage.Set("time", noon);
    storage.Set("times", std::vector{noon});
    std::vector flags{true, false};
    storage.Set("flags", flags);
    // Emptying the source after Set shows that the storage took a copy of the flags.
    flags.clear();
    storage.Set("amounts", OrderedMap<std::string, std::int64_t>{{"gold", 2}, {"cash", 1}});

    EXPECT_EQ(storage.Get<std::string>("text"), "literal");
    EXPECT_EQ(storage.Get<int>("colour"), 1);
    EXPECT_EQ(storage.Get<Colour>("colour"), Colour::Green);
    // The kind shares the int64 with the ticks: Utc has the value 1 and is shifted to bit 62. The
    // shift binds tighter than the |, so the ticks are combined with the finished mask.
    EXPECT_EQ(storage.Get<std::int64_t>("time"), noon.Ticks() | std::int64_t{1} << 62);
    EXPECT_EQ(storage.GetDateTime("time").Kind(), DateTimeKind::Utc);
    EXPECT_THAT(storage.GetDateTimeList("times"), ElementsAre(noon));
    EXPECT_THAT(storage.GetList<bool>("flags"), ElementsAre(true, false));
    EXPECT_THAT(storage.GetDictionary<std::int64_t>("amounts"), ElementsAre(Pair("gold", 2), Pair("cash", 1)));

    EXPECT_EQ(storage.Get<std::int64_t>("absent", 7), 7);
    EXPECT_THAT(storage.GetList<int>("absent"), IsEmpty());
    EXPECT_THAT(storage.GetModelsWithNulls("absent", LoadHouse), IsEmpty());
    EXPECT_THAT(storage.GetDictionaryModelsWithNulls("absent", LoadHouse), IsEmpty());
    // The dictionary returned for a missing key is detached, so writing to it does not create the
    // key.
    storage.GetStorageDict("absent").Set("a", 1);
    EXPECT_FALSE(storage.Contains("absent"));
}

TEST(StorageDictionary, AnotherKindIsAnErrorThatNamesBoth) {
    StorageDictionary storage;
    storage.Set("int", 5);
    // Here Set keeps an empty optional as a stored null, whereas SetOrRemove would drop the key.
    // The null cases below depend on the key being present.
    storage.Set("null", std::optional<std::string>());
    storage.Set("list", std::vector<std::optional<std::string>>{"a", std::nullopt});
    storage.Set("map", OrderedMap<std::string, int>{{"a", 1}});
    storage.Set("array", std::make_shared<StoredArray>());

    // Defaults stand in for absent keys alone, so a stored null is an error even when a default is
    // given or an optional is asked for. A bad list element is named by its index, as in
    // [list][1], while a map whose values have the wrong type is reported under its own key. Dates
    // expect int64 because that is how they are stored.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { storage.Get<std::int64_t>("int"); }, "Found int32 at _storage[int]. Expecting int64"},
        {[&] { storage.GetDateTime("int"); }, "Found int32 at _storage[int]. Expecting int64"},
        {[&] { storage.GetStorageDict("int"); }, "Found int32 at _storage[int]. Expecting dictionary"},
        {[&] { storage.Get<std::string>("null", "default"); }, "Found null at _storage[null]. Expecting string"},
        {[&] { storage.Get<std::optional<double>>("null"); }, "Found null at _storage[null]. Expecting double"},
        {[&] { storage.GetList<int>("array"); }, "Found array at _storage[array]. Expecting list"},
        {[&] { storage.GetList<std::string>("list"); }, "Found null at _storage[list][1]. Expecting string"},
        {[&] { storage.GetModelsWithNulls("list", LoadHouse); },
         "Found string at _storage[list][0]. Expecting dictionary"},
        {[&] { storage.GetDictionary<std::string>("map"); }, "Found dictionary at _storage[map]. Expecting string"},
    };
    for (const auto& [read, message] : cases) EXPECT_THAT(read, ThrowsMessage<TypeMismatchError>(message));
}

TEST(StorageDictionary, ALoadedModelRewritesItsOwnDictionaryAndKeepsUnknownKeys) {
    StorageDictionary street;
    street.Set("Corner", House(1));
    street.Set("Houses", std::vector{House(2), House(3)});
    // Stands for a key written by a game that knows more than House does; it has to outlive the
    // load and the rewrite of Corner.
    street.GetStorageDict("Corner").Set("FromTheFuture", true);

    House corner(street.GetStorageDict("Corner"));
    const auto houses = street.GetModels("Houses", LoadHouse);
    corner.floors = 4;
    street.Set("Corner", corner);
    houses[1]->floors = 5;
    // No Set follows, yet the 5 appears in street, because the loaded house writes into the
    // dictionary inside the list. The first house is untouched and keeps 2.
    houses[1]->Serialize();

    EXPECT_EQ(Text(street), "{Corner:{Floors:4,FromTheFuture:true},Houses:[{Floors:2},{Floors:5}]}");
}

TEST(StorageDictionary, MissingValuesAreRemovedKeptAsNullOrRefused) {
    StorageDictionary storage;
    storage.SetOrRemove("timer", std::optional(2.5));
    storage.SetOrRemove("house", std::make_unique<House>(1));
    EXPECT_EQ(storage.Get<std::optional<double>>("timer"), 2.5);
    EXPECT_EQ(Text(storage), "{timer:2.5,house:{Floors:1}}");
    // The same two keys as above, now given missing values: both entries go, where a plain Set
    // would have stored the empty optional as null.
    storage.SetOrRemove("timer", std::optional<double>());
    storage.SetOrRemove("house", std::unique_ptr<House>());
    EXPECT_TRUE(storage.IsEmpty());

    const std::vector<std::shared_ptr<House>> plots{nullptr, std::make_shared<House>(2)};
    storage.SetWithNulls("list", plots);
    storage.SetWithNulls("map", OrderedMap<std::string, House*>{{"a", nullptr}, {"b", plots[1].get()}});
    // Set refuses a list with a null model, and the text below shows that the list stored before
    // is still there.
    EXPECT_THROW(storage.Set("list", plots), NullValueError);
    // The callback turns each element into a dictionary, so plain numbers can be stored as models
    // without building a list of houses first.
    storage.Set("made", std::vector{7}, [](int floors) { return House(floors).Serialize(); });
    EXPECT_EQ(Text(storage), "{list:[null,{Floors:2}],map:{a:null,b:{Floors:2}},made:[{Floors:7}]}");

    const auto twoFloors = testing::Pointee(testing::Field(&House::floors, 2));
    EXPECT_THAT(storage.GetModelsWithNulls("list", LoadHouse), ElementsAre(nullptr, twoFloors));
    EXPECT_THAT(storage.GetDictionaryModelsWithNulls("map", LoadHouse),
                ElementsAre(Pair("a", nullptr), Pair("b", twoFloors)));
    // The getter without nulls refuses the whole map because of a. The nested dictionary is a live
    // view, so once a is removed through it the same call succeeds.
    EXPECT_THROW(storage.GetDictionaryModels("map", LoadHouse), TypeMismatchError);
    storage.GetStorageDict("map").Remove("a");
    EXPECT_THAT(storage.GetDictionaryModels("map", LoadHouse), ElementsAre(Pair("b", twoFloors)));
}

} // namespace
} // namespace Mevo
