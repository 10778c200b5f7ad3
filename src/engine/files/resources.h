// The text files that ship with the game, by name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Mevo::Resources {

/// The file of that name under "text" in the content folder, without a byte-order mark. The name leaves out the
/// ending ".txt", ".json" or ".xml".
std::optional<std::string> Text(std::string_view name);

/// Puts a text in a resource's place for this engine's life; no text makes the resource missing.
void Override(std::string name, std::optional<std::string> text);

/// The content folder that belongs to this executable, installed or in the source tree; empty when there is none.
std::filesystem::path FindContentFolder();

} // namespace Mevo::Resources
