/*
 * Checks how Storage keeps its saves, with files in a data folder, a clock that the tests move and
 * a disk that they can fill, deny or interrupt. The usual path is to save a population number,
 * damage files or fail operations, relaunch the engine and see which number is loaded. Time
 * decides the file names: saves less than a day apart share one DataN file, and a save a day later
 * starts the next. Warnings and problems are taken as a test goes along, so that later checks see
 * only newer ones.
 */
#include "persistence/storage/storage.h"

#include "persistence/support/disk_test.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using enum StorageLifecycle;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

constexpr double Day = 24 * 60 * 60;
constexpr auto CityFolder = "Storage/Player/Game";

class StorageTest : public DiskTest {
protected:
    // Reads what is loaded now, not the file, so a test that asks about the file relaunches first.
    // A city without a saved number gives 0.
    static int Population() { return Storage::Get(Game)->GetDictionary("root2").Get<int>("Population"); }

    static void SavePopulation(int population) {
        Storage::Get(Game)->GetDictionary("root2").Set("Population", population);
        Storage::SaveAll();
    }

    // Moves the clock before each save, so that each one begins a new version. In an empty folder
    // the population then equals the version number (Data2 holds 2), and Population() tells which
    // file was loaded.
    void SaveDaily(int days) {
        for (int day = 1; day <= days; ++day) {
            clock->Jump(Day);
            SavePopulation(day);
        }
    }

    static std::filesystem::path CityFile(int version) { return fmt::format("{}/Data{}", CityFolder, version); }

    static std::set<std::string> Versions(int first, int last) {
        std::set<std::string> names;
        for (int version = first; version <= last; ++version) names.insert(CityFile(version).filename());
        return names;
    }
};

TEST_F(StorageTest, EachLifecycleHasItsFolderAndSessionHasNone) {
    for (const auto lifecycle : {Forever, Player, Game, Session, Purchases}) {
        Storage::Get(lifecycle)->Root().Set("Lifecycle", lifecycle);
    }
    Storage::SaveAll();
    EXPECT_EQ(Storage::Get(StorageLifecycle{-1}), nullptr);
    EXPECT_TRUE(Storage::Get(Session)->Root().Contains("Lifecycle"));
    Storage::NewSession();
    EXPECT_TRUE(Storage::Get(Session)->Root().IsEmpty());
    EXPECT_THAT(FilesIn(""), IsEmpty());

    for (const auto& [folder, lifecycle] :
         {std::pair{"Storage", 0}, {"Storage/Player", 1}, {CityFolder, 2}, {"Storage/P", 4}}) {
        ASSERT_THAT(FilesIn(folder), ElementsAre("Data1"));
        // The clock has not moved, so creation and update carry the same ticks and {1} serves
        // both. Doubled braces are literal ones to fmt.
        EXPECT_EQ(
            SaveFormat::Decode(ReadFile(folder + std::string("/Data1"))).ToString(),
            fmt::format("{{Lifecycle:{0},~Version~:1,~Creation~:{1},~Update~:{1}}}", lifecycle, clock->UtcTicks()));
    }
}

// A save at Day - 1 still goes to Data1, and one at exactly Day opens Data2. The clock then
// returns to the start, a full day before Data2 was created, so the last save opens Data3. If only
// forward time counted, a clock set back would keep Data2 open until it caught up.
TEST_F(StorageTest, AVersionLastsADayInEitherDirection) {
    const DateTime start = DateTime::UtcNow();
    SavePopulation(1);
    clock->Jump(Day - 1);
    Relaunch();
    SavePopulation(2);
    EXPECT_EQ(FilesIn(CityFolder), Versions(1, 1));
    EXPECT_EQ(Storage::Get(Game)->CreationTimestamp(), start);
    EXPECT_EQ(Storage::Get(Game)->UpdateTimestamp(), DateTime::UtcNow());

    clock->Jump(1);
    SavePopulation(3);
    clock->Jump(-Day);
    SavePopulation(4);
    EXPECT_EQ(FilesIn(CityFolder), Versions(1, 3));
}

