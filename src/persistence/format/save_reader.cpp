/*
 * Turns the bytes of a save file back into stored values, by recursive descent over tagged values.
 * Reader consumes a view from the front: DeserializeObject reads a tag and hands over to the
 * method for its payload, and containers call back into it for their elements. The string table,
 * the nesting depth and the allowance for repeated keys are shared by the whole read. Decode then
 * demands that nothing is left over and compares the seal, while DecodeFront stops after one
 * value.
 */
#include "core/text/format_error.h"
#include "core/text/utf8.h"
#include "engine/log/log.h"
#include "persistence/format/checksum.h"
#include "persistence/format/save_format.h"
#include "persistence/format/storable.h"
#include "persistence/format/stored_conversion.h"
#include "persistence/format/tags.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace Mevo::SaveFormat {
namespace {

// Every one of many nested containers may claim all the remaining bytes, so a count is only trusted this far.
constexpr size_t MaxReserved = 256;

// Texts this short live inside the value, so that a copy costs no more than the reference that asked for it.
const size_t MaxCopiedText = std::string().capacity();

// A dictionary's key is its own copy. A file may repeat its long keys this many times its own size, which is far more
// than the game's short keys ever need, but no more.
constexpr size_t RepeatedKeyBytesPerFileByte = 32;
// Added to the factor above so that small files have some room too: 100 bytes may repeat 100 * 32
// + 65536 = 68736 bytes of long keys.
constexpr size_t RepeatedKeyBytesAllowance = 1 << 16;

// Serves one read only: the string indexes in the bytes count from the first string that this
// Reader meets, and the caller's view moves forward as it reads.
class Reader {
public:
    Reader(std::string_view& bytes, Dialect dialect)
        : _bytes(bytes),
          _dialect(dialect),
          _repeatedKeyBytesLeft(bytes.size() * RepeatedKeyBytesPerFileByte + RepeatedKeyBytesAllowance) {}

    /// Once for the whole file, which may name a type that is gone a million times.
    void TellUnknownTypes() const {
        if (_unknownTypes == 0) return;
        Log::Error("Unable to find type {} while deserializing. Will return Dictionary<string, object> instead.{}",
                   _firstUnknownType,
                   _unknownTypes > 1 ? fmt::format(" So are {} more of the file.", _unknownTypes - 1) : "");
    }

    /// Where the last key of the outermost dictionary began.
    size_t LastRootKeyAt() const { return _lastRootKeyAt; }

    // Every value passes through here, keys and type names included, so each string lands in the
    // string table in the order of the file.
    StoredValue DeserializeObject() {
        const auto tag = ReadNumber<std::uint8_t>();
        switch (static_cast<Tag>(tag)) {
        case Tag::Null: return nullptr;
        case Tag::Dictionary: return ReadDictionary();
        case Tag::List: return ReadSequence<StoredList>();
        case Tag::Array: return ReadSequence<StoredArray>();
        case Tag::NewString: return ReadNewString();
        case Tag::KnownString: return ReadKnownString();
        case Tag::True: return true;
        case Tag::False: return false;
        case Tag::Char: return ReadNumber<char16_t>();
        case Tag::Float: return ReadNumber<float>();
        case Tag::Double: return ReadNumber<double>();
        case Tag::SByte: return ReadNumber<std::int8_t>();
        case Tag::Byte: return ReadNumber<std::uint8_t>();
        case Tag::Short: return ReadNumber<std::int16_t>();
        case Tag::UShort: return ReadNumber<std::uint16_t>();
        case Tag::Int: return ReadNumber<std::int32_t>();
        case Tag::UInt: return ReadNumber<std::uint32_t>();
        case Tag::Long: return ReadNumber<std::int64_t>();
        case Tag::ULong: return ReadNumber<std::uint64_t>();
        case Tag::Decimal: return ReadDecimal();
        case Tag::Storable:
            // In a package file the tag falls through to the error below, like a tag that does not
            // exist.
            if (_dialect == Dialect::Game) return ReadStorable();
            break;
        }
        throw FormatError("Unknown type (" + Utf8::Encode(std::u32string(1, tag)) + ") encountered.");
    }

private:
    DictionaryPtr ReadDictionary() {
        Enter();
        const size_t count = ReadCount();
        auto dictionary = std::make_shared<StoredDictionary>();
        dictionary->Reserve(std::min(count, MaxReserved));
        for (size_t i = 0; i < count; ++i) {
            // Inner containers have left again by the time the next key comes, so a depth of 1
            // means a key of the root itself. After the loop the offset is that of the last key,
            // where a seal would begin.
            if (_nesting == 1) _lastRootKeyAt = Offset();
            // Has to be looked up before the key is read, which consumes the tag.
            const bool isRepeated = !_bytes.empty() && static_cast<Tag>(_bytes.front()) == Tag::KnownString;
            // Held as a local value, so that `text` stays valid while reading the element adds to
            // the string table.
            const StoredValue key = DeserializeObject();
            const std::string& text = Expect<std::string>(key);
            // Only a long key given by index is charged: a new string has paid for its length with
            // bytes of the file, but an index of a few bytes can call up a long text again and
            // again.
            if (isRepeated && text.size() > MaxCopiedText) ChargeRepeatedKey(text.size());
            if (!dictionary->TryAdd(text, DeserializeObject())) throw FormatError("Repeated key: " + text);
        }
        Leave();
        return dictionary;
    }

