/*
 * Checks the typed access to a save's dictionary and its byte format. Values go in through Set or
 * SetArray, and a getter accepts just the stored kind that matches its type: a mismatch throws
 * from Get, while TryGet and ContainsKey answer false. Nested objects are handles to shared data,
 * so a change through one handle shows in the others. The last test covers the serialization
 * beneath, where a stream holds one root dictionary and unknown kinds are refused.
 */
#include "persistence/save_game/save_object.h"

#include "core/text/format_error.h"
#include "persistence/format/failures.h"
#include "persistence/format/storable_collections.h"
#include "persistence/save_game/save_game_serialization.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Mevo::SaveGame {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::ThrowsMessage;

// A minimal model: Visit(3) is stored as {n:3}. Load has the shape that the model getters take as
// a callback, and Serialize supplies the object that Set stores.
struct Visit : ICanSerialize {
    explicit Visit(int number) : number(number) {}
    static Visit Load(const SaveObject& object) { return Visit(object.Get<int>("n")); }

    SaveObject Serialize() override {
        SaveObject object;
        object.Set("n", number);
        return object;
    }

    int number;
};

TEST(SaveObject, GettersThrowForAnotherKindWhereTestsSayNo) {
    SaveObject object;
    object.Set("long", std::int64_t{5});
    object.Set("kind", std::optional(1));
    object.Data()->Set("null", nullptr);

    EXPECT_EQ(object.Get<int>("absent", 7), 7);
    EXPECT_EQ(object.Get<std::int64_t>("long", 7), 5);
    EXPECT_THROW(object.Get<int>("long"), TypeMismatchError);
    // Starts at 9 so that the 0 below proves that a failed TryGet resets its output.
    int number = 9;
    EXPECT_FALSE(object.TryGet("long", number));
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(object.TryGet("kind", number));
    EXPECT_EQ(number, 1);

    // Enums are stored as ints: 1 reads as Utc, and Local is written below as 2. The int64 is
    // refused here as well, although its value is small.
    EXPECT_EQ(object.GetEnum("kind", DateTimeKind::Local), DateTimeKind::Utc);
    EXPECT_THROW(object.GetEnum("long", DateTimeKind::Local), TypeMismatchError);
    // Here an int where a date is asked for yields the given default instead of an error.
    EXPECT_EQ(object.Get<DateTime>("kind", DateTime(42)), DateTime(42));
    object.SetEnum("kind", DateTimeKind::Local);
    EXPECT_EQ(object.Get<int>("kind"), 2);

    EXPECT_TRUE(object.Contains("null"));
    EXPECT_FALSE(object.ContainsKey<std::string>("null"));
    // The key exists, so the default is not used: a type that can hold null receives it, while int
    // throws.
    EXPECT_EQ(object.Get<std::optional<std::string>>("null", "default"), std::nullopt);
    EXPECT_THROW(object.Get<int>("null"), NullValueError);
    EXPECT_THROW(object.GetListInt("null"), NullValueError);
    EXPECT_THROW(object.GetOrCreateObject("null"), NullValueError);

    // Setting a missing value removes the key, whether it comes as an empty optional, a null
    // pointer or nullptr. That is why the null at the top of the test goes in through Data().
    object.Set("kind", std::optional<int>());
    object.Set("long", std::unique_ptr<Visit>());
    object.Set("null", nullptr);
    EXPECT_EQ(object.Count(), 0);
}

TEST(SaveObject, ArraysListsAndDictionariesAreKeptApart) {
    const DateTime time(42, DateTimeKind::Utc);
    SaveObject written;
    written.Set("list", std::vector{1, 2});
    written.SetArray("array", std::array{3, 4});
    written.SetArray("texts", std::vector<std::optional<std::string>>{"a", std::nullopt});
    written.Set("map", OrderedMap<std::string, DateTime>{{"z", time}, {"a", time}});
    // Reading back from bytes shows that the difference between list and array, and the order of z
    // before a, survive saving.
    const SaveObject object(written.ToBytes());

    EXPECT_THAT(object.GetListInt("list"), ElementsAre(1, 2));
    EXPECT_THAT(object.GetArrayInt("array"), ElementsAre(3, 4));
    EXPECT_THAT(object.GetArray<std::optional<std::string>>("texts"), ElementsAre("a", std::nullopt));
    EXPECT_THAT(object.GetDictionaryDateTime("map"), ElementsAre(Pair("z", time), Pair("a", time)));
    EXPECT_THAT(object.GetArrayInt("absent"), IsEmpty());
    EXPECT_THROW(object.GetArrayInt("list"), TypeMismatchError);
    EXPECT_THROW(object.GetListInt("array"), TypeMismatchError);
    EXPECT_THROW(object.GetListUInt("list"), TypeMismatchError);

    std::vector<int> numbers;
    EXPECT_TRUE(object.TryGet("list", numbers));
    EXPECT_THAT(numbers, ElementsAre(1, 2));
    // The mismatch also empties the output, so the 1 and 2 read just before do not linger.
    EXPECT_FALSE(object.TryGetArray("list", numbers));
    EXPECT_THAT(numbers, IsEmpty());
    EXPECT_TRUE(object.TryGetArray("array", numbers));
    std::vector<std::string> texts;
    // The null in texts can't become a std::string, so this fails where the getter for optional
    // texts succeeded.
    EXPECT_FALSE(object.TryGetArray("texts", texts));
    // Dates are stored as int64, so a map of them also passes as a map of int64, but not as one of
    // int.
    EXPECT_TRUE((object.ContainsKey<OrderedMap<std::string, std::int64_t>>("map")));
    EXPECT_FALSE((object.ContainsKey<OrderedMap<std::string, int>>("map")));
}

