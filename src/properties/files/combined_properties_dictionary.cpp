/*
 * Lays the servers' overrides over the shipped balance and drops those that would break references
 * or ranges. ShippedBalance parses the text and keeps the result in engine state; a new dictionary
 * copies it, then filters its overrides through Refusal, for kinds and object names, and
 * RangeRefusal, for numbers. Later lookups ask HasOverridenFullKey which of the two texts counts.
 * The checks run while _overriddenProperties is still being built, so they call
 * PropertiesFile::TryGetValue by its qualified name; the virtual one would read that unfinished
 * member.
 */
#include "properties/files/combined_properties_dictionary.h"

#include "core/text/number_text.h"
#include "core/text/strings.h"
#include "engine/engine.h"
#include "engine/log/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

constexpr std::string_view TypeKey = "type";
// The number of entries in this list is taken as the highest level.
constexpr std::string_view LevelsKey = "game.xpLevels";
/// How far past the balance's own largest value an override may go.
constexpr double RangeHeadroom = 100;
/// Properties whose shipped values are all small may still be set to this.
constexpr double SmallestLimit = 1000;

// These kinds form one family: an override of an object's type may swap one for another.
bool IsBuildingKind(std::string_view type) {
    return type == "residential" || type == "commercial" || type == "community" || type == "decorations";
}

/// The names in "a,b" or "[a,b]", trimmed.
std::vector<std::string_view> Names(std::string_view text) {
    // Without both brackets in order the text is split whole. Nothing is thrown here, unlike in
    // the list parser of BaseProperties.
    if (const auto open = text.find('['), close = text.find(']'); open < close && close != std::string_view::npos)
        text = text.substr(open + 1, close - open - 1);
    std::vector<std::string_view> names;
    for (const std::string_view name : Strings::Split(text, ',', Strings::Empty::Drop)) {
        if (const std::string_view trimmed = Strings::Trim(name); !trimmed.empty()) names.push_back(trimmed);
    }
    return names;
}

/// The numbers among the names of a value such as "cash,100,gold,5" or "[1.5,2]".
std::vector<double> Numbers(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string_view item : Names(text)) {
        // An item that neither grammar reads is skipped, so "cash,100,gold,5" gives 100 and 5.
        auto number = TryParseNumber<double>(item, FloatingGrammar);
        if (!number) number = TryParseNumber<double>(item, GeneralGrammar);
        if (number) numbers.push_back(*number);
    }
    return numbers;
}

// Cuts at the first separator, so objects that share a property also share its range. A key
// without a separator is its own name.
std::string_view PropertyName(std::string_view fullKey) {
    const std::size_t dot = fullKey.find(PropertiesDictionary::BaseKeySeparator);
    return dot == std::string_view::npos ? fullKey : fullKey.substr(dot + 1);
}

} // namespace

// A single slot that ShippedBalance refills when the file name, the version or the text differs.
struct CombinedPropertiesDictionary::Shipped {
    std::string fileName;
    int version = 0;
    std::string text;
    std::unique_ptr<const CombinedPropertiesDictionary> plain;
    /// What overrides are held against, known once there are any.
    std::optional<NumberRanges> ranges;
};

CombinedPropertiesDictionary::CombinedPropertiesDictionary(std::string_view fileName, int version,
                                                           PropertyMap overriddenProperties)
    : CombinedPropertiesDictionary(ShippedBalance(fileName, version), std::move(overriddenProperties)) {}

// The base class parses the text first; ApplyMarks then renames keys in that data.
CombinedPropertiesDictionary::CombinedPropertiesDictionary(std::string_view text)
    : PropertiesFile(Parser::ParsePropertyFileFormat(text)), _notOverridableKeys(ApplyMarks()) {}

// _notOverridableKeys is declared before _overriddenProperties and must stay so, since
// CheckedOverrides consults it while the latter is being initialised. Copying the base shares the
// parsed contents instead of duplicating them.
CombinedPropertiesDictionary::CombinedPropertiesDictionary(Shipped& shipped, PropertyMap overriddenProperties)
    : PropertiesFile(*shipped.plain),
      _notOverridableKeys(shipped.plain->_notOverridableKeys),
      _overriddenProperties(CheckedOverrides(std::move(overriddenProperties), shipped)) {}

