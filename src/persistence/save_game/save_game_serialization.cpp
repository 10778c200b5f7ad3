/*
 * Encodes a dictionary in the Package dialect for a stream, a byte vector, a sealed file or Base64
 * text, and decodes it again. Every reader ends in RootOf, which refuses a root of any other kind.
 * The stream and byte readers decode one value from the front and accept bytes behind it, whereas
 * FromFile hands over the whole input.
 */
#include "persistence/save_game/save_game_serialization.h"

#include "core/text/base64.h"
#include "core/text/format_error.h"

#include <istream>
#include <iterator>
#include <ostream>

namespace Mevo::SaveGame::SaveGameSerialization {
namespace {

constexpr auto Package = SaveFormat::Dialect::Package;

DictionaryPtr RootOf(const StoredValue& root) {
    if (const auto* dictionary = root.As<DictionaryPtr>()) return *dictionary;
    throw FormatError("Stream doesn't start with root dictionary.");
}

DictionaryPtr ReadRoot(std::string_view& bytes) {
    return RootOf(SaveFormat::DecodeFront(bytes, Package));
}

} // namespace

void Serialize(std::ostream& stream, const DictionaryPtr& dictionary) {
    // Encoding stays outside the try: if it throws, nothing has been written yet and the exception
    // passes on unwrapped.
    const std::string bytes = SaveFormat::Encode(dictionary, Package);
    try {
        if (!stream.write(bytes.data(), std::ssize(bytes))) throw std::ios_base::failure("The stream has failed.");
    } catch (const std::exception&) {
        throw CaughtException(dictionary);
    }
}

DictionaryPtr Deserialize(std::istream& stream) {
    const std::string bytes(std::istreambuf_iterator<char>(stream), {});
    std::string_view unread = bytes;
    DictionaryPtr root = ReadRoot(unread);
    // The buffer was read to its end, so the position moves back by what was not decoded: with 100
    // bytes read and 70 used, by 30.
    stream.rdbuf()->pubseekoff(-std::ssize(unread), std::ios_base::cur, std::ios_base::in);
    return root;
}

std::vector<std::uint8_t> ToBytes(const DictionaryPtr& dictionary) {
    const std::string bytes = SaveFormat::Encode(dictionary, Package);
    return {bytes.begin(), bytes.end()};
}

DictionaryPtr FromBytes(std::span<const std::uint8_t> bytes) {
    std::string_view unread = SaveFormat::AsChars(bytes);
    return ReadRoot(unread);
}

std::string ToFile(const DictionaryPtr& dictionary) {
    return SaveFormat::EncodeSealed(dictionary, Package);
}

DictionaryPtr FromFile(std::string_view bytes) {
    return RootOf(SaveFormat::Decode(bytes, Package));
}

std::string ToBase64String(const DictionaryPtr& dictionary) {
    return Base64::Encode(ToBytes(dictionary));
}

DictionaryPtr FromBase64String(std::string_view data) {
    return FromBytes(Base64::Decode(data));
}

} // namespace Mevo::SaveGame::SaveGameSerialization