TEST(SaveObject, NestedObjectsAreShared) {
    SaveObject parent;
    SaveObject child;
    parent.Set("child", child);
    // The same child is now in two places and still empty. The a set through child and the b set
    // through the list therefore appear under both keys.
    parent.Set("list", std::vector{child});
    child.Set("a", 1);
    parent.GetListObject("list")[0].Set("b", std::vector{"x", "y"});
    // For a missing key GetStorageDict returns a detached object, so c never reaches the parent.
    // GetOrCreateObject attaches the new object, so d does.
    parent.GetStorageDict("lost").Set("c", 3);
    parent.GetOrCreateObject("made").Set("d", 4);
    EXPECT_EQ(parent.ToString(), "{child:{a:1,b:[x,y]},list:[{a:1,b:[x,y]}],made:{d:4}}");

    SaveObject view;
    ASSERT_TRUE(parent.TryGet("child", view));
    view.Clear();
    EXPECT_EQ(child.ToString(), "{}");
}

TEST(SaveObject, ModelsKeepTheirOrderAndAFailedSetChangesNothing) {
    SaveObject object;
    object.Set("queue", std::deque{Visit(1), Visit(2)});
    object.SetArray("array", std::array{Visit(3)});
    object.Set("map", OrderedMap<std::string, Visit>{{"k", Visit(4)}});
    // The null is refused before the old entry is replaced, so the queue still holds 1 and 2
    // below.
    EXPECT_THROW(object.Set("queue", std::vector<Visit*>{nullptr}), NullValueError);

    const auto visit = [](int number) { return Field(&Visit::number, number); };
    EXPECT_THAT(object.GetQueueModel("queue", Visit::Load), ElementsAre(visit(1), visit(2)));
    // A stored queue can be read as a list too, in the same order.
    EXPECT_THAT(object.GetListModel("queue", Visit::Load), ElementsAre(visit(1), visit(2)));
    EXPECT_THAT(object.GetArrayModel("array", Visit::Load), ElementsAre(visit(3)));
    EXPECT_THAT(object.GetDictionaryModel("map", Visit::Load), ElementsAre(Pair("k", visit(4))));
}

TEST(SaveGameSerialization, ReadsOneRootDictionaryAndKnowsNoObjects) {
    using namespace SaveGameSerialization;
    EXPECT_EQ(SaveObject().ToBase64String(), "ewA=");
    EXPECT_THROW(SaveObject("not base64!"), FormatError);

    SaveObject object("ewA=");
    object.Set("a", "a");
    std::stringstream stream;
    Serialize(stream, object.Data());
    // The value repeats the text of the key, so it is written as a short reference instead of a
    // second copy.
    EXPECT_EQ(stream.str(), "{\x01$\x01"s + "a#\x00"s);
    // The extra byte shows that Deserialize stops at the end of one root: the first call leaves it
    // in the stream, and the second call starts on it and fails.
    stream << "n";
    EXPECT_EQ(SaveObject(Deserialize(stream)).ToString(), "{a:a}");
    EXPECT_THAT([&] { Deserialize(stream); }, ThrowsMessage<FormatError>("Stream doesn't start with root dictionary."));
    EXPECT_THAT([] { FromBytes(SaveFormat::AsBytes("@")); },
                ThrowsMessage<FormatError>("Unknown type (@) encountered."));

    stream.setstate(std::ios::badbit);
    EXPECT_THROW(Serialize(stream, object.Data()), CaughtException);

    // The root accepts this object and the refusal comes at writing. The outer exception names the
    // type, while the reason sits in the cause that Describe adds.
    object.Data()->Set("object", std::make_shared<StorableList<int>>());
    try {
        object.ToBytes();
        FAIL();
    } catch (const CaughtException& failure) {
        EXPECT_STREQ(failure.what(), "SerializeObject exception of object of type Mevo::KORVA::StorableList<int>");
        EXPECT_THAT(Failures::Describe(failure), HasSubstr("because it is not a storable type."));
    }
}

} // namespace
} // namespace Mevo::SaveGame
