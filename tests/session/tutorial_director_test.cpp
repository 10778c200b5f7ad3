#include "engine/files/file_system.h"
#include "persistence/storage/storage.h"
#include "session/support/small_town.h"
#include "tutorials/tutorial_director.h"
#include "tutorials/tutorial_factory.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace Mevo {
namespace {

using enum TutorialType;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;

/// The game's own director, read from a save whose queue the test wrote.
class StoredTutorialQueueTest : public SmallTownTest {
protected:
    /// Each request a dictionary of its type and of a mark that no version of the game reads.
    using Requests = std::vector<std::pair<int, int>>;

    static StoredList QueueOf(const Requests& requests) {
        StoredList queue;
        for (const auto& [type, mark] : requests) {
            auto request = std::make_shared<StoredDictionary>();
            request->Set("TutorialType", std::int32_t(type));
            request->Set("Mark", std::int32_t(mark));
            queue.emplace_back(std::move(request));
        }
        return queue;
    }

    void StoreQueueAndRestart(StoredList queue) {
        dravona->SaveAll();
        dravona.reset();
        Storage::Get(StorageLifecycle::Game)
            ->GetDictionary("root2")
            .GetStorageDict("TutorialDirector")
            .InternalDictionary()
            ->Set("TutorialQueue", std::make_shared<StoredList>(std::move(queue)));
        Storage::SaveLifecycle(StorageLifecycle::Game);
        Start();
    }

    Requests Queued() const {
        return TheGame().TutorialDirector().Serialize().GetModels("TutorialQueue", [](const StorageDictionary& each) {
            return std::pair(each.Get<int>("TutorialType"), each.Get<int>("Mark"));
        });
    }
};

// The queue is ordered by type, and equal types by their coming, so a stored queue in any order comes back sorted,
// its equal types as they were stored, types that name no tutorial included. At its head, -2 starts nothing. Marked
// in the order of the file, the requests come back sorted by type and mark.
TEST_F(StoredTutorialQueueTest, AStoredQueueComesBackByTypeAndEqualTypesAsTheyWereStored) {
    StoreQueueAndRestart(QueueOf({{9, 1}, {3, 2}, {7, 3}, {3, 4}, {0, 5}, {12, 6}, {-2, 7}, {7, 8}, {3, 9}, {0, 10}}));
    const Requests sorted{{-2, 7}, {0, 5}, {0, 10}, {3, 2}, {3, 4}, {3, 9}, {7, 3}, {7, 8}, {9, 1}, {12, 6}};
    EXPECT_THAT(Queued(), ElementsAreArray(sorted));
    EXPECT_EQ(TheGame().TutorialDirector().CurrentTutorial(), nullptr);
    SaveAndRestart();
    EXPECT_THAT(Queued(), ElementsAreArray(sorted)) << "and is saved again as it came";

    // Enough of each type that a sort that is not stable would mix them.
    Requests many;
    for (int mark = 0; mark < 500; ++mark) many.emplace_back(mark * 7 % 11 - 1, mark);
    StoreQueueAndRestart(QueueOf(many));
    const Requests queued = Queued();
    EXPECT_EQ(queued.size(), many.size());
    EXPECT_TRUE(std::ranges::is_sorted(queued));
}

// Every save writes a request's type and the current tutorial's step, so a stored one that holds anything else but
// not these has had a key damaged: the town's only version is not loaded, rather than losing the request or starting
// the tutorial over.
TEST_F(StoredTutorialQueueTest, ARequestWithoutItsTypeIsNoTown) {
    StorageDictionary request;
    request.Set("Mark", 1);
    EXPECT_THROW(StoreQueueAndRestart({request.InternalDictionary()}), UnloadableSaveError);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(AllOf(HasSubstr("cannot be loaded"), HasSubstr("TutorialType"))));
}

TEST_F(StoredTutorialQueueTest, ATutorialWithoutItsStepIsNoTown) {
    dravona->SaveAll();
    dravona.reset();
    StorageDictionary director =
        Storage::Get(StorageLifecycle::Game)->GetDictionary("root2").GetStorageDict("TutorialDirector");
    StorageDictionary tutorial;
    tutorial.Set("Mark", 1);
    director.Set("CurrentTutorialType", RoadsTutorial);
    director.Set("CurrentTutorial", tutorial);
    Storage::SaveLifecycle(StorageLifecycle::Game);
    EXPECT_THROW(Start(), UnloadableSaveError);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(AllOf(HasSubstr("cannot be loaded"), HasSubstr("Step"))));
}

// A request to end the game while a long stored queue is read stops the load there. Nothing is written and nothing
// set aside, so the next start has the whole queue.
TEST_F(StoredTutorialQueueTest, AQuitRequestedWhileTheQueueIsReadStopsTheLoadAndWritesNothing) {
    constexpr int Long = 4000;
    int looks = 0;
    engine->SetQuitWatch([&looks] { return ++looks < 0; });
    SaveAndRestart();
    const int withoutQueue = looks;
    ASSERT_LT(withoutQueue, Long / 2) << "else the look below may fall outside the queue";

    Requests requests;
    for (int each = 0; each < Long; ++each) requests.emplace_back(each % 3 * 4, each);
    StoreQueueAndRestart(QueueOf(requests));
    TakeProblems();

    // The queue's looks are the Long after those that come before it, and these are fewer than withoutQueue.
    ExpectAQuitAtLookToStopTheStartAndWriteNothing(withoutQueue + Long / 2);
    EXPECT_EQ(Queued().size(), Long);
    EXPECT_FALSE(dravona->TakeRestoredSave());
}

} // namespace
} // namespace Mevo