    template <class Container>
    std::shared_ptr<Container> ReadSequence() {
        Enter();
        const size_t count = ReadCount();
        auto sequence = std::make_shared<Container>();
        sequence->reserve(std::min(count, MaxReserved));
        for (size_t i = 0; i < count; ++i) sequence->push_back(DeserializeObject());
        Leave();
        return sequence;
    }

    StoredValue ReadStorable() {
        Enter();
        // Copied, because the value that the name is taken from ends with this statement.
        const std::string name = Expect<std::string>(DeserializeObject());
        const StoredValue payload = DeserializeObject();
        const DictionaryPtr content = payload.IsNull() ? nullptr : Expect<DictionaryPtr>(payload);
        Leave();

        const StorableTypes::Type* type = StorableTypes::Find(name);
        if (!type) {
            // An unknown type is no failure: the object's dictionary stands in for it, and the
            // first name and the count are kept for TellUnknownTypes().
            if (_unknownTypes++ == 0) _firstUnknownType = name;
            return content;
        }
        if (!type->make) {
            throw FormatError("Type " + name +
                              " does not have an empty constructor; nor is it a struct with default constructor.");
        }
        return type->make(content);
    }

    StoredValue ReadNewString() {
        // The length is counted in bytes as stored, before sanitizing, which may change the size
        // of the text.
        std::string text = Utf8::Sanitize(Take(ReadLength()));
        // The table keeps one value and the caller gets a copy. Longer texts are held through a
        // shared pointer, so that each further mention by index shares the characters.
        if (text.size() <= MaxCopiedText) return _stringTable.emplace_back(std::move(text));
        return _stringTable.emplace_back(std::make_shared<const std::string>(std::move(text)));
    }

    StoredValue ReadKnownString() {
        const size_t index = ReadLength();
        if (index >= _stringTable.size()) throw FormatError("String table index out of bounds.");
        return _stringTable[index];
    }

    void ChargeRepeatedKey(size_t size) {
        if (size > _repeatedKeyBytesLeft) throw FormatError("Repeated keys take more room than the file can hold.");
        _repeatedKeyBytesLeft -= size;
    }

    Decimal ReadDecimal() {
        Decimal::Words words;
        for (std::uint32_t& word : words) word = ReadNumber<std::uint32_t>();
        return Decimal::FromBits(words);
    }

    template <class Number>
    Number ReadNumber() {
        std::uint64_t bits = 0;
        for (const char byte : Take(sizeof(Number))) bits = bits << 8 | static_cast<std::uint8_t>(byte);
        // The bits are gathered unsigned and then reinterpreted, so signs and floating-point
        // patterns survive: the bytes FF FE read as an int16 give 0xFFFE, which is -2.
        return std::bit_cast<Number>(static_cast<BitsOf<Number>>(bits));
    }

