/*
 * Checks the binary save format byte by byte, in both directions: what Encode writes, what Decode
 * accepts, and the message with which damaged input fails. Values are built with Dictionary or
 * written out as raw bytes, in which a tag byte names the kind and a text seen before is replaced
 * by a reference to its place in a table. Further tests cover objects stored under their type
 * name, the checksum that seals a file, and the Storage functions for text, cloning and type
 * checks.
 */
#include "persistence/format/save_format.h"

#include "core/text/format_error.h"
#include "engine/support/engine_test.h"
#include "persistence/format/checksum.h"
#include "persistence/format/failures.h"
#include "persistence/format/storable_collections.h"
#include "persistence/storage/storage.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <bit>
#include <map>

namespace Mevo::SaveFormat {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using SaveFormatTest = EngineTest;

// Keeps the entries in the order given, on which the expected bytes depend.
DictionaryPtr Dictionary(StoredDictionary entries) {
    return std::make_shared<StoredDictionary>(std::move(entries));
}

std::string Hex(std::string_view bytes) {
    return fmt::format("{:02X}", fmt::join(AsBytes(bytes), " "));
}

std::string Repeated(std::string_view text, int times) {
    std::string result;
    while (times-- > 0) result += text;
    return result;
}

TEST_F(SaveFormatTest, EveryKindHasItsExactBytesAndComesBackAsItself) {
    // A new text is 24, its length and its bytes, and takes the next place in the table; 23 and a
    // place refer back to it. In the fourth case "b" takes place 0 and "a" place 1, so the inner
    // value "b" is 23 00 and the last pair is 23 01 23 01. Keys and values share the table.
    // Numbers have their highest byte first, and the odd NaN and the negative zero must keep their
    // exact bits.
    const std::pair<StoredValue, std::string> cases[] = {
        {nullptr, "6E"},
        {Dictionary({}), "7B 00"},
        {Dictionary({{"a", 1}, {"b", "a"}}), "7B 02 24 01 61 69 00 00 00 01 24 01 62 23 00"},
        {Dictionary({{"b", Dictionary({{"a", "b"}})}, {"a", "a"}}), "7B 02 24 01 62 7B 01 24 01 61 23 00 23 01 23 01"},
        {std::make_shared<StoredList>(StoredList{"", ""}), "5B 02 24 00 23 00"},
        {std::make_shared<StoredArray>(StoredArray{"", ""}), "5D 02 24 00 23 00"},
        {"é", "24 02 C3 A9"},
        {true, "31"},
        {false, "30"},
        {u'A', "63 00 41"},
        {1.0F, "66 3F 80 00 00"},
        {std::bit_cast<float>(0x7FC01234), "66 7F C0 12 34"},
        {1.0, "64 3F F0 00 00 00 00 00 00"},
        {-0.0, "64 80 00 00 00 00 00 00 00"},
        {std::int8_t{-2}, "62 FE"},
        {std::uint8_t{254}, "42 FE"},
        {std::int16_t{-2}, "73 FF FE"},
        {std::uint16_t{0x0102}, "53 01 02"},
        {-2, "69 FF FF FF FE"},
        {0x01020304U, "49 01 02 03 04"},
        {std::int64_t{-1}, "6C FF FF FF FF FF FF FF FF"},
        {std::uint64_t{0x0102030405060708}, "4C 01 02 03 04 05 06 07 08"},
        {Decimal(15) / 10, "61 00 00 00 0F 00 00 00 00 00 00 00 00 00 01 00 00"},
        {Decimal::FromBits({1, 2, 3, 0x801C0000}), "61 00 00 00 01 00 00 00 02 00 00 00 03 80 1C 00 00"},
    };
    for (const auto& [value, hex] : cases) {
        const std::string bytes = Encode(value);
        EXPECT_EQ(Hex(bytes), hex);

        // DecodeFront reads one value and moves the view past it, leaving the rest to the caller,
        // whereas Decode insists that nothing follows.
        const std::string followed = bytes + "trailing";
        std::string_view unread = followed;
        const StoredValue read = DecodeFront(unread, Dialect::Game);
        EXPECT_EQ(unread, "trailing");
        EXPECT_THAT([&] { Decode(followed); }, ThrowsMessage<FormatError>("Unexpected bytes after the root value."));
        EXPECT_EQ(read.TypeName(), value.TypeName());
        // Compared as bytes, because a NaN is not equal to itself and -0.0 is equal to 0.0.
        EXPECT_EQ(Hex(Encode(read)), hex);

        // Each shorter piece, down to the empty one, must fail in the same way, so no value can be
        // mistaken for complete.
        for (size_t length = 0; length < bytes.size(); ++length) {
            EXPECT_THAT([&] { Decode(bytes.substr(0, length)); },
                        ThrowsMessage<FormatError>("Unexpected end of stream."))
                << hex << " cut to " << length;
        }
    }
}

TEST_F(SaveFormatTest, LengthsTakeSevenBitsPerByte) {
    // The lowest seven bits come first, and the top bit of a byte says that another follows. 300
    // is 2 * 128 + 44, so it is written as AC, which is 44 with the top bit set, and then 02.
    for (const auto& [length, hex] : {std::pair{127, "24 7F"}, {128, "24 80 01"}, {300, "24 AC 02"}}) {
        const std::string text(length, 'x');
        const std::string bytes = Encode(text);
        EXPECT_EQ(Hex(bytes.substr(0, bytes.size() - length)), hex);
        EXPECT_EQ(Decode(bytes).ToString(), text);
    }
    // The first byte gives 1. The last gives 0x70 shifted by 28, whose bits lie at 32 and above
    // and are lost, so the length is 1.
    EXPECT_EQ(Decode("$\x81\x80\x80\x80\x70x").ToString(), "x") << "Padding is accepted and bits above 32 dropped";
}

TEST_F(SaveFormatTest, DamagedBytesFailWithTheirMessage) {
    // The suffix s keeps the zero bytes in a literal. Where a digit follows an escape, as in "1n",
    // the literal is split, because \x011 would be read as one escape. The huge counts must end
    // with the stream running out and not with an attempt to make room for them first.
    const std::pair<std::string, std::string> cases[] = {
        {"x", "Unknown type (x) encountered."},
        {"$\x80\x80\x80\x80\x80\x00"s, "Invalid length."},
        {"[\x02$\x00#\x01"s, "String table index out of bounds."},
        {"#\xFF\xFF\xFF\xFF\x0F", "String table index out of bounds."},
        {"{\xFF\xFF\xFF\xFF\x07", "Unexpected end of stream."},
        {"[\xFF\xFF\xFF\xFF\x0F", "Unexpected end of stream."},
        {"]\x05xxxx", "Unexpected end of stream."},
        {"$\xFF\xFF\xFF\xFF\x07", "Unexpected end of stream."},
        {"{\x01"s + "1n", "Can't cast bool to string."},
        {"{\x01nn", "Can't cast null to string."},
        {"{\x02$\x01kn#\x00n"s, "Repeated key: k"},
        {"@1n", "Can't cast bool to string."},
        {"@$\x01T1", "Can't cast bool to dictionary."},
        {Repeated("[\x01", 100'000), "Values are nested too deeply."},
        {Repeated("@", 100'000), "Values are nested too deeply."},
    };
    for (const auto& damaged : cases) {
        EXPECT_THAT([&] { Decode(damaged.first); }, ThrowsMessage<std::exception>(damaged.second));
    }
    // The last four bytes give the decimal a scale of 29, one more than the largest allowed, and
    // this is reported by another exception type than the rest.
    EXPECT_THROW(Decode("a" + std::string(12, '\0') + "\x00\x1D\x00\x00"s), std::invalid_argument);
}

TEST_F(SaveFormatTest, RepeatedTextsAreSharedAndRepeatedLongKeysAreBoundedByTheFileSize) {
    // One text of 100 kB named 3,000 times: a copy for each would take 300 MB.
    const std::string text(100'000, 'x');
    const std::string reference = "#\x01"s;
    // B8 17 is 56 + 23 * 128 = 3000 items, and A0 8D 06 is 32 + 13 * 128 + 6 * 16384 = 100,000
    // bytes. The text follows the key "k" in the table, so its place is 1, and the 2,999
    // references add two bytes each.
    const std::string values = "{\x01$\x01k[\xB8\x17$\xA0\x8D\x06"s + text + Repeated(reference, 2'999);
    const StoredValue decoded = Decode(values);
    const auto list = decoded.As<DictionaryPtr>()->get()->At("k").As<ListPtr>()->get();
    ASSERT_EQ(list->size(), 3'000u);
    for (const StoredValue& item : *list) EXPECT_EQ(item.As<std::string>(), list->front().As<std::string>());
    EXPECT_EQ(Encode(Decode(values)), values) << "The bytes of a shared text are those of any other";

    // The same text as the key of 3,000 dictionaries.
    const std::string oneKey = "{\x01$\x01k[\xB8\x17{\x01$\xA0\x8D\x06"s + text + "n";
    const std::string keys = oneKey + Repeated("{\x01#\x01n"s, 2'999);
    // Unlike values, keys are not shared in memory, so a small file could ask for 300 MB. The
    // reader compares what the keys take with the size of the file and stops.
    EXPECT_THAT([&] { Decode(keys); }, ThrowsMessage<FormatError>(HasSubstr("more room than the file")));

    // Short keys cost no more in memory than the references that name them.
    const std::string shortKeys = "{\x01$\x01k[\xB8\x17{\x01$\x0Fmodel_key_12345n"s + Repeated("{\x01#\x01n"s, 2'999);
    const StoredValue dictionaries = Decode(shortKeys);
    EXPECT_EQ(dictionaries.As<DictionaryPtr>()->get()->At("k").As<ListPtr>()->get()->size(), 3'000u);
}

// If the writer allowed one level more than the reader, a game could save a file that it cannot
// load. Both are tried at the limit and one level beyond it.
TEST_F(SaveFormatTest, TheWriterRefusesExactlyTheNestingThatTheReaderWould) {
    const std::string deepest = Repeated("[\x01", MaxNesting) + "n";
    const StoredValue tree = Decode(deepest);
    EXPECT_EQ(Encode(tree), deepest);

    EXPECT_THROW(Decode("[\x01" + deepest), FormatError);
    try {
        // The dictionary adds a level to a tree that is already at the limit, so the innermost
        // list is the one refused, and the message names its type.
        Encode(Dictionary({{"deep", tree}}));
        FAIL();
    } catch (const CaughtException& failure) {
        EXPECT_EQ(Failures::Describe(failure),
                  "SerializeObject exception of object of type list Caused by: Values are nested too deeply.");
    }
}

TEST_F(SaveFormatTest, MalformedTextIsReplacedAndNeverMakesAFileUnreadable) {
    EXPECT_EQ(Decode("$\x02x\xFF").ToString(), "x\uFFFD");
    EXPECT_EQ(Hex(Encode("\xFF")), "24 03 EF BF BD");
    // Both damaged keys turn into the same replacement character. Two equal keys would make the
    // file unreadable, so one entry is written, in the place of the first and with the value of
    // the last.
    EXPECT_EQ(Decode(Encode(Dictionary({{"\xFE", 1}, {"a", 2}, {"\xFF", 3}}))).ToString(), "{\uFFFD:3,a:2}");
}

// Hands back the dictionary it was given, so that a test can store an object without any logic of
// its own.
struct Marker : IStorable {
    void FromStorage(const DictionaryPtr& dictionary) override { content = dictionary; }
    DictionaryPtr ToStorage() override { return content; }

    DictionaryPtr content;
};

// The constructor with an argument takes away the default one, so this type can be written but not
// created again by the reader.
struct NeedsArguments : Marker {
    explicit NeedsArguments(int /*unused*/) {}
};

// Registered while the program starts, before any test runs. The alias lets files with the older
// name be read as Marker.
const auto& markerType = StorableTypes::Register<Marker>({{"Old.Marker"}});
const auto& needsArgumentsType = StorableTypes::Register<NeedsArguments>();

TEST_F(SaveFormatTest, StorableObjectsComeBackAsTheirType) {
    const auto list = std::make_shared<StorableList<std::optional<int>>>();
    list->assign({5, std::nullopt, 7});
    // A list is stored as a dictionary whose keys are the positions, and an empty optional becomes
    // null.
    EXPECT_EQ(StoredValue(list->ToStorage()).ToString(), "{0:5,1:null,2:7}");

    for (const StoredValue& copy : {Decode(Encode(list)), Storage::CloneObject(list)}) {
        const auto typed = std::dynamic_pointer_cast<StorableList<std::optional<int>>>(*copy.As<StorablePtr>());
        ASSERT_TRUE(typed);
        EXPECT_NE(typed, list);
        EXPECT_THAT(*typed, ElementsAre(5, std::nullopt, 7));
    }

    StorableDictionary<int> numbers;
    // Reading replaces the content, so the stale entry must be gone afterwards.
    numbers.Set("stale", 0);
    numbers.FromStorage(Dictionary({{"b", 1}, {"a", 2}}));
    EXPECT_EQ(StoredValue(numbers.ToStorage()).ToString(), "{b:1,a:2}");
    EXPECT_THROW(numbers.FromStorage(Dictionary({{"a", 1.0}})), TypeMismatchError);

    // A dictionary of plain stored values is written without a type name, just like an ordinary
    // empty dictionary.
    EXPECT_EQ(Hex(Encode(std::make_shared<StorableDictionary<StoredValue>>())), "7B 00");
}

TEST_F(SaveFormatTest, StoredTypeNamesAreResolvedThroughAliasesOrFallBackToTheDictionary) {
    // The name is 16 bytes long, and what follows the comma plays no part in finding the type. The
    // final n is the null content.
    EXPECT_EQ(Decode("@$\x10Old.Marker, Gamen").TypeName(), markerType.name);

    // The unknown type name is still the first text in the table, so the key #\x00 refers to
    // "Gone". The value 1 stands for true.
    EXPECT_EQ(Decode("@$\x04Gone{\x01#\x00"s + "1").ToString(), "{Gone:true}");
    EXPECT_THAT(TakeProblems(), ElementsAre("Unable to find type Gone while deserializing. Will return "
                                            "Dictionary<string, object> instead."));
    // Once for a file that names it again and again.
    EXPECT_EQ(Decode("[\x03@$\x04Gone{\x00@#\x00{\x00@#\x00{\x00"s).ToString(), "[{},{},{}]");
    EXPECT_THAT(TakeProblems(), ElementsAre("Unable to find type Gone while deserializing. Will return "
                                            "Dictionary<string, object> instead. So are 2 more of the file."));

    const auto object = std::make_shared<NeedsArguments>(0);
    const std::string start = "Type " + needsArgumentsType.name + " does not have an empty constructor";
    // Writing the object works; it is creating it again that fails, both when reading and when
    // cloning, with slightly different messages.
    EXPECT_THAT([&] { Decode(Encode(object)); },
                ThrowsMessage<FormatError>(start + "; nor is it a struct with default constructor."));
    EXPECT_THAT([&] { Storage::CloneObject(object); }, ThrowsMessage<FormatError>(start + "."));

    EXPECT_THAT([] { StorableTypes::Register<NeedsArguments>({{"Old.Marker"}}); },
                ThrowsMessage<std::logic_error>(HasSubstr("Duplicate StorableAlias found: Old.Marker is")));
    EXPECT_THAT([] { StorableTypes::Register<NeedsArguments>({{""}}); },
                ThrowsMessage<std::logic_error>(HasSubstr("null or an empty string")));
}

// A file is sealed with its checksum: one changed byte anywhere is caught, or changes nothing of what is read, and a
// file of an earlier version, which has no seal, reads as it always did.
TEST_F(SaveFormatTest, ASealedFileIsCheckedAgainstItsChecksum) {
    EXPECT_EQ(Checksum("123456789"), 0xCBF43926U) << "The common CRC-32";
    EXPECT_EQ(Checksum(""), 0U);

    const auto root = Dictionary({{"~Version~", std::int64_t{3}},
                                  {"root2", Dictionary({{"Island", Dictionary({{"Roads", 7}})}, {"Balance", "a"}})},
                                  {"list", std::make_shared<StoredList>(StoredList{"a", 1.5, "Island"})}});
    const std::string text = StoredValue(root).ToString();
    EXPECT_EQ(Decode(Encode(root)).ToString(), text);
    // A seal left over from an earlier save must be replaced, not kept beside the new one. The key
    // is removed again since the caller's dictionary is not the place for it.
    root->Set(std::string(SealKey), 5U);
    const std::string sealed = EncodeSealed(root);
    root->Remove(SealKey);
    EXPECT_EQ(Decode(sealed).ToString(), text) << "One seal, and the one written";

    std::map<std::string, int> outcomes;
    for (size_t at = 0; at < sealed.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = sealed;
            // The shift is done before the exclusive or, so this turns over a single bit.
            damaged[at] = static_cast<char>(damaged[at] ^ 1 << bit);
            try {
                // A damaged file that still decodes must at least give the same content. The count
                // at the end is stricter: each of the 8 changes to each byte has to be caught.
                EXPECT_EQ(Decode(damaged).ToString(), text) << "byte " << at << " bit " << bit;
                ++outcomes["the same"];
            } catch (const std::exception&) {
                ++outcomes["caught"];
            }
        }
    }
    EXPECT_EQ(outcomes["caught"], 8 * std::ssize(sealed)) << "Even a changed letter of the seal's own key";

    const std::string nested = Encode(Dictionary({{"inner", Dictionary({{std::string(SealKey), 0U}})}}));
    EXPECT_NO_THROW(Decode(nested)) << "Only the root is sealed";
    // The seal is checked even when it is not the last entry of the root.
    const std::string early = Encode(Dictionary({{std::string(SealKey), 0U}, {"a", 1}}));
    EXPECT_THAT([&] { Decode(early); }, ThrowsMessage<FormatError>("The file does not match its checksum."));
}

TEST_F(SaveFormatTest, TextFormCloneAndTypeCheck) {
    // The text form is Base64 of the encoded bytes, here 7B 00. A stored null comes back as a null
    // pointer, and any other value that is not a dictionary is an error.
    EXPECT_EQ(Storage::DictToString(Dictionary({})), "ewA=");
    EXPECT_EQ(Storage::StringToDict("bg=="), nullptr);
    EXPECT_THROW(Storage::StringToDict("MQ=="), TypeMismatchError);

    const auto inner = Dictionary({{"k", 1}});
    const auto array = std::make_shared<StoredArray>(StoredArray{inner});
    const auto source = Dictionary({{"list", std::make_shared<StoredList>(StoredList{array, 2})}});
    const std::string text = Storage::DictToString(source);
    const auto copy = Storage::CloneDictionary(source);
    // The dictionary lies inside an array inside a list, so the copy stays as it was only if the
    // clone goes through every level.
    inner->Set("k", 2);
    EXPECT_EQ(Storage::DictToString(copy), text);
    EXPECT_EQ(Encode(Storage::StringToDict(text)), Encode(copy));

    // The second argument asks for an exception in place of a false result.
    EXPECT_TRUE(Storage::VerifyType(source, true));
    EXPECT_FALSE(Storage::VerifyType(Dialect::Package));
    EXPECT_FALSE(Storage::VerifyType(&text)) << "A pointer must not pass as a boolean";
    EXPECT_THAT(
        [] { Storage::VerifyType(Dialect::Package, true); },
        ThrowsMessage<std::invalid_argument>("Value 1 of type Mevo::SaveFormat::Dialect is not a storable type."));
}

} // namespace
} // namespace Mevo::SaveFormat
