// The tagged binary format of every save file, the game's and the packages' alike.
//
// A value is a tag byte and its payload. Numbers are big-endian; counts and lengths are written in groups of 7 bits,
// lowest first; a string is written in full once and after that as its index among the file's strings. There is no
// header or version. A file's root dictionary ends with a checksum of all the bytes before it, under SealKey; a file
// without one was written by an earlier version of the game, and is read all the same.
#pragma once

#include "persistence/format/stored_value.h"

#include <exception>
#include <span>
#include <stdexcept>

namespace Mevo::SaveFormat {

/// Package files know no storable objects; otherwise the two are the same.
enum class Dialect { Game, Package };

/// How many containers may enclose one another. The writer refuses what the reader would.
inline constexpr int MaxNesting = 512;

/// A failure to write: names the innermost value that failed and nests the exception being handled as its cause.
class CaughtException : public std::runtime_error, public std::nested_exception {
public:
    explicit CaughtException(const StoredValue& failedValue);
};

/// The last key of a sealed root: a uint32, the Checksum() of every byte of the file before that key.
inline constexpr std::string_view SealKey = "~Checksum~";

/// Throws CaughtException.
std::string Encode(const StoredValue& value, Dialect dialect = Dialect::Game);

/// As Encode, with the seal as the root's last key (in place of one that the dictionary may hold already).
std::string EncodeSealed(const DictionaryPtr& root, Dialect dialect = Dialect::Game);

/// Reads one value, which must be all that the bytes hold. A sealed root must match its seal, which the dictionary
/// read no longer holds. Throws FormatError or TypeMismatchError for damaged bytes.
StoredValue Decode(std::string_view bytes, Dialect dialect = Dialect::Game);

/// Reads one value and drops its bytes from the front of `bytes`; whatever follows is left alone, and no seal is
/// looked at.
StoredValue DecodeFront(std::string_view& bytes, Dialect dialect);

inline std::span<const std::uint8_t> AsBytes(std::string_view chars) {
    return {reinterpret_cast<const std::uint8_t*>(chars.data()), chars.size()};
}

inline std::string_view AsChars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace Mevo::SaveFormat
