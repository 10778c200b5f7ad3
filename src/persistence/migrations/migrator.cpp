/*
 * Works out which version the stored data has and runs the remaining steps in order. Migrate
 * gathers both storages, MigrationVersion reads and checks the number in the Forever root, and
 * MigrateFrom applies the steps. The current version is written back only after the last step has
 * succeeded.
 */
#include "persistence/migrations/migrator.h"

#include "persistence/migrations/migration_steps.h"

#include <fmt/format.h>

#include <array>

namespace Mevo::MevoMigrator {
namespace {

const MigratorToVersion1 ToVersion1;
const MigratorToVersion2 ToVersion2;
const MigratorToVersion3 ToVersion3;

/// The step at index n leads from version n to n + 1.
constexpr std::array<const IMigrator*, 3> Migrators{&ToVersion1, &ToVersion2, &ToVersion3};
// Follows from the number of steps: three of them lead from version 0 to 3.
constexpr int CurrentVersion = Migrators.size();

int MigrationVersion(const StorageDictionary& foreverRoot) {
    const StoredValue* stored = foreverRoot.InternalDictionary()->Find(Migrator::MigrationVersionKey);
    if (!stored) return CurrentVersion;

    // Only a stored int32 matches. The same number kept as an int64 counts as corrupted, as do a
    // text and -1, while an int32 of 4 counts as newer.
    const int* version = stored->As<int>();
    if (version && *version >= 0 && *version <= CurrentVersion) return *version;
    if (version && *version > CurrentVersion) {
        throw NewerVersionError(fmt::format("The data was saved by a later version of the game: its migration "
                                            "version is {}, and this one knows {} at most",
                                            *version, CurrentVersion));
    }
    throw CorruptedVersionError(
        fmt::format("Migration failed! MigrationVersion has been corrupted! Expected int between 0 and {}, Found {} ",
                    CurrentVersion, stored->IsNull() ? "" : stored->ToString()));
}

void MigrateFrom(int storedVersion, const Storages& storages) {
    // A stored version of 1 runs the steps at index 1 and 2; a stored 3 runs none.
    for (int version = storedVersion; version < CurrentVersion; ++version) {
        const IMigrator& step = *Migrators[version];
        try {
            step.Migrate(storages);
        } catch (const std::exception&) {
            std::throw_with_nested(std::runtime_error(
                fmt::format("Migrator '{}' failed! currentVersion={}->{}, MigrationVersion={}, Migrators.Count={}",
                            step.Name(), version, version + 1, storedVersion, CurrentVersion)));
        }
    }
}

} // namespace

void Migrator::Migrate(bool everyStep) {
    Storages storages;
    for (const StorageLifecycle lifecycle : {StorageLifecycle::Forever, StorageLifecycle::Game}) {
        storages.emplace(lifecycle, Storage::Get(lifecycle));
    }

    StorageDictionary foreverRoot = storages.at(StorageLifecycle::Forever)->Root();
    try {
        // The version is read even when everyStep is set, so a corrupted or newer one stops the
        // migration in both cases.
        const int storedVersion = MigrationVersion(foreverRoot);
        MigrateFrom(everyStep ? 0 : storedVersion, storages);
    } catch (const std::exception&) {
        Storage::SuspendSaving();
        throw;
    }
    foreverRoot.Set(MigrationVersionKey, CurrentVersion);
}

} // namespace Mevo::MevoMigrator
