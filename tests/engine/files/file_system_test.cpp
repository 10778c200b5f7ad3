/*
 * Checks the file layer on a real disk and in memory, then the order of operations behind an
 * atomic write, what a failed write leaves, and the lock on a folder. The faulty file system
 * serves in two ways: as a record of the operations, and as a disk that fails until it is
 * repaired. The lock test depends on scope, since a lock lasts as long as its object.
 */
#include "engine/files/file_system.h"

#include "engine/files/folder_lock.h"
#include "engine/support/engine_test.h"
#include "engine/support/faulty_file_system.h"
#include "engine/support/memory_file_system.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using FileSystemTest = EngineTest;

// The memory's files, which the fuzz targets use, must answer as the disk does.
TEST_F(FileSystemTest, WritesReadsListsAndDeletesOnTheDiskAndInMemory) {
    MemoryFileSystem memory;
    // The cast gives both pointers one type, which the braced list needs to be deduced.
    for (FileSystem* each : {&engine->Files(), static_cast<FileSystem*>(&memory)}) {
        FileSystem& files = *each;
        const auto folder = setup.dataFolder / "a" / "b";
        EXPECT_TRUE(files.ListFiles(folder).empty());
        EXPECT_EQ(files.TryRead(folder / "file"), std::nullopt);

        const std::string large(100'000, '\0');
        files.WriteAtomically(folder / "file", large);
        EXPECT_EQ(files.TryRead(folder / "file"), large);
        // Five bytes over 100,000: any tail of the old contents left behind would show in the next
        // read.
        files.WriteAtomically(folder / "file", "short");
        EXPECT_EQ(files.TryRead(folder / "file"), "short");

        files.CreateFolders(folder / "subfolder");
        files.WriteAtomically(folder / "subfolder" / "deeper", "x");
        // Neither the subfolder nor the file inside it is listed.
        EXPECT_THAT(files.ListFiles(folder), ElementsAre(folder / "file"));
        EXPECT_THROW(files.WriteAtomically(folder / "file" / "below", "x"), std::system_error);
        EXPECT_THAT([&] { files.CreateFolders(folder / "file" / "below"); },
                    testing::Throws<std::system_error>(
                        testing::Property(&std::system_error::code, std::errc::not_a_directory)));
        EXPECT_THROW(files.Rename(folder / "missing", folder / "other"), std::system_error);

        files.Delete(folder / "file");
        EXPECT_FALSE(files.FileExists(folder / "file"));
        EXPECT_NO_THROW(files.Delete(folder / "file"));
    }
}

TEST_F(FileSystemTest, AFullDeviceIsReportedWithItsErrorCode) {
    // This device opens normally but refuses writes for want of space, so the error must come from
    // Write itself.
    const auto output = engine->Files().OpenForWriting("/dev/full");
    EXPECT_THAT([&] { output->Write("x"); }, testing::Throws<std::system_error>(testing::Property(
                                                 &std::system_error::code, std::errc::no_space_on_device)));
}

TEST_F(FileSystemTest, AnAtomicWriteSyncsBeforeAndAfterTheRename) {
    FaultyFileSystem files;
    files.WriteAtomically(setup.dataFolder / "saves" / "a", "x");
    // Syncing before the rename keeps the final name from pointing at unwritten bytes after a
    // crash; syncing the folder then makes the rename itself last.
    EXPECT_THAT(files.Operations, ElementsAre("CreateFolders saves", "OpenForWriting tmp_a", "Write tmp_a",
                                              "Sync tmp_a", "Close tmp_a", "Rename tmp_a", "SyncFolder saves"));
}

TEST_F(FileSystemTest, AWriteThatFailsLeavesTheOldFileAndNoTemporaryOne) {
    FaultyFileSystem files;
    const auto folder = setup.dataFolder / "saves";
    files.WriteAtomically(folder / "Data1", "old");
    for (const auto fail :
         {+[](FaultyFileSystem& disk) { disk.FillDisk(); }, +[](FaultyFileSystem& disk) { disk.FailAfter(4); }}) {
        fail(files);
        EXPECT_THROW(files.WriteAtomically(folder / "Data1", "new bytes"), std::system_error);
        files.Repair();
        EXPECT_THAT(files.ListFiles(folder), ElementsAre(folder / "Data1"));
        EXPECT_EQ(files.Read(folder / "Data1"), "old");
    }
}

TEST_F(FileSystemTest, AFolderIsHeldByOneLockAtATime) {
    const auto folder = setup.dataFolder / "new";
    {
        const FolderLock first(folder);
        EXPECT_FALSE(first.HeldByAnother());
        // The temporary is destroyed at the end of this statement, so the next line can tell
        // whether its destructor released the first lock.
        EXPECT_TRUE(FolderLock(folder).HeldByAnother());
        EXPECT_TRUE(FolderLock(folder).HeldByAnother()) << "A refused lock must not free the folder";
        EXPECT_FALSE(FolderLock(setup.dataFolder / "other").HeldByAnother());
    }
    EXPECT_FALSE(FolderLock(folder).HeldByAnother());
    // No folder can be made below a device, and that failure must not be reported as another
    // holder.
    EXPECT_FALSE(FolderLock("/dev/null/impossible").HeldByAnother());
}

} // namespace
} // namespace Mevo