// Every start of a town reads the balance again.
CombinedPropertiesDictionary::Shipped& CombinedPropertiesDictionary::ShippedBalance(std::string_view fileName,
                                                                                    int version) {
    // The text is loaded on each call so that a changed asset is noticed; a match saves the
    // parsing, not the loading.
    std::string text = LoadFromAsset(fileName, version);
    Shipped& last = Engine::State<Shipped>();
    if (!last.plain || last.fileName != fileName || last.version != version || last.text != text) {
        // The new dictionary is complete before reset lets go of the old one, so a parse that
        // throws leaves the slot as it was. Dictionaries made earlier keep their own share of the
        // old contents.
        last.plain.reset(new CombinedPropertiesDictionary(text));
        last.fileName = fileName;
        last.version = version;
        last.text = std::move(text);
        // The ranges were measured on the old text; CheckedOverrides computes them anew when it
        // next needs them.
        last.ranges.reset();
    }
    return last;
}

std::set<std::string, std::less<>> CombinedPropertiesDictionary::ApplyMarks() {
    std::set<std::string, std::less<>> marked;
    for (const std::string& key : Data().Keys()) {
        if (key.starts_with(NotOverridableTag)) {
            // "[NotOverridable]shop.price" becomes "shop.price". Without the renaming, lookups by
            // the plain key would miss the value and the object would be indexed under a base key
            // that includes the mark.
            std::string plainKey = key.substr(NotOverridableTag.size());
            RenameKey(key, plainKey);
            marked.insert(std::move(plainKey));
        }
    }
    return marked;
}

// Pools the numbers of a property over all objects: if "maxTenants" is 4 on one and 60 on another,
// its largest is 60. Sizes are compared without their sign, and hasNegative records whether a
// number below 0 occurs.
CombinedPropertiesDictionary::NumberRanges CombinedPropertiesDictionary::ShippedRanges() const {
    NumberRanges ranges;
    for (const auto& [fullKey, value] : Data()) {
        const std::vector<double> numbers = Numbers(value);
        // A property without a single number gets no entry, which RangeRefusal takes as having no
        // limit.
        if (numbers.empty()) continue;
        NumberRange& range = ranges[std::string(PropertyName(fullKey))];
        for (const double number : numbers) {
            // An infinite value would make the limit infinite and let any finite override pass.
            if (!std::isfinite(number)) continue;
            range.largest = std::max(range.largest, std::abs(number));
            range.hasNegative = range.hasNegative || number < 0;
        }
    }
    return ranges;
}

std::string CombinedPropertiesDictionary::RangeRefusal(std::string_view fullKey, std::string_view value,
                                                       const NumberRanges& ranges) const {
    const std::string_view name = PropertyName(fullKey);
    const auto range = ranges.find(name);
    if (range == ranges.end()) return {}; // a text wherever the balance has it
    // A largest value of 60 gives a limit of 6000. A largest value of 3 would give 300, so the
    // floor of 1000 applies.
    const double limit = std::max(SmallestLimit, range->second.largest * RangeHeadroom);
    const std::string* levels = PropertiesFile::TryGetValue(LevelsKey);
    // Levels get a tighter bound: with 50 entries in the list, 50 passes and 51 is refused,
    // although the general limit is at least 1000.
    const bool namesALevel = name.ends_with("Level") && levels;
    // One bad number refuses the whole override, as a list is not accepted in part.
    for (const double number : Numbers(value)) {
        if (!std::isfinite(number)) return "it is not a finite number";
        if (number < 0 && !range->second.hasNegative)
            return fmt::format("it is below 0, which no '{}' of the balance is", name);
        if (namesALevel && number > double(Names(*levels).size()))
            return fmt::format("there are only {} levels", Names(*levels).size());
        if (std::abs(number) > limit) return fmt::format("it is beyond {:.0f}, the most that '{}' may be", limit, name);
    }
    return {};
}

PropertyMap CombinedPropertiesDictionary::CheckedOverrides(PropertyMap overrides, Shipped& shipped) const {
    // With no overrides the ranges are never measured, which spares a pass over the whole balance.
    if (overrides.empty()) return overrides;
    if (!shipped.ranges) shipped.ranges = ShippedRanges();
    const NumberRanges& ranges = *shipped.ranges;
    // Returning true drops the entry. Overrides of unknown or marked keys stay in the map, but
    // HasOverridenFullKey passes over them.
    overrides.RemoveIf([this, &ranges](const std::string& fullKey, const std::string& value) {
        const std::string* shipped = PropertiesFile::TryGetValue(fullKey);
        if (!shipped || _notOverridableKeys.contains(fullKey)) return false; // never read anyway
        // Kinds and names are checked first; the range check runs only if they raise no objection,
        // so the warning gives one reason.
        std::string refusal = Refusal(fullKey, *shipped, value);
        if (refusal.empty()) refusal = RangeRefusal(fullKey, value, ranges);
        if (refusal.empty()) return false;
        Log::Warning("Ignoring the override '{} = {}': {}; keeping '{}'.", fullKey, value.substr(0, 200), refusal,
                     *shipped);
        return true;
    });
    return overrides;
}

