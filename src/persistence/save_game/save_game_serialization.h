// Turns the dictionary of a SaveObject into the bytes of a package file and back. Every operation throws on failure.
#pragma once

#include "persistence/format/save_format.h"

#include <iosfwd>

namespace Mevo::SaveGame::SaveGameSerialization {

using SaveFormat::CaughtException;

void Serialize(std::ostream& stream, const DictionaryPtr& dictionary);
/// Leaves a stream that can seek just behind the root value.
DictionaryPtr Deserialize(std::istream& stream);

std::vector<std::uint8_t> ToBytes(const DictionaryPtr& dictionary);
DictionaryPtr FromBytes(std::span<const std::uint8_t> bytes);

/// A whole file: sealed with its checksum, and read strictly.
std::string ToFile(const DictionaryPtr& dictionary);
DictionaryPtr FromFile(std::string_view bytes);

std::string ToBase64String(const DictionaryPtr& dictionary);
DictionaryPtr FromBase64String(std::string_view data);

} // namespace Mevo::SaveGame::SaveGameSerialization
