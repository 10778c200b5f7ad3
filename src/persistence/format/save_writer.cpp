/*
 * Turns stored values into the bytes that the reader takes back. SerializeObject dispatches on the
 * kind of a value to a Write overload, and containers call it again for their elements, so all
 * output is appended to one buffer in a single pass. The string table has to grow in step with the
 * reader's, one entry for each string written in full. A sealed root takes its own path, because
 * the checksum covers the bytes already in the buffer.
 */
#include "core/text/format_error.h"
#include "core/text/utf8.h"
#include "persistence/format/checksum.h"
#include "persistence/format/save_format.h"
#include "persistence/format/storable.h"
#include "persistence/format/tags.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace Mevo::SaveFormat {
namespace {

// Pure ASCII is settled without building a sanitized copy; other text is valid when sanitizing
// leaves it unchanged.
bool IsValidText(std::string_view text) {
    const bool isAscii = std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
    return isAscii || Utf8::Sanitize(text) == text;
}

class Writer {
public:
    explicit Writer(Dialect dialect) : _dialect(dialect) {}

    void SerializeObject(const StoredValue& value) {
        try {
            value.Visit([this](const auto& payload) { Write(payload); });
        } catch (const CaughtException&) {
            throw;
        } catch (const std::exception&) {
            throw CaughtException(value);
        }
    }

    void SerializeSealed(const DictionaryPtr& root) {
        if (root->Contains(SealKey)) {
            // Works on a copy, so the caller's dictionary keeps its old seal. The second call
            // finds none and goes on to write.
            auto unsealed = std::make_shared<StoredDictionary>(*root);
            unsealed->Remove(SealKey);
            return SerializeSealed(unsealed);
        }
        try {
            // The count includes the seal's pair from the start, since the checksum covers the
            // count as well: a root of 3 entries is written with a length of 4.
            WriteDictionary(*root, 1);
            // Taken before the seal's key is written, because the reader sums the bytes up to
            // where that key begins.
            const std::uint32_t checksum = Checksum(_bytes);
            Write(std::string(SealKey));
            WriteNumber(Tag::UInt, checksum);
            Leave();
        } catch (const CaughtException&) {
            throw;
        } catch (const std::exception&) {
            throw CaughtException(root);
        }
    }

    std::string TakeBytes() { return std::move(_bytes); }

private:
    void Write(std::nullptr_t) { WriteTag(Tag::Null); }
    void Write(bool value) { WriteTag(value ? Tag::True : Tag::False); }
    void Write(char16_t value) { WriteNumber(Tag::Char, value); }
    void Write(float value) { WriteNumber(Tag::Float, value); }
    void Write(double value) { WriteNumber(Tag::Double, value); }
    void Write(std::int8_t value) { WriteNumber(Tag::SByte, value); }
    void Write(std::uint8_t value) { WriteNumber(Tag::Byte, value); }
    void Write(std::int16_t value) { WriteNumber(Tag::Short, value); }
    void Write(std::uint16_t value) { WriteNumber(Tag::UShort, value); }
    void Write(std::int32_t value) { WriteNumber(Tag::Int, value); }
    void Write(std::uint32_t value) { WriteNumber(Tag::UInt, value); }
    void Write(std::int64_t value) { WriteNumber(Tag::Long, value); }
    void Write(std::uint64_t value) { WriteNumber(Tag::ULong, value); }
    void Write(const ListPtr& list) { WriteSequence(Tag::List, *list); }
    void Write(const ArrayPtr& array) { WriteSequence(Tag::Array, *array); }

    void Write(const Decimal& value) {
        WriteTag(Tag::Decimal);
        for (const std::uint32_t word : value.Bits()) WriteBigEndian(word);
    }

    void Write(const std::string& text) {
        // Looked up by the text as given, not as sanitized. Two malformed texts that sanitize
        // alike are therefore both written in full and take an index each, just as the reader
        // counts them.
        if (const size_t* index = _stringTable.Find(text)) {
            WriteTag(Tag::KnownString);
            WriteLength(*index);
            return;
        }
        const std::string valid = Utf8::Sanitize(text);
        WriteTag(Tag::NewString);
        WriteLength(valid.size());
        _bytes += valid;
        // The size before adding is the new index, so the first string gets 0.
        _stringTable.Add(text, _stringTable.size());
    }

