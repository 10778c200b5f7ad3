/*
 * Splits balance texts into key-value maps, sets and integer grids, with the functions working
 * independently and keeping no state between calls.
 */
#include "properties/files/parser.h"

#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "engine/log/log.h"

#include <utility>

namespace Mevo::Parser {

PropertyMap ParsePropertyFileFormat(std::string_view text) {
    PropertyMap properties;
    for (const std::string_view line : Strings::Split(text, '\n')) {
        const std::size_t equals = line.find('=');
        if (!line.starts_with('#') && equals != std::string_view::npos) {
            // The line is cut at its first '=', so "a.b = c=d" gives the key "a.b" and the value
            // "c=d".
            properties.Set(Strings::Trim(line.substr(0, equals)), std::string(Strings::Trim(line.substr(equals + 1))));
        }
    }
    return properties;
}

std::set<std::string> ParseSet(std::string_view text) {
    std::set<std::string> members;
    for (const std::string_view piece : Strings::Split(text, ',')) {
        // Repeated pieces collapse into one member.
        members.emplace(piece);
    }
    return members;
}

std::vector<std::vector<int>> ParseCSVMatrix(std::string_view text, bool allowEmpty) {
    std::vector<std::vector<int>> matrix;
    bool hasReported = false;
    for (const std::string_view line : Strings::Split(text, '\n')) {
        const auto cells = Strings::Split(line, ',');
        // The first row sets the width. Shorter rows keep zeros in their missing cells.
        std::vector<int> row(matrix.empty() ? cells.size() : matrix.front().size());
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const auto value = ParsingUtils::TryParseInt(cells[column]);
            row.at(column) = value.value_or(0);
            // The exchange comes last in the chain, so the flag is set by the first real failure
            // and later ones in the same text stay silent. Failed cells hold 0.
            if (!value && !(allowEmpty && cells[column].empty()) && !std::exchange(hasReported, true)) {
                Log::Error("Failed to parse value in csv file; {} is not a number", cells[column]);
            }
        }
        matrix.push_back(std::move(row));
    }
    return matrix;
}

} // namespace Mevo::Parser