TEST_F(StorageTest, FourteenVersionsAreKeptAndADamagedOneFallsBack) {
    SaveDaily(20);
    // A second save on day 20 rewrites Data20. Twenty versions less the fourteen kept means that 1
    // to 6 are gone.
    SavePopulation(20);
    EXPECT_EQ(FilesIn(CityFolder), Versions(7, 20));
    Relaunch();
    EXPECT_EQ(Population(), 20);

    WriteFile(CityFile(20), ReadFile(CityFile(20)).substr(0, 30));
    Relaunch();
    EXPECT_EQ(Population(), 19);
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Failed to load file! Will try to load a backup!"));
    EXPECT_THAT(TakeProblems(),
                ElementsAre("Unable to load dictionary to " + (setup.dataFolder / CityFile(20)).string() +
                            ": Unexpected end of stream."));
}

TEST_F(StorageTest, VersionsThatCannotBeUsedAreSetAsideAtTheFirstWriteAndNeverRotatedOrWrittenOver) {
    SaveDaily(3);
    const std::string damaged = ReadFile(CityFile(3)).substr(0, 20);
    WriteFile(CityFile(3), damaged);
    const std::string unusable = ReadFile(CityFile(2));
    Relaunch();
    EXPECT_EQ(Population(), 2);
    EXPECT_TRUE(Storage::Get(Game)->IsEarlierVersion());
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Data3: Unexpected end of stream.")));

    // Its owner finds the second version unusable too.
    ASSERT_TRUE(Storage::Get(Game)->FallBack());
    EXPECT_EQ(Population(), 1);
    EXPECT_EQ(FilesIn(CityFolder), Versions(1, 3)) << "Nothing is changed before the first write";
    // Drops the warnings from loading, so that the check further down sees just the two about
    // files set aside.
    TakeLog(LogLevel::Warning);

    // The next versions take the damaged ones' names.
    SaveDaily(20);
    // Data1 is the version in use, so twenty daily saves take the names Data2 to Data21, of which
    // the last fourteen stay. The files set aside do not count towards the fourteen.
    std::set<std::string> expected = Versions(8, 21);
    expected.insert({"Damaged_Data2", "Damaged_Data3"});
    EXPECT_EQ(FilesIn(CityFolder), expected);
    EXPECT_EQ(ReadFile(std::filesystem::path(CityFolder) / "Damaged_Data3"), damaged);
    EXPECT_EQ(ReadFile(std::filesystem::path(CityFolder) / "Damaged_Data2"), unusable);
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre(HasSubstr("Data3 is kept as Damaged_Data3"), HasSubstr("Data2 is kept as Damaged_Data2")));
    Relaunch();
    EXPECT_EQ(Population(), 20);
    EXPECT_FALSE(Storage::Get(Game)->IsEarlierVersion());
}

// As when yesterday's file is copied over today's: what is loaded is older than its name, and is told as such; the
// next save goes on from the name, so that it is loaded first from then on.
TEST_F(StorageTest, AnOlderVersionUnderALaterNameIsAnEarlierVersion) {
    SaveDaily(3);
    WriteFile(CityFile(3), ReadFile(CityFile(2)));
    Relaunch();
    EXPECT_EQ(Population(), 2);
    EXPECT_TRUE(Storage::Get(Game)->IsEarlierVersion());
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Data3 holds version 2 of the storage"));

    SavePopulation(4);
    // Version 2 was created a day ago, so this save opens a new version. Its name follows Data3,
    // the name that was loaded; counting on from the 2 inside the file would give Data3 again.
    EXPECT_EQ(FilesIn(CityFolder), Versions(1, 4));
    Relaunch();
    EXPECT_EQ(Population(), 4);
    EXPECT_FALSE(Storage::Get(Game)->IsEarlierVersion());
}

TEST_F(StorageTest, WhenNoVersionLoadsNothingIsChangedUntilANewGameSetsThemAside) {
    SaveDaily(2);
    WriteFile(CityFile(1), "n");
    WriteFile(CityFile(2), "{\x01");
    Relaunch();
    EXPECT_TRUE(Storage::Get(Game)->HasOnlyDamagedVersions());
    EXPECT_FALSE(Storage::Get(Game)->FallBack());
    Storage::SuspendSaving();
    Storage::SaveAll();
    EXPECT_EQ(FilesIn(CityFolder), Versions(1, 2));

    // By the first save of the new game the damaged files have been renamed, not deleted. That
    // frees their names, and numbering begins again at Data1.
    Storage::StartOver();
    Storage::NewGame();
    SavePopulation(7);
    EXPECT_EQ(FilesIn(CityFolder), (std::set<std::string>{"Damaged_Data1", "Damaged_Data2", "Data1"}));
    TakeLog(LogLevel::Warning);
    TakeProblems();
}

