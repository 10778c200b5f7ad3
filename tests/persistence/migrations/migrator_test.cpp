/*
 * Drives the migrator over hand-built game data and compares the resulting text, version number
 * and save files. The version lives in the Forever storage and the migrated data under "root2" in
 * the Game storage, so a case sets both through Store before it calls Migrate. Steps run in
 * ascending order from the stored version up to 3. The cases of a failed step and of a later
 * version also check that the stored version and the file on disk stay as they were.
 */
#include "persistence/migrations/migrator.h"

#include "persistence/support/disk_test.h"

#include <gmock/gmock.h>

#include <limits>

namespace Mevo::MevoMigrator {
namespace {

using testing::ThrowsMessage;

DictionaryPtr Dictionary(StoredDictionary entries) {
    return std::make_shared<StoredDictionary>(std::move(entries));
}

DictionaryPtr Director(int type, int step) {
    return Dictionary({{"CurrentTutorialType", type}, {"CurrentTutorial", Dictionary({{"Step", step}})}});
}

class MigratorTest : public DiskTest {
protected:
    static StorageDictionary ForeverRoot() { return Storage::Get(StorageLifecycle::Forever)->Root(); }
    static StorageDictionary Game() { return Storage::Get(StorageLifecycle::Game)->GetDictionary("root2"); }
    static std::string GameText() { return StoredValue(Game().InternalDictionary()).ToString(); }
    // The default of -1 lies outside the valid range of 0 to 3, so a missing version can't pass
    // for a real one.
    static int Version() { return ForeverRoot().Get<int>("_migration_version_", -1); }

    // Takes a StoredValue rather than an int so that a test can also store a version of the wrong
    // kind, such as a text or a null.
    static void Store(const StoredValue& version, StoredDictionary game) {
        ForeverRoot().Set("_migration_version_", version);
        Storage::Get(StorageLifecycle::Game)->Root().Set("root2", Dictionary(std::move(game)));
    }
};

TEST_F(MigratorTest, EachVersionGetsOnlyTheStepsItHasNotHad) {
    constexpr auto Layout =
        "{{Island:{{Buildings:[{{Community:1}},{{Decoration:2{}}}]}},"
        "TutorialDirector:{{CurrentTutorialType:5,CurrentTutorial:{{Step:{}}}}},GameStats:{{{}:40}}}}";
    // Indexed by the starting version. The step to 1 drops Community from the building that also
    // has Decoration, the step to 2 moves tutorial 5 from step 8 to 9, and the step to 3 renames
    // spent to SpentDiamonds. Version 2, for example, gets just the rename: Community:3 and step 8
    // stay.
    const std::array expected{
        fmt::format(Layout, "", 9, "SpentDiamonds"), fmt::format(Layout, ",Community:3", 9, "SpentDiamonds"),
        fmt::format(Layout, ",Community:3", 8, "SpentDiamonds"), fmt::format(Layout, ",Community:3", 8, "spent")};
    for (int version = 0; version <= 3; ++version) {
        const StoredList buildings{Dictionary({{"Community", 1}}), Dictionary({{"Decoration", 2}, {"Community", 3}})};
        Store(version, {{"Island", Dictionary({{"Buildings", std::make_shared<StoredList>(buildings)}})},
                        {"TutorialDirector", Director(5, 8)},
                        {"GameStats", Dictionary({{"spent", 40}})}});
        Storage::SaveAll();
        Relaunch();

        Migrator::Migrate();
        EXPECT_EQ(GameText(), expected[version]);
        EXPECT_EQ(Version(), 3);
    }
}

TEST_F(MigratorTest, ANewInstallationIsCurrentAndAnEmptyGameStaysEmpty) {
    Migrator::Migrate();
    EXPECT_EQ(Version(), 3);

    // Version 0 without any game data still passes through the steps, so a step has to tolerate
    // missing dictionaries and must not create them.
    Store(0, {});
    Migrator::Migrate();
    EXPECT_EQ(Version(), 3);
    EXPECT_EQ(GameText(), "{}");
}

TEST_F(MigratorTest, TextStepsBecomeTheStepsThatFollowedThem) {
    // Pairs of tutorial type and step. A listed step moves on by one, so (5, 8) becomes 9 while
    // (5, 7) stays 7. The loops try 100 pairs to show that the neighbours are left alone.
    const std::set<std::pair<int, int>> textSteps{{2, 1}, {2, 7}, {4, 1}, {5, 1}, {5, 8}, {7, 1}, {9, 2}};
    for (int type = 0; type < 10; ++type) {
        for (int step = 0; step < 10; ++step) {
            Store(1, {{"TutorialDirector", Director(type, step)}});
            Migrator::Migrate();
            EXPECT_EQ(Game().GetStorageDict("TutorialDirector").GetStorageDict("CurrentTutorial").Get<int>("Step"),
                      textSteps.contains({type, step}) ? step + 1 : step)
                << "tutorial " << type;
        }
    }
}

TEST_F(MigratorTest, ACorruptedVersionIsRefused) {
    // The kind counts as well as the number: 3 as a text or as an int64 is refused although the
    // int 3 is valid. Null adds nothing to the message, which then ends in two spaces.
    const std::pair<StoredValue, std::string> cases[] = {
        {-1, "-1"}, {"3", "3"}, {std::int64_t{3}, "3"}, {std::int64_t{4}, "4"}, {nullptr, ""}};
    for (const auto& [version, text] : cases) {
        Store(version, {});
        EXPECT_THAT([] { Migrator::Migrate(); },
                    ThrowsMessage<std::runtime_error>(
                        "Migration failed! MigrationVersion has been corrupted! Expected int between 0 and 3, Found " +
                        text + " "));
    }
}

// A later version of the game wrote it: neither damage nor a version to step through, and never rewritten here.
TEST_F(MigratorTest, ALaterVersionIsRefusedAsSuchAndKeptAsItIs) {
    // 4 is the first version past the known 3. As plain ints these values raise NewerVersionError,
    // whereas the int64 4 above counts as corruption.
    for (const int version : {4, std::numeric_limits<int>::max()}) {
        Store(version, {{"GameStats", Dictionary({{"spent", 1}})}});
        Storage::SaveAll();
        const std::string before = ReadFile("Storage/Data1");
        EXPECT_THROW(Migrator::Migrate(), NewerVersionError);
        EXPECT_EQ(Version(), version);
        Storage::SaveAll();
        EXPECT_EQ(ReadFile("Storage/Data1"), before);
        Storage::ClearStorageCache();
    }
}

TEST_F(MigratorTest, AFailedStepIsNamedAndItsHalfDoneWorkIsNeverSaved) {
    // Having both spent and SpentDiamonds makes the rename fail, after the step to version 2 has
    // already run on the data in memory.
    Store(1, {{"TutorialDirector", Director(5, 8)}, {"GameStats", Dictionary({{"spent", 1}, {"SpentDiamonds", 2}})}});
    Storage::SaveAll();
    const std::string before = ReadFile("Storage/Player/Game/Data1");

    EXPECT_THAT([] { Migrator::Migrate(); },
                ThrowsMessage<std::runtime_error>("Migrator 'MigratorToVersion3' failed! currentVersion=2->3, "
                                                  "MigrationVersion=1, Migrators.Count=3"));
    EXPECT_EQ(Version(), 1);
    // The finished step would have turned tutorial step 8 into 9. If this save wrote that, the
    // file would hold new data under the old version 1, and the same step would run on it again.
    Storage::SaveAll();
    EXPECT_EQ(ReadFile("Storage/Player/Game/Data1"), before);
}

} // namespace
} // namespace Mevo::MevoMigrator
