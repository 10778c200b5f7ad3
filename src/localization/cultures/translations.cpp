/*
 * Parses a text resource into a table of translations and finds texts in it. The constructor goes
 * line by line, warns with the place of a problem and moves on. The finders return pointers into
 * the table, which hold only while the object lives and is not assigned to.
 */
#include "localization/cultures/translations.h"

#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "engine/files/resources.h"
#include "engine/log/log.h"

namespace Mevo::inline Translation {
namespace {

struct Place {
    std::string_view resource;
    int line = 0;

    void Warn(std::string_view problem) const {
        Log::Warning("KORVA Localization: {} ({} at line {})", problem, resource, line);
    }
};

std::string Unescape(std::string_view value, const Place& place) {
    std::string text;
    for (std::size_t position = 0; position < value.size();) {
        const char character = value[position++];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (character != '\\' || position == value.size()) {
            text += character;
            continue;
        }
        // Reads a whole code point, so that an unknown escape of a non-ASCII character is kept
        // undivided, with its backslash.
        switch (const char32_t escaped = Utf8::Next(value, position)) {
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        default:
            const std::string sequence = Utf8::Encode(std::u32string{U'\\', escaped});
            place.Warn("Found unknown escape sequence " + sequence);
            text += sequence;
        }
    }
    return text;
}

} // namespace

Translations::Translations(const std::string& textAssetName) {
    if (textAssetName.empty()) return;
    const auto resource = Resources::Text(textAssetName);
    if (!resource) {
        Log::Warning("KORVA Localization: Could not find translations at \"{}\"", textAssetName);
        return;
    }
    Place place{textAssetName};
    for (const std::string_view line : Strings::Lines(*resource)) {
        ++place.line;
        if (line.empty()) continue;
        // The first equals sign divides the line: "a = b = c" has the key "a" and the text "b =
        // c".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            place.Warn("No equals character found in translation");
            continue;
        }
        const std::string key(Strings::Trim(line.substr(0, equals)));
        if (_texts.contains(key)) place.Warn("Duplicate translation found for '" + key + "'");
        // The later duplicate wins. Trimming comes before unescaping, so a "\n" written at the end
        // of a text survives.
        _texts[key] = Unescape(Strings::Trim(line.substr(equals + 1)), place);
    }
}

const std::string* Translations::Find(const std::string& key) const {
    const auto found = _texts.find(key);
    return found == _texts.end() ? nullptr : &found->second;
}

const std::string* Translations::FindPlural(const std::string& key, std::int64_t count,
                                            std::string_view category) const {
    // For "coins", 3 and "few" the order is "coins$3", "coins$few", "coins$n", "coins".
    if (const std::string* exact = Find(fmt::format("{}${}", key, count))) return exact;
    // "$n" is the general form, so the category of all other counts has no key of its own.
    if (category != "other")
        if (const std::string* ruled = Find(fmt::format("{}${}", key, category))) return ruled;
    if (const std::string* general = Find(key + "$n")) return general;
    return Find(key);
}

} // namespace Mevo::inline Translation