// Fourteen versions are already the limit, and the only one that loads is Data1, the oldest and so
// the next to go. The write of its successor Data2 fails here, so deleting Data1 first would leave
// no readable city.
TEST_F(StorageTest, TheOnlyReadableVersionIsNotRotatedAwayBeforeAnotherIsWritten) {
    SaveDaily(14);
    for (int version = 2; version <= 14; ++version) WriteFile(CityFile(version), "n");
    Relaunch();
    disk->FillDisk();
    SavePopulation(99);
    EXPECT_THAT(TakeProblems(), ElementsAre(StartsWith("Unable to save dictionary to Storage/Player/Game/Data2: ")));

    Relaunch();
    EXPECT_EQ(Population(), 1);
}

TEST_F(StorageTest, OddNamesAndRootsAreReportedAndSkipped) {
    SavePopulation(1);
    // DataX has a version's prefix but no number, so it is reported. The name tmp_Data9 does not
    // start with the prefix, and it is passed over without a warning.
    WriteFile(std::filesystem::path(CityFolder) / "DataX", "{");
    WriteFile(std::filesystem::path(CityFolder) / "tmp_Data9", "{");
    WriteFile(CityFile(2), "1");
    WriteFile(CityFile(3), "n");
    Relaunch();

    EXPECT_EQ(Population(), 1);
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(StartsWith("Unable to parse fileVersion of DataX: "),
                                                        StartsWith("Failed to load"), StartsWith("Failed to load")));
    EXPECT_THAT(TakeProblems(),
                ElementsAre("Unable to parse fileVersion of DataX", StartsWith("Unable to load dictionary to")));
}

TEST_F(StorageTest, DamagedBookkeepingNeverHidesLaterSaves) {
    // The literal 3 is an int, so it is as wrong a kind as the text. The int64 values have the
    // right kind but strain the arithmetic: no version number follows INT64_MAX, and an age
    // counted from INT64_MIN would overflow.
    for (const StoredValue& damaged : StoredList{"text", 3, std::int64_t{-5}, INT64_MIN, INT64_MAX}) {
        SCOPED_TRACE(damaged.ToString());
        Storage::NewGame();
        const StoredDictionary root{
            {"~Version~", damaged}, {"~Creation~", damaged}, {"~Update~", std::int64_t{0}}, {"root2", "no dictionary"}};
        WriteFile(CityFile(8), SaveFormat::Encode(std::make_shared<StoredDictionary>(root)));
        SavePopulation(5);
        // Every save writes its bookkeeping as int64, so one of another kind makes the file a damaged one.
        if (!damaged.As<std::int64_t>()) EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Can't cast")));
        Relaunch();
        EXPECT_EQ(Population(), 5);
    }
}

TEST_F(StorageTest, AnInterruptedSaveLeavesTheOldCityOrTheNewOne) {
    // The rounds cover a save into the version of the same day, one that opens a second version,
    // and one at the limit of fourteen, where the oldest has to go as well.
    for (const auto& [days, wait] : {std::pair{1, 0.0}, {1, Day}, {14, Day}}) {
        std::set<int> outcomes;
        InterruptEveryOperation([this, days = days] { SaveDaily(days); },
                                [this, wait = wait] {
                                    clock->Jump(wait);
                                    SavePopulation(99);
                                },
                                [&] { outcomes.insert(Population()); });
        // Early failures must leave the old number, and the harness's last, undisturbed run gives
        // 99. A third number in the set, such as 0, would mean a lost city.
        EXPECT_THAT(outcomes, ElementsAre(days, 99));
    }
}

TEST_F(StorageTest, AFullDiskKeepsTheOldFileAndWarnsUntilEverythingIsSavedAgain) {
    SavePopulation(1);
    const std::string before = ReadFile(CityFile(1));

    disk->FillDisk();
    SavePopulation(2);
    EXPECT_EQ(ReadFile(CityFile(1)), before);
    EXPECT_EQ(Storage::StorageWarning(), StorageWarning::DiskFull);
    EXPECT_THAT(TakeProblems(), ElementsAre(StartsWith("Unable to save dictionary to Storage/Player/Game/Data1: ")));

    disk->Repair();
    Storage::SaveLifecycle(Purchases);
    EXPECT_EQ(Storage::StorageWarning(), StorageWarning::DiskFull) << "The city is still unsaved";

    // Lets two operations through and fails the third, which belongs to the first file. The
    // failure happens once, so the second file is written and the SaveAll below succeeds without a
    // repair.
    disk->FailAfter(2);
    Storage::SaveAll();
    EXPECT_THAT(TakeProblems(), SizeIs(1));
    EXPECT_EQ(Storage::StorageWarning(), StorageWarning::DiskFull) << "Only the second of two files was written";

    Storage::SaveAll();
    EXPECT_EQ(Storage::StorageWarning(), StorageWarning::None);
}