std::string CombinedPropertiesDictionary::Refusal(std::string_view fullKey, std::string_view shipped,
                                                  std::string_view value) const {
    const std::size_t dot = fullKey.find(BaseKeySeparator);
    const std::string_view baseKey = fullKey.substr(0, dot);
    if (dot != std::string_view::npos && fullKey.substr(dot + 1) == TypeKey) {
        // "residential" may become "commercial", but a kind outside the family may only be
        // overridden with itself.
        const bool staysInFamily = value == shipped || (IsBuildingKind(shipped) && IsBuildingKind(value));
        return staysInFamily
                   ? ""
                   : fmt::format("an object of the kind '{}' cannot become one of the kind '{}'", shipped, value);
    }

    // A value names objects when each of its names is an object of the balance other than its own.
    const std::vector<std::string_view> named = Names(shipped);
    // all_of is true for an empty list, so an empty shipped value has to be ruled out separately.
    const bool namesObjects = !named.empty() && std::ranges::all_of(named, [&](std::string_view name) {
        return name != baseKey && HasBaseKey(name);
    });
    if (!namesObjects) return {};
    std::set<std::string_view> kinds;
    for (const std::string_view name : named) {
        const std::string* type = ShippedTypeOf(name);
        // An object without a type counts as the empty kind, so such objects may stand in for each
        // other.
        kinds.insert(type ? std::string_view(*type) : std::string_view());
    }
    const std::vector<std::string_view> names = Names(value);
    const auto isOfTheKind = [&](std::string_view name) {
        const std::string* type = ShippedTypeOf(name);
        return HasBaseKey(name) && kinds.contains(type ? std::string_view(*type) : std::string_view());
    };
    // An override that names nothing is refused too, since the shipped value names at least one
    // object.
    if (!names.empty() && std::ranges::all_of(names, isOfTheKind)) return {};
    // The set has at least one member, because `named` is not empty here. With several kinds, the
    // message gives the first in sorted order.
    const std::string_view kind = *kinds.begin();
    return kind.empty() ? std::string("it does not name objects of the balance")
                        : fmt::format("it does not name objects of the kind '{}'", kind);
}

const std::string* CombinedPropertiesDictionary::ShippedTypeOf(std::string_view baseKey) const {
    return PropertiesFile::TryGetValue(CombineKeys(baseKey, TypeKey));
}

bool CombinedPropertiesDictionary::HasOverridenFullKey(std::string_view fullKey) const {
    // An override stands only if the shipped balance has the key and the key bears no mark, so a
    // stray key from the servers has no effect.
    return HasFullKey(fullKey) && _overriddenProperties.HasFullKey(fullKey) && !_notOverridableKeys.contains(fullKey);
}

bool CombinedPropertiesDictionary::HasOverriddenBaseKey(std::string_view baseKey) const {
    // Walks the override keys of this object alone, and asks about each because some of them may
    // not stand.
    return std::ranges::any_of(_overriddenProperties.FullKeysOf(baseKey),
                               [this](const std::string& fullKey) { return HasOverridenFullKey(fullKey); });
}

bool CombinedPropertiesDictionary::HasOverriddenProperty(std::string_view key) const {
    return std::ranges::any_of(_overriddenProperties.BaseKeys(), [this, key](std::string_view baseKey) {
        return HasOverridenFullKey(CombineKeys(baseKey, key));
    });
}

const std::string* CombinedPropertiesDictionary::TryGetValue(std::string_view fullKey) const {
    // Falls back to the shipped text, and so to null when the balance lacks the key.
    return HasOverridenFullKey(fullKey) ? _overriddenProperties.TryGetValue(fullKey)
                                        : PropertiesFile::TryGetValue(fullKey);
}

const std::string* CombinedPropertiesDictionary::TryGetShippedValue(std::string_view fullKey) const {
    return PropertiesFile::TryGetValue(fullKey);
}

} // namespace Mevo