    std::uint32_t ReadLength() {
        std::uint32_t length = 0;
        // The shifts are 0, 7, 14, 21 and 28, so a fifth byte that still asks for another one is
        // refused. The bytes AC 02 give 44 | 2 << 7 = 300.
        for (int shift = 0; shift < 32; shift += LengthBitsPerByte) {
            const std::uint32_t byte = ReadNumber<std::uint8_t>();
            length |= (byte & ~LengthContinues) << shift;
            if (byte < LengthContinues) return length;
        }
        throw FormatError("Invalid length.");
    }

    // Each element takes at least one byte.
    size_t ReadCount() {
        const size_t count = ReadLength();
        // Refuses an impossible count before anything is reserved or read: a list that claims 1000
        // elements with 10 bytes left ends here.
        RequireBytes(count);
        return count;
    }

    std::string_view Take(size_t count) {
        // Checked before the view is cut, so a failed read leaves it where it was.
        RequireBytes(count);
        const std::string_view taken = _bytes.substr(0, count);
        _bytes.remove_prefix(count);
        return taken;
    }

    void RequireBytes(size_t count) const {
        if (count > _bytes.size()) throw FormatError("Unexpected end of stream.");
    }

    void Enter() {
        // The 512th container still opens and the 513th throws. A throw skips the matching
        // Leave(), so a Reader is not to be used again after one.
        if (++_nesting > MaxNesting) throw FormatError("Values are nested too deeply.");
    }

    void Leave() { --_nesting; }

    template <class T>
    static const T& Expect(const StoredValue& value) {
        if (const T* expected = value.As<T>()) return *expected;
        StoredConversion::ThrowInvalidCast(value, StoredConversion::KindName<T>());
    }

    size_t Offset() const { return _size - _bytes.size(); }

    std::string_view& _bytes;
    // Must be declared after _bytes, from which it is initialized. It keeps the size at the start,
    // since _bytes shrinks with every read.
    size_t _size = _bytes.size();
    size_t _lastRootKeyAt = 0;
    size_t _unknownTypes = 0;
    std::string _firstUnknownType;
    Dialect _dialect;
    std::vector<StoredValue> _stringTable;
    size_t _repeatedKeyBytesLeft;
    int _nesting = 0;
};

} // namespace

StoredValue Decode(std::string_view bytes, Dialect dialect) {
    // A second view for the Reader to consume; `bytes` has to stay whole for the checksum below.
    std::string_view unread = bytes;
    Reader reader(unread, dialect);
    StoredValue root = reader.DeserializeObject();
    reader.TellUnknownTypes();
    if (!unread.empty()) throw FormatError("Unexpected bytes after the root value.");

    const DictionaryPtr* dictionary = root.As<DictionaryPtr>();
    // Only a dictionary can carry a seal, and an empty one has no last entry for std::prev to
    // reach.
    if (!dictionary || (*dictionary)->empty()) return root;
    const auto& [lastKey, lastValue] = *std::prev((*dictionary)->end());
    const std::uint32_t* checksum = lastValue.As<std::uint32_t>();
    const bool isSealed = lastKey == SealKey;
    // A seal whose own key was damaged still matches what comes before it.
    const bool matches = checksum && *checksum == Checksum(bytes.substr(0, reader.LastRootKeyAt()));
    // Two cases pass: a last key that is the seal with a matching sum, and no seal with no match,
    // as in files from before seals. A wrong sum, a match under another key, and a seal that is
    // not the last key are all refused.
    if (isSealed != matches || (!isSealed && (*dictionary)->Contains(SealKey))) {
        throw FormatError("The file does not match its checksum.");
    }
    if (isSealed) (*dictionary)->Remove(SealKey);
    return root;
}

StoredValue DecodeFront(std::string_view& bytes, Dialect dialect) {
    // Works on the caller's own view, which is how the bytes read get dropped. After a throw the
    // view stands wherever reading stopped.
    Reader reader(bytes, dialect);
    StoredValue value = reader.DeserializeObject();
    reader.TellUnknownTypes();
    return value;
}

} // namespace Mevo::SaveFormat