    void Write(const DictionaryPtr& dictionary) {
        // Two malformed keys can become the same text, and a repeated key would make the whole file unreadable.
        if (!std::ranges::all_of(*dictionary, [](const auto& entry) { return IsValidText(entry.first); })) {
            const auto repaired = std::make_shared<StoredDictionary>();
            for (const auto& [key, value] : *dictionary) repaired->Set(Utf8::Sanitize(key), value);
            Write(repaired);
            return;
        }

        WriteDictionary(*dictionary);
        Leave();
    }

    // The caller writes the pairs that it counts beyond the dictionary's own, and Leave()s.
    void WriteDictionary(const StoredDictionary& dictionary, size_t morePairs = 0) {
        // Without extra pairs, Write() has checked the keys already, so only a sealed root is
        // checked here. Repairing can merge keys, so it must come before the count is written.
        if (morePairs && !std::ranges::all_of(dictionary, [](const auto& entry) { return IsValidText(entry.first); })) {
            StoredDictionary repaired;
            for (const auto& [key, value] : dictionary) repaired.Set(Utf8::Sanitize(key), value);
            return WriteDictionary(repaired, morePairs);
        }
        Enter(Tag::Dictionary);
        WriteLength(dictionary.size() + morePairs);
        for (const auto& [key, value] : dictionary) {
            Write(key);
            SerializeObject(value);
        }
    }

    void Write(const StorablePtr& object) {
        const std::string name = object->TypeName();
        // Refused before a byte of the object is written, as the reader knows no such tag in this
        // dialect. SerializeObject nests this error in a CaughtException.
        if (_dialect == Dialect::Package) {
            throw FormatError(
                fmt::format("Can't serialize object {0} of type {0} because it is not a storable type.", name));
        }
        Enter(Tag::Storable);
        Write(name);
        SerializeObject(object->ToStorage());
        Leave();
    }

    void WriteSequence(Tag tag, const StoredList& items) {
        Enter(tag);
        WriteLength(items.size());
        for (const StoredValue& item : items) SerializeObject(item);
        Leave();
    }

    // The limit also ends the walk through a dictionary that contains itself.
    void Enter(Tag container) {
        if (++_nesting > MaxNesting) throw FormatError("Values are nested too deeply.");
        WriteTag(container);
    }

    void Leave() { --_nesting; }

    void WriteTag(Tag tag) { _bytes += static_cast<char>(tag); }

    template <class Number>
    void WriteNumber(Tag tag, Number value) {
        WriteTag(tag);
        WriteBigEndian(std::bit_cast<BitsOf<Number>>(value));
    }

    template <std::unsigned_integral Bits>
    void WriteBigEndian(Bits bits) {
        // Highest byte first: 0x1234 goes out as 12, then 34. The counter is unsigned, so it is
        // compared before it is lowered and the loop ends after byte 0.
        for (size_t byte = sizeof(Bits); byte-- > 0;) _bytes += static_cast<char>(bits >> (byte * 8));
    }

    void WriteLength(size_t length) {
        // 300 is written as AC 02: the cast keeps the low byte of 300 | 0x80, then 300 >> 7 leaves
        // 2 for the last byte. Zero takes a single byte.
        for (; length >= LengthContinues; length >>= LengthBitsPerByte) {
            _bytes += static_cast<char>(length | LengthContinues);
        }
        _bytes += static_cast<char>(length);
    }

    Dialect _dialect;
    std::string _bytes;
    OrderedMap<std::string, size_t> _stringTable;
    int _nesting = 0;
};

} // namespace

// To be constructed inside a handler; elsewhere there is no current exception to nest, and the
// cause is null.
CaughtException::CaughtException(const StoredValue& failedValue)
    : std::runtime_error("SerializeObject exception of object of type " + failedValue.TypeName()) {}

std::string Encode(const StoredValue& value, Dialect dialect) {
    Writer writer(dialect);
    writer.SerializeObject(value);
    return writer.TakeBytes();
}

std::string EncodeSealed(const DictionaryPtr& root, Dialect dialect) {
    Writer writer(dialect);
    writer.SerializeSealed(root);
    return writer.TakeBytes();
}

} // namespace Mevo::SaveFormat
