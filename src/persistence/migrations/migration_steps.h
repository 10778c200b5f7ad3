// The steps between the stored layouts of the game's versions. Their keys and numbers are those of the files of the
// time, and must not follow later changes to the models.
#pragma once

#include "persistence/migrations/migrator.h"

namespace Mevo::MevoMigrator {

class MigratorToVersion1 final : public IMigrator {
public:
    void Migrate(const Storages& storages) const override;
    std::string_view MigrationReason() const override;
    std::string_view Name() const override { return "MigratorToVersion1"; }
};

class MigratorToVersion2 final : public IMigrator {
public:
    void Migrate(const Storages& storages) const override;
    std::string_view MigrationReason() const override;
    std::string_view Name() const override { return "MigratorToVersion2"; }
};

class MigratorToVersion3 final : public IMigrator {
public:
    void Migrate(const Storages& storages) const override;
    std::string_view MigrationReason() const override;
    std::string_view Name() const override { return "MigratorToVersion3"; }
};

} // namespace Mevo::MevoMigrator
