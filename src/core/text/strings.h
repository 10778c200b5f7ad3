// Small operations on UTF-8 text. The views they return point into the text they were given.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo::Strings {

// These remove Unicode white space.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
bool IsBlank(std::string_view text);

// Removes any of the given ASCII characters from both ends.
std::string_view Trim(std::string_view text, std::string_view characters);

enum class Empty { Keep, Drop };

std::vector<std::string_view> Split(std::string_view text, char separator, Empty empty = Empty::Keep);
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators, Empty empty = Empty::Keep);

// Lines end with "\n", "\r" or "\r\n"; a final line end adds no empty line.
std::vector<std::string_view> Lines(std::string_view text);

std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// For keys and identifiers: only the letters A to Z have a case here.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view left, std::string_view right);

// "true" or "false" in any case, with white space around it.
std::optional<bool> TryParseBool(std::string_view text);

// Fills a format that is only known at run time, such as a translation. "{1}" takes that argument, "{1,5}" and "{1,-5}"
// pad it, anything after a colon is ignored, and doubled braces stand for themselves. Throws FormatError for
// malformed braces or a missing argument.
std::string Format(std::string_view format, std::span<const std::string> arguments);

} // namespace Mevo::Strings
