/*
 * Keeps the process-wide registry that maps stored type names and their aliases to the functions
 * that rebuild objects. Registration fills both maps through Add, and the reader asks Find for
 * each object that it meets.
 */
#include "persistence/format/storable.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace Mevo {
inline namespace KORVA {
namespace {

// Types belong to the program, so unlike the storage itself this outlives an engine.
struct Registry {
    std::map<std::string, StorableTypes::Type, std::less<>> types;
    // These point into `types`; a std::map never moves its nodes, so the pointers survive later
    // registrations.
    std::map<std::string, const StorableTypes::Type*, std::less<>> aliases;
};

Registry& TheRegistry() {
    // Built on first use, because types register from static initializers, which may run before
    // those of this file.
    static Registry registry;
    return registry;
}

std::string_view GetTypeFullName(std::string_view qualifiedName) {
    // "Hero, Main" gives "Hero"; without a comma, find() returns npos and the whole name is kept.
    return qualifiedName.substr(0, qualifiedName.find(','));
}

} // namespace

const StorableTypes::Type* StorableTypes::Find(std::string_view qualifiedName) {
    const auto& [types, aliases] = TheRegistry();
    if (const auto alias = aliases.find(GetTypeFullName(qualifiedName)); alias != aliases.end()) return alias->second;
    const auto type = types.find(qualifiedName);
    return type != types.end() ? &type->second : nullptr;
}

const StorableTypes::Type& StorableTypes::Add(Type type, std::initializer_list<StorableAlias> aliases) {
    Registry& registry = TheRegistry();
    // Copied first, since the next line moves `type` away.
    const std::string name = type.name;
    // A name that is registered already keeps its first entry, and that one is returned.
    const Type& added = registry.types.try_emplace(name, std::move(type)).first->second;

    for (const StorableAlias& alias : aliases) {
        if (alias.FullName.empty()) {
            throw std::logic_error(
                fmt::format("Found a StorableAlias for {} with a FullName that is null or an empty string.", name));
        }
        const auto [entry, isNew] = registry.aliases.try_emplace(alias.FullName, &added);
        if (!isNew) {
            throw std::logic_error(
                fmt::format("Duplicate StorableAlias found: {} is registered as alias for both {} and {}.",
                            alias.FullName, entry->second->name, name));
        }
    }
    return added;
}

} // namespace KORVA
} // namespace Mevo