TEST_F(StorageTest, EveryStepOfAWriteIsClassifiedByItsErrorCode) {
    constexpr auto Refused = StorageWarning::CreateDirectoryUnauthorizedException;
    // The failure is placed at operations 0 to 6 in turn. If a write had fewer steps than this,
    // the last failures would hit nothing and Succeeded() would be true.
    constexpr size_t StepsOfAWrite = 7;
    for (const auto& [error, warning] : {std::pair{ENOSPC, StorageWarning::DiskFull},
                                         {EDQUOT, StorageWarning::DiskFull},
                                         {EACCES, Refused},
                                         {EPERM, Refused},
                                         {EROFS, Refused},
                                         {EIO, StorageWarning::None}}) {
        for (size_t step = 0; step < StepsOfAWrite; ++step) {
            // A new engine for each step, so that the warning checked below is not left over from
            // the step before.
            Relaunch();
            disk->FailAfter(step, std::errc{error});
            const auto written = Storage::SaveDictionary(std::make_shared<StoredDictionary>(), setup.dataFolder / "f");
            EXPECT_FALSE(written.Succeeded());
            EXPECT_THAT(written.Describe(), Not(IsEmpty()));
            EXPECT_EQ(Storage::StorageWarning(), warning) << error << " at " << disk->Operations.back();
        }
    }

    try {
        // An exception without an error code is judged by its text, here in mixed case.
        // CaughtException is not handed the exception, so it has to be called while the catch
        // block is handling it.
        throw std::runtime_error("Disk FULL");
    } catch (const std::exception&) {
        EXPECT_EQ(Storage::GetStorageWarning(Storage::CaughtException(nullptr)), StorageWarning::DiskFull);
    }
}

// What came of an operation on one file is in what it returns; a load's error is logged where it happened.
TEST_F(StorageTest, AFileOperationSaysWhatCameOfItInWhatItReturns) {
    const std::filesystem::path file = setup.dataFolder / "one";
    const auto unsaved = Storage::SaveDictionary(nullptr, file);
    EXPECT_FALSE(unsaved.Succeeded());
    EXPECT_EQ(unsaved.Describe(), "There is no dictionary or no file to save.");
    EXPECT_EQ(Storage::StorageWarning(), StorageWarning::None);

    // A file that does not exist is a success with a null value. A damaged one, further down, is
    // also null but a failure, so callers must check both.
    const auto missing = Storage::LoadDictionary(file);
    EXPECT_TRUE(missing.Succeeded());
    EXPECT_EQ(missing.Value(), nullptr);

    auto root = std::make_shared<StoredDictionary>();
    for (const std::string_view key : {Storage::CreationTimestampKey, Storage::UpdateTimestampKey, Storage::VersionKey})
        root->Set(std::string(key), std::int64_t{1});
    ASSERT_TRUE(Storage::SaveDictionary(root, file).Succeeded());
    const auto loaded = Storage::LoadDictionary(file);
    ASSERT_TRUE(loaded.Succeeded());
    EXPECT_EQ(SaveFormat::Encode(loaded.Value()), SaveFormat::Encode(root));

    WriteFile("one", "{not a save");
    const auto damaged = Storage::LoadDictionary(file);
    EXPECT_FALSE(damaged.Succeeded());
    EXPECT_EQ(damaged.Value(), nullptr);
    EXPECT_THAT(TakeLog(LogLevel::Error), ElementsAre(StartsWith("Unable to load dictionary to " + file.string())));
}

