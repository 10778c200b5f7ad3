// Brings data that an older version of the game stored up to the layout that the models read. Works in memory only.
#pragma once

#include "persistence/storage/storage.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace Mevo::MevoMigrator {

using Storages = std::map<StorageLifecycle, std::shared_ptr<Storage>>;

/// One step, from a version to the next. A step leaves data that is already in its layout as it is, so that data
/// whose version is unknown can be taken through every step.
class IMigrator {
public:
    virtual ~IMigrator() = default;

    virtual void Migrate(const Storages& storages) const = 0;
    virtual std::string_view MigrationReason() const = 0;
    /// The class's name, for messages.
    virtual std::string_view Name() const = 0;
};

/// The version in the Forever storage cannot be read, which says nothing about the stored game.
class CorruptedVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The stored version is above the newest that this game knows: a later version of the game wrote the data, and this
/// one must neither read nor rewrite it.
class NewerVersionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Migrator {
public:
    /// In the root of the Forever storage. Data without it counts as current.
    static constexpr std::string_view MigrationVersionKey = "_migration_version_";

    /// Runs the steps that the stored data has not had yet. Throws CorruptedVersionError when the stored version is
    /// corrupted, NewerVersionError when it is a later one, and std::runtime_error when a step fails; saving is then
    /// suspended, so that half-migrated data never reaches the files. `everyStep` is for an older version restored in
    /// place of one that could not be used: the stored version says nothing of the data restored beside it, so every
    /// step is run again.
    static void Migrate(bool everyStep = false);
};

} // namespace Mevo::MevoMigrator
