#include "session/support/small_town.h"
#include "tutorials/tutorial_director.h"
#include "tutorials/tutorial_factory.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using enum TutorialType;
using testing::Contains;
using testing::ElementsAre;

/// A new player's director, apart from the game's own, whose events are written down.
class TutorialDirectorTest : public SmallTownTest {
protected:
    TutorialDirectorTest() { Load({}); }

    void Load(StorageDictionary storage) {
        director = std::make_unique<TutorialDirector>(storage, Town());
        const auto note = [this](std::string what) {
            return [this, what](TutorialType type) { events.push_back(fmt::format("{} {}", what, int(type))); };
        };
        director->TutorialStartedEvent.Subscribe(
            this,
            [started = note("started")](const std::shared_ptr<Tutorial>& tutorial) { started(tutorial->Type()); });
        director->TutorialEndedEvent.Subscribe(this, note("ended"));
        director->TutorialFinishedEvent.Subscribe(this, note("finished"));
        director->TutorialResetEvent.Subscribe(this, note("reset"));
    }

    TutorialType Current() const { return director->CurrentTutorial() ? director->CurrentTutorial()->Type() : None; }

    std::vector<int> Queued() const {
        return director->Serialize().GetModels(
            "TutorialQueue", [](const StorageDictionary& request) { return request.Get<int>("TutorialType"); });
    }

    std::unique_ptr<TutorialDirector> director;
    std::vector<std::string> events;
};

TEST_F(TutorialDirectorTest, OnlyAFinishWithTheMarkLeadsOnToTheNext) {
    director->TryStartingATutorial();
    director->FinishCurrentTutorial(false);
    director->ResetCurrentTutorial();
    director->RestartCurrentTutorial();
    director->FinishCurrentTutorial(true);
    EXPECT_THAT(events, ElementsAre("started 1", "ended 1", "started 1", "reset 1", "started 1", "ended 1", "started 1",
                                    "finished 1", "started 2"));
}

TEST_F(TutorialDirectorTest, AFinishedTutorialComesBackOnlyByAReset) {
    director->TryStartingATutorial();
    const auto welcome = director->CurrentTutorial();
    director->FinishCurrentTutorial(true);
    events.clear();

    director->FinishTutorial(WelcomeTutorial, true);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("Tutorial 'WelcomeTutorial' is already finished."));
    director->ResetTutorial(*welcome);
    director->FinishCurrentTutorial(false);
    EXPECT_THAT(events, ElementsAre("reset 1", "ended 2", "started 1"));
}

TEST_F(TutorialDirectorTest, ARefusedHeadOfTheQueueHoldsUpEverythingEvenAfterALoad) {
    director->EnqueueTutorial(WrapUpTutorial);
    director->EnqueueTutorial(SpeedupTutorial);
    director->EnqueueTutorialWithoutDuplicates(WrapUpTutorial);
    Load(director->Serialize());
    EXPECT_THAT(Queued(), ElementsAre(3, 9));

    director->TryStartingATutorial();
    EXPECT_FALSE(director->TryStartingTutorial(WelcomeTutorial));
    EXPECT_EQ(Current(), None);

    director->EnqueueTutorial(WelcomeTutorial);
    director->RemoveQueuedTutorials(
        [](const TutorialRequest& queued) { return queued.TutorialType() == WrapUpTutorial; });
    director->TryStartingATutorial();
    EXPECT_EQ(Current(), WelcomeTutorial);
    EXPECT_THAT(Queued(), ElementsAre(3));
}

TEST_F(TutorialDirectorTest, AStoredTutorialOfAnUnknownTypeIsDropped) {
    director->TryStartingATutorial();
    StorageDictionary stored = director->Serialize();
    stored.Set("CurrentTutorialType", 12);
    Load(stored);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("Missing Tutorial creation for '12'"));
    EXPECT_EQ(Current(), None);
    EXPECT_FALSE(director->Serialize().Contains("CurrentTutorial"));
}

TEST_F(TutorialDirectorTest, TutorialsAndTriggersAreNamedByTheirType) {
    director->TryStartingATutorial();
    EXPECT_EQ(director->CurrentTutorial()->ToString(), "[WelcomeTutorial, Step:1]");
    EXPECT_EQ(CreateTutorialTrigger(RoadsTutorial, *director)->ToString(), "[RoadsTutorial]");
}

} // namespace
} // namespace Mevo
