/*
 * Holds full keys with their texts, plus an index from each base key to its full keys, in one
 * Contents object that copies of a dictionary share. Reads go straight to it; writers first call
 * Changed, which gives them a copy of their own if others hold it too. Initialize builds the index
 * and RenameKey keeps it in step when a key moves to another object. Value lookups meet in the
 * virtual TryGetValue, so a derived dictionary can substitute its own values.
 */
#include "properties/files/properties_dictionary.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <utility>

namespace Mevo {
namespace {

// "house.cost" gives "house"; a key without a separator belongs to no object. The view points into
// the argument and must not outlive it.
std::optional<std::string_view> BaseKeyOf(std::string_view fullKey) {
    const std::size_t separator = fullKey.find(PropertiesDictionary::BaseKeySeparator);
    return separator == std::string_view::npos ? std::nullopt : std::optional(fullKey.substr(0, separator));
}

} // namespace

PropertiesDictionary::PropertiesDictionary(PropertyMap data)
    : _contents(std::make_shared<Contents>(Contents{std::move(data), {}})) {
    Initialize();
}

PropertiesDictionary::Contents& PropertiesDictionary::Changed() {
    // A sole owner is changed in place. After a copy, pointers and views taken earlier still refer
    // to the old contents.
    if (_contents.use_count() > 1) _contents = std::make_shared<Contents>(*_contents);
    return *_contents;
}

std::string PropertiesDictionary::CombineKeys(std::string_view baseKey, std::string_view key) {
    return fmt::format("{}{}{}", baseKey, BaseKeySeparator, key);
}

void PropertiesDictionary::Initialize() {
    Contents& contents = Changed();
    contents.baseKeys.Clear();
    for (const auto& [fullKey, value] : contents.data) {
        // Keys without a separator stay in the data but are left out of the index.
        if (const auto baseKey = BaseKeyOf(fullKey)) {
            contents.baseKeys[*baseKey].push_back(fullKey);
        }
    }
}

// The views point into the shared contents, so they must not be kept across a change to this
// dictionary.
std::vector<std::string_view> PropertiesDictionary::BaseKeys() const {
    std::vector<std::string_view> baseKeys;
    baseKeys.reserve(_contents->baseKeys.size());
    for (const auto& [baseKey, fullKeys] : _contents->baseKeys) baseKeys.emplace_back(baseKey);
    return baseKeys;
}

std::span<const std::string> PropertiesDictionary::FullKeysOf(std::string_view baseKey) const {
    const std::vector<std::string>* fullKeys = _contents->baseKeys.Find(baseKey);
    // An unknown object gives an empty span, so callers can loop without a check.
    return fullKeys ? std::span<const std::string>(*fullKeys) : std::span<const std::string>();
}

const std::string* PropertiesDictionary::TryGetValue(std::string_view baseKey, std::string_view key) const {
    return TryGetValue(CombineKeys(baseKey, key));
}

const std::string& PropertiesDictionary::GetValue(std::string_view fullKey) const {
    if (const std::string* value = TryGetValue(fullKey)) {
        return *value;
    }
    // For callers that cannot go on without the value; TryGetValue gives null instead.
    throw std::out_of_range(fmt::format("The properties hold no key '{}'.", fullKey));
}

const std::string& PropertiesDictionary::GetValue(std::string_view baseKey, std::string_view key) const {
    return GetValue(CombineKeys(baseKey, key));
}

std::map<std::string, std::vector<std::string>, std::less<>>
PropertiesDictionary::GetBaseKeysByValueOf(std::string_view key) const {
    std::map<std::string, std::vector<std::string>, std::less<>> byValue;
    for (const auto& [baseKey, fullKeys] : _contents->baseKeys) {
        // Objects that lack the property are left out. The value is the one in force, including an
        // override where the derived class has one.
        if (const std::string* held = TryGetValue(baseKey, key)) byValue[*held].push_back(baseKey);
    }
    return byValue;
}

std::vector<std::string> PropertiesDictionary::GetBaseKeysByKeyValue(std::string_view key,
                                                                     std::string_view value) const {
    std::vector<std::string> matches;
    for (const auto& [baseKey, fullKeys] : _contents->baseKeys) {
        if (const std::string* held = TryGetValue(baseKey, key); held && *held == value) {
            matches.push_back(baseKey);
        }
    }
    return matches;
}

void PropertiesDictionary::RenameKey(const std::string& oldFullKeyName, const std::string& newFullKeyName) {
    Contents& contents = Changed();
    std::string value = std::move(contents.data.At(oldFullKeyName));
    contents.data.Remove(oldFullKeyName);
    // A value already held under the new name is replaced.
    contents.data.Set(newFullKeyName, std::move(value));

    const auto oldBaseKey = BaseKeyOf(oldFullKeyName);
    const auto newBaseKey = BaseKeyOf(newFullKeyName);
    if (!oldBaseKey || !newBaseKey) {
        return;
    }
    auto& oldSiblings = contents.baseKeys[*oldBaseKey];
    std::erase(oldSiblings, oldFullKeyName);
    // An object that has lost its last key must leave the index, or BaseKeys would still report
    // it.
    if (oldSiblings.empty()) {
        ReplaceBaseKey(*oldBaseKey, *newBaseKey);
    }
    auto& newSiblings = contents.baseKeys[*newBaseKey];
    // The new key may already be listed, so it is taken out first to avoid a duplicate.
    std::erase(newSiblings, newFullKeyName);
    newSiblings.push_back(newFullKeyName);
}

// An object that is new to the index inherits the place of the one that leaves it.
void PropertiesDictionary::ReplaceBaseKey(std::string_view oldBaseKey, std::string_view newBaseKey) {
    auto& baseKeys = Changed().baseKeys;
    // An object already in the index keeps its own place, and the old entry just goes.
    if (HasBaseKey(newBaseKey)) {
        baseKeys.Remove(oldBaseKey);
        return;
    }
    // The map is rebuilt entry by entry, because removing and adding would lose the old position:
    // renaming b to x in a, b, c gives a, x, c.
    for (auto& [baseKey, fullKeys] : std::exchange(baseKeys, {})) {
        baseKeys.Set(baseKey == oldBaseKey ? newBaseKey : baseKey, std::move(fullKeys));
    }
}

} // namespace Mevo