TEST_F(StorageTest, SuspendedSavingTouchesNoFileUntilTheCacheIsDropped) {
    SavePopulation(1);
    Storage::SuspendSaving();
    disk->Operations.clear();
    SavePopulation(2);
    Storage::SaveLifecycle(Game);
    EXPECT_THAT(disk->Operations, IsEmpty());

    // Dropping the cache discards the unsaved 2 and lets saving go on. Population() then reads 1
    // from the file, and 1 + 10 is saved as 11; a 2 left in memory would make it 12.
    Storage::ClearStorageCache();
    SavePopulation(Population() + 10);
    Relaunch();
    EXPECT_EQ(Population(), 11);
}

TEST_F(StorageTest, OnSyncWritesIntoTheRootBeforeItIsHandedOutOrSaved) {
    const auto storage = Storage::Get(Forever);
    StorageDictionary root = storage->Root();
    // The handle root shares the storage's own dictionary, so the count is saved with it.
    // GetDictionary("root1"), Root() and SaveAll sync once each, which makes 3; the call with an
    // empty name does not sync.
    storage->OnSync.Subscribe(this, [&] { root.Set("Syncs", root.Get<int>("Syncs") + 1); });

    storage->GetDictionary("").Set("lost", 1);
    EXPECT_TRUE(root.IsEmpty());
    storage->GetDictionary("root1").Set("kept", 1);
    EXPECT_TRUE(storage->Root().GetStorageDict("root1").Contains("kept"));
    Storage::SaveAll();

    Relaunch();
    EXPECT_EQ(Storage::Get(Forever)->Root().Get<int>("Syncs"), 3);
}

TEST_F(StorageTest, NewGameDeletesOnlyTheCity) {
    // Loads this storage, so that the SaveAll calls within SaveDaily write it too, outside the
    // city's folder.
    Storage::Get(Forever);
    SaveDaily(3);
    std::optional<int> populationAtEvent;
    Storage::NewGameEvent().Subscribe(this, [&] { populationAtEvent = Population(); });

    Storage::NewGame();
    EXPECT_EQ(populationAtEvent, 0);
    EXPECT_THAT(FilesIn(CityFolder), IsEmpty());
    EXPECT_EQ(FilesIn("Storage"), Versions(1, 3));

    SavePopulation(7);
    disk->DenyWriting();
    Storage::NewGame();
    // The first event read 0 because the city was already gone. With deletion refused, the handler
    // still finds the old one.
    EXPECT_EQ(populationAtEvent, 7);
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(StartsWith("Unable to delete dictionary at ")));
}

TEST_F(StorageTest, PlayersStayInsideTheirOwnFolders) {
    // Separators and spaces are percent-encoded, and so are the dots of a name that is just "..",
    // which would otherwise lead out of Storage. In "..%2FA%20b" the dots can stay, since the
    // whole is one folder name.
    for (const auto& [player, folder] : {std::pair{"../A b", "Storage/..%2FA%20b"}, {"..", "Storage/%2E%2E"}}) {
        Storage::ChangePlayer(player, false);
        EXPECT_EQ(Storage::CurrentPlayer(), player);
        EXPECT_FALSE(Storage::HasStorageForPlayer(player));
        Storage::SaveLifecycle(Player);
        EXPECT_THAT(FilesIn(folder), ElementsAre("Data1"));
    }
    Storage::ChangePlayer("Player", true);
    EXPECT_TRUE(Storage::HasStorageForPlayer("../A b"));
    // Passing true above removed the storage of the player being left, which was "..".
    EXPECT_FALSE(Storage::HasStorageForPlayer(".."));
    EXPECT_THROW(Storage::ChangePlayer("", false), std::invalid_argument);
}

TEST_F(StorageTest, EngineVersionsCompareByNumber) {
    EXPECT_TRUE(Storage::EngineVersionIsAtLeast("1.2.3x4", 1, 2, 3, 4));
    EXPECT_FALSE(Storage::EngineVersionIsAtLeast("1.2.3x4", 1, 2, 4, 0));
    // A missing fourth part counts as less than 1.
    EXPECT_FALSE(Storage::EngineVersionIsAtLeast("1.2.3", 1, 2, 3, 1));
    EXPECT_TRUE(Storage::EngineVersionIsAtLeast("1.10.0", 1, 9, 9, 9));
    // Text without a number passes even for 9.9.9.9.
    EXPECT_TRUE(Storage::EngineVersionIsAtLeast("abc", 9, 9, 9, 9));
    EXPECT_THROW(Storage::EngineVersionIsAtLeast("1.2.99999999999", 1, 2, 3, 4), std::overflow_error);
}

} // namespace
} // namespace Mevo
