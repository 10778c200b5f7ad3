/*
 * Checks how a save file replaces its content on disk, what a load falls back on, and when the
 * auto saver writes. A save goes through a "_temp" file and may leave a "_back" file behind; a
 * load tries the main name first, then the backup, and ends with an empty root if there is
 * neither. Content that can't be read is moved to a "Damaged_" name instead of being overwritten.
 * The tests store a single number, count, and read it back to learn which save survived.
 */
#include "persistence/save_game/save_file.h"

#include "engine/scene/scenes.h"
#include "persistence/save_game/package_auto_saver.h"
#include "persistence/support/disk_test.h"

#include <gmock/gmock.h>

namespace Mevo::SaveGame {
namespace {

using namespace std::string_literals;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class SaveFileTest : public DiskTest {
protected:
    // Returns the error instead of asserting on it, since a test may expect the save to fail.
    SaveError Save(int count) {
        SaveObject data;
        data.Set("count", count);
        SaveFile file;
        return SaveFile::TrySave(path, data, file);
    }

    // Fails the test unless the load reports None. With no file the root is empty and count reads
    // as 0, so tests save 1 or more to tell a real save from nothing.
    int Load() {
        SaveFile file;
        EXPECT_EQ(SaveFile::TryLoad(path, file), SaveError::None);
        return file.Root().Get<int>("count");
    }

    const std::filesystem::path path = setup.dataFolder / "cache/promo";
};

TEST_F(SaveFileTest, ALoadPrefersTheFileThenTheBackupThenNothing) {
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(SaveFile::New(path).Save(), SaveError::None);
    EXPECT_EQ(ReadFile("cache/promo"), "{\x01$\x0A~Checksum~I\xFA\x15\x82\x54"s) << "An empty root with its seal";

    Save(1);
    // Leaves the backup alone on disk, as a save cut short can. The load reads it and also puts it
    // back under the main name.
    std::filesystem::rename(path, path.string() + "_back");
    EXPECT_EQ(Load(), 1);
    EXPECT_THAT(FilesIn("cache"), ElementsAre("promo"));

    // Either leftover would give 0, so the 1 shows that they are not read while the main file is
    // good. The next save clears both away.
    WriteFile("cache/promo_back", "{\x00"s);
    WriteFile("cache/promo_temp", "{\x00"s);
    EXPECT_EQ(Load(), 1);
    Save(2);
    EXPECT_THAT(FilesIn("cache"), ElementsAre("promo"));
}

TEST_F(SaveFileTest, AnInterruptedSaveLeavesTheOldContentOrTheNew) {
    for (const bool onlyBackupLeft : {false, true}) {
        // Gathers the distinct results over the interruptions. A 0 among them would mean that both
        // copies were lost; a missing 1 or 2 would mean that the interruptions did not fall on
        // both sides of the switch to the new content.
        std::set<int> outcomes;
        InterruptEveryOperation(
            [&] {
                Save(1);
                // In the second round the old content exists as the backup alone, so the save must
                // not give that up before the new file is in place.
                if (onlyBackupLeft) std::filesystem::rename(path, path.string() + "_back");
            },
            [&] { Save(2); }, [&] { outcomes.insert(Load()); });
        EXPECT_THAT(outcomes, ElementsAre(1, 2));
    }
}

TEST_F(SaveFileTest, FailuresAreClassifiedThroughTheirCausesAndKeepTheOldFile) {
    Save(1);
    const std::string before = ReadFile("cache/promo");

    disk->FillDisk();
    EXPECT_EQ(Save(2), SaveError::DiskFull);
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre(StartsWith("Unable to save " + path.string() + ": Failed while writing to file stream.")));

    disk->Repair();
    // The log is more exact than the code here: it shows that the error struck when the "_temp"
    // file was opened for writing.
    disk->FailAfter(1, std::errc::read_only_file_system);
    EXPECT_EQ(Save(2), SaveError::CreateDirectoryUnauthorizedException);
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre(HasSubstr("Failed to open '" + path.string() + "_temp' to write.")));
    EXPECT_EQ(ReadFile("cache/promo"), before);
}

TEST_F(SaveFileTest, ADamagedFileIsSetAsideAndLeavesNoRootToSaveOverIt) {
    // The second round finds the name Damaged_promo taken, so its copy gets the suffix _2 and the
    // first copy survives.
    for (int time = 1; time <= 2; ++time) {
        WriteFile("cache/promo", "[\x00"s);
        SaveFile file;
        EXPECT_EQ(SaveFile::TryLoad(path, file), SaveError::Unknown);
        EXPECT_EQ(file.Error(), SaveError::Unknown);
        EXPECT_FALSE(file.HasRoot());
        // Without a root the file refuses to save and returns the error of its load, so content
        // that could not be read is not replaced by an empty root.
        EXPECT_EQ(file.Save(), SaveError::Unknown);
        EXPECT_THAT(TakeLog(LogLevel::Warning),
                    ElementsAre(AllOf(StartsWith("Unable to load "), HasSubstr("root dictionary")),
                                StartsWith("Unable to save ")));

        // What its user then does.
        EXPECT_EQ(SaveFile::New(path).Save(), SaveError::None);
    }
    EXPECT_THAT(FilesIn("cache"), ElementsAre("Damaged_promo", "Damaged_promo_2", "promo"));
    EXPECT_EQ(ReadFile("cache/Damaged_promo_2"), "[\x00"s);
}

