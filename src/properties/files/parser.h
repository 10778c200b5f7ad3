// Reads the plain text formats of the balance.
#pragma once

#include "core/collections/ordered_map.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

/// Full keys and their value texts, in the order in which each key first occurs.
using PropertyMap = OrderedMap<std::string, std::string>;

namespace Parser {

/// Reads "key = value" lines. A line that starts with "#" or holds no "=" is skipped; the later of two values wins.
PropertyMap ParsePropertyFileFormat(std::string_view text);

/// The comma-separated pieces, untrimmed.
std::set<std::string> ParseSet(std::string_view text);

/// Rows of comma-separated integers, each as wide as the first; a wider one throws std::out_of_range.
std::vector<std::vector<int>> ParseCSVMatrix(std::string_view text, bool allowEmpty);

} // namespace Parser
} // namespace Mevo
