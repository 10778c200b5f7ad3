/*
 * Edits entries of the stored Game data, each Migrate carrying it from one layout to the next.
 * Every step starts from GameRoot, goes down by key to the dictionaries concerned and changes them
 * in place. Each step acts only where it finds the old layout, so a second run over the same data
 * has nothing left to change.
 */
#include "persistence/migrations/migration_steps.h"

#include <array>

namespace Mevo::MevoMigrator {
namespace {

constexpr std::string_view IslandKey = "Island";
constexpr std::string_view BuildingsKey = "Buildings";
constexpr std::string_view DecorationKey = "Decoration";
constexpr std::string_view CommunityKey = "Community";

constexpr std::string_view TutorialDirectorKey = "TutorialDirector";
constexpr std::string_view CurrentTutorialKey = "CurrentTutorial";
constexpr std::string_view CurrentTutorialTypeKey = "CurrentTutorialType";
constexpr std::string_view StepKey = "Step";

constexpr std::string_view GameStatsKey = "GameStats";
constexpr std::string_view GameStatsOldSpentDiamondsKey = "spent";
constexpr std::string_view GameStatsNewSpentDiamondsKey = "SpentDiamonds";

// Values of CurrentTutorialType as the data holds them; MigratorToVersion2 compares them with the
// stored int.
constexpr int ResidentialBuildingTutorial = 2;
constexpr int RoadsTutorial = 4;
constexpr int DecorationBuildingTutorial = 5;
constexpr int CommercialBuildingTutorial = 7;
constexpr int WrapUpTutorial = 9;

struct BlendedStep {
    int tutorial;
    int textStep;
    int interactiveStep;
};

// No interactiveStep here is also a textStep of the same tutorial, so migrated data matches no row
// and a repeated run does not push it further. A new row must keep to this.
constexpr std::array BlendedSteps{
    BlendedStep{ResidentialBuildingTutorial, 1, 2}, // PointerShopMenu
    BlendedStep{ResidentialBuildingTutorial, 7, 8}, // PointerConfirmPlace
    BlendedStep{RoadsTutorial, 1, 2},               // RoadHUDButton
    BlendedStep{DecorationBuildingTutorial, 1, 2},  // PointerShopMenu
    BlendedStep{DecorationBuildingTutorial, 8, 9},  // PointerConfirmPlace
    BlendedStep{CommercialBuildingTutorial, 1, 2},  // PointerShopMenu
    BlendedStep{WrapUpTutorial, 2, 3},              // PointCityAdvisor
};

// The dictionary is the root's own, so what a step changes needs no storing back.
StorageDictionary GameRoot(const Storages& storages) {
    return storages.at(StorageLifecycle::Game)->GetDictionary(Storage::GameRootKey);
}

} // namespace

void MigratorToVersion1::Migrate(const Storages& storages) const {
    const StorageDictionary island = GameRoot(storages).GetStorageDict(IslandKey);
    for (const DictionaryPtr& building : island.GetList<DictionaryPtr>(BuildingsKey)) {
        // A building with both keys loses Community; one with Community alone stays as it is. The
        // list holds shared pointers, so the removal reaches the building that the pointer shares.
        if (building->Contains(DecorationKey)) building->Remove(CommunityKey);
    }
}

std::string_view MigratorToVersion1::MigrationReason() const {
    return "Due to the separation of Decoration buildings from Community buildings, Decoration buildings should only "
           "register as a Decoration building instead of as both Decoration and Community buildings.";
}

void MigratorToVersion2::Migrate(const Storages& storages) const {
    const StorageDictionary director = GameRoot(storages).GetStorageDict(TutorialDirectorKey);
    // Both keys are needed to look up a row, so data without either of them is left alone.
    if (!director.Contains(CurrentTutorialKey) || !director.Contains(CurrentTutorialTypeKey)) return;

    StorageDictionary tutorial = director.GetStorageDict(CurrentTutorialKey);
    const int type = director.Get<int>(CurrentTutorialTypeKey);
    const auto step = tutorial.Get<std::optional<int>>(StepKey);
    for (const BlendedStep& blended : BlendedSteps) {
        // An empty optional equals no int, so a tutorial without a step value is not changed. Type
        // 5 at step 8 moves to step 9, while type 5 at step 9 matches no row.
        if (blended.tutorial == type && blended.textStep == step) tutorial.Set(StepKey, blended.interactiveStep);
    }
}

std::string_view MigratorToVersion2::MigrationReason() const {
    return "Due to the blending of the Tutorial Text steps and their respective interactive steps, a migration towards "
           "the interactive step when in the text step (enum value) is needed";
}

void MigratorToVersion3::Migrate(const Storages& storages) const {
    const DictionaryPtr stats = GameRoot(storages).GetStorageDict(GameStatsKey).InternalDictionary();
    // Data without the old key is skipped, which also makes a repeated run harmless to the renamed
    // entry.
    if (const StoredValue* spent = stats->Find(GameStatsOldSpentDiamondsKey)) {
        // The pointer leads into this same dictionary, so the value goes under the new key before
        // the old entry is removed.
        stats->Add(GameStatsNewSpentDiamondsKey, *spent);
        stats->Remove(GameStatsOldSpentDiamondsKey);
    }
}

std::string_view MigratorToVersion3::MigrationReason() const {
    return "Missing game stats must be tracked, which required a refactor and renaming of keys in storage.";
}

} // namespace Mevo::MevoMigrator