TEST_F(SaveFileTest, ADamagedFileGivesWayToTheBackupOfASaveThatStoppedShort) {
    Save(1);
    std::filesystem::rename(path, path.string() + "_back");
    // This root breaks off early. The damaged file has to be moved aside before the backup can
    // take over its name, and each of the two events logs a warning.
    WriteFile("cache/promo", "{\x01"s);
    EXPECT_EQ(Load(), 1);
    EXPECT_THAT(FilesIn("cache"), ElementsAre("Damaged_promo", "promo"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("Unexpected end of stream."),
                                                        "The damaged " + path.string() + " is kept as Damaged_promo"));
}

// A file names one text of 10 kB 7,000 times in a few bytes each; a reader that copies each needs 70 MB.
TEST_F(SaveFileTest, TheTextsThatALoadsCheckCopiesCountAgainstItsBudgetAndARootItRefusesIsSetAside) {
    // One shared text stands behind 14,000 references, so building the root needs little memory.
    // The copies arise when a getter turns the references into separate std::string values.
    const auto text = std::make_shared<const std::string>(10'000, 't');
    auto list = std::make_shared<StoredList>();
    auto map = std::make_shared<StoredDictionary>();
    for (int index = 0; index < 7'000; ++index) {
        list->emplace_back(text);
        map->Set(std::to_string(index), text);
    }
    SaveObject root;
    root.Data()->Set("list", list);
    root.Data()->Set("map", map);

    // Each check copies through a different getter and reads one container, which comes to 7,000
    // times 10,000 characters and exceeds the budget.
    const std::vector<std::pair<std::string, SaveFile::Check>> checks{
        {"GetList", [](const SaveObject& stored) { stored.GetListString("list"); }},
        {"GetDictionary", [](const SaveObject& stored) { stored.GetDictionaryString("map"); }},
        {"TryGet a list",
         [](const SaveObject& stored) {
             std::vector<std::string> texts;
             stored.TryGet("list", texts);
         }},
        {"TryGet a map",
         [](const SaveObject& stored) {
             std::map<std::string, std::string> texts;
             stored.TryGet("map", texts);
         }},
    };
    for (const auto& [name, check] : checks) {
        SCOPED_TRACE(name);
        SaveFile file;
        ASSERT_EQ(SaveFile::TrySave(path, root, file), SaveError::None);
        const std::string bytes = ReadFile("cache/promo");
        // The check runs as part of the load, so exhausting the budget inside it fails the load
        // with Unknown, just as damage does.
        EXPECT_EQ(SaveFile::TryLoad(path, file, check), SaveError::Unknown);
        EXPECT_FALSE(file.HasRoot());
        EXPECT_THAT(TakeLog(LogLevel::Warning),
                    ElementsAre("Unable to load " + path.string() +
                                ": The texts that the save repeats take more room than it may use."));
        EXPECT_THAT(FilesIn("cache"), ElementsAre("Damaged_promo"));
        EXPECT_EQ(ReadFile("cache/Damaged_promo"), bytes);
        // Without this removal the next round's copy would be named Damaged_promo_2 and the folder
        // listing would not match.
        std::filesystem::remove(setup.dataFolder / "cache/Damaged_promo");
    }

    // The copies that a check leaves alone cost nothing, and the budget ends with the load.
    SaveFile file;
    ASSERT_EQ(SaveFile::TrySave(path, root, file), SaveError::None);
    ASSERT_EQ(SaveFile::TryLoad(path, file, [](const SaveObject& stored) { stored.Get<std::string>("none"); }),
              SaveError::None);
    EXPECT_THAT(file.Root().GetListString("list"), SizeIs(7'000));
}

// The fixture is itself the controller that the saver calls. Each call to Serialize raises count
// by one, so the number that Load returns tells how many saves have been made.
class PackageAutoSaverTest : public SaveFileTest, public IStorageController {
protected:
    SaveFile& Serialize() override {
        _file.Root().Set("count", ++_saves);
        return _file;
    }

private:
    // The base class is constructed first, so path is already set here. New writes nothing by
    // itself; the test that expects an empty folder relies on that.
    SaveFile _file = SaveFile::New(path);
    int _saves = 0;
};

TEST_F(PackageAutoSaverTest, SavesByRealTimeAndOnPauseAndQuit) {
    // With game time stopped, the interval can advance by real time alone.
    FrameClock::SetTimeScale(0);
    const AutoSaver saver(*this, "Saver", 60);
    RunFor(59);
    EXPECT_EQ(Load(), 0);
    RunFor(2);
    EXPECT_EQ(Load(), 1);
    // 59 + 2 + 118 makes 179 seconds: past the second save at about 120 and short of a third at
    // about 180.
    RunFor(118);
    EXPECT_EQ(Load(), 2);

    // Pausing saves at once, which gives 3. The 100 seconds spent paused add no save, and the time
    // before the pause does not count towards the next one.
    engine->SetPaused(true);
    EXPECT_EQ(Load(), 3);
    RunFor(100);
    engine->SetPaused(false);
    RunFor(59);
    EXPECT_EQ(Load(), 3) << "The interval counts from the resume";
    RunFor(2);
    EXPECT_EQ(Load(), 4);

    engine->Quit();
    EXPECT_EQ(Load(), 5);
}

TEST_F(PackageAutoSaverTest, NothingIsSavedAfterReleaseEvenInTheSameFrame) {
    // With an interval of 0, a saver still at work would have a save due within the two frames
    // below, besides those for the pause and the quit.
    AutoSaver saver(*this, "Saver", 0);
    saver.Release();
    engine->SetPaused(true);
    engine->SetPaused(false);
    engine->Quit();
    Step(2);
    EXPECT_THAT(FilesIn("cache"), IsEmpty());
    EXPECT_THAT(Scenes::Persistent().Roots(), IsEmpty());
}

} // namespace
} // namespace Mevo::SaveGame
