/*
 * Drives a tutorial director by hand and checks which tutorial it starts, ends, finishes or
 * resets, and in what order. The fixture builds an island, puts a director on it and writes the
 * director's events down as text such as "started 1", where the number is the tutorial's type.
 * Saving and loading are played through by passing one director's Serialize to Load, which puts a
 * new director in its place. The last two tests also request and close popups, which move the
 * residential tutorial from step to step.
 */
#include "game/buildings/construction_site.h"
#include "game/buildings/shop_requests.h"
#include "game/clock/upspeedable_process.h"
#include "game/support/small_island.h"
#include "tutorials/building_tutorials.h"
#include "tutorials/tutorial_director.h"
#include "tutorials/tutorial_factory.h"

#include <gmock/gmock.h>

#include <functional>
#include <span>

namespace Mevo {
namespace {

using enum TutorialType;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;

/// A new player's director, apart from the game's own, whose events are written down.
class TutorialDirectorTest : public SmallIslandTest {
protected:
    // Build has to come first, since Load constructs the director on the island. Empty storage
    // stands for a new player.
    TutorialDirectorTest() {
        Build();
        Load({});
    }

    // The new director is complete before the old one is destroyed, so Load(director->Serialize())
    // is fine. Events sent during construction are not recorded, as the subscriptions follow it,
    // and the events list is not cleared by a load.
    void Load(StorageDictionary storage) {
        director = std::make_unique<TutorialDirector>(storage, *island);
        // Makes a handler that holds its own copy of the word, because it is called long after
        // note has returned.
        const auto note = [this](std::string what) {
            return [this, what](TutorialType type) { events.push_back(fmt::format("{} {}", what, int(type))); };
        };
        // This event passes the tutorial itself where the other three pass its type, hence the
        // wrapper.
        director->TutorialStartedEvent.Subscribe(
            this,
            [started = note("started")](const std::shared_ptr<Tutorial>& tutorial) { started(tutorial->Type()); });
        director->TutorialEndedEvent.Subscribe(this, note("ended"));
        director->TutorialFinishedEvent.Subscribe(this, note("finished"));
        director->TutorialResetEvent.Subscribe(this, note("reset"));
    }

    TutorialType Current() const { return director->CurrentTutorial() ? director->CurrentTutorial()->Type() : None; }

    // Reads the queue out of the serialized form, so the tests see the order in which it would be
    // saved.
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
    // Ending without the mark, resetting and restarting all bring tutorial 1 back. Only the last
    // call, with the mark, gives "finished 1", with no "ended 1" beside it, and goes on to 2.
    EXPECT_THAT(events, ElementsAre("started 1", "ended 1", "started 1", "reset 1", "started 1", "ended 1", "started 1",
                                    "finished 1", "started 2"));
}

TEST_F(TutorialDirectorTest, AFinishedTutorialComesBackOnlyByAReset) {
    director->TryStartingATutorial();
    // Kept because ResetTutorial takes the tutorial itself, and the director's current one is
    // about to become another.
    const auto welcome = director->CurrentTutorial();
    director->FinishCurrentTutorial(true);
    events.clear();

    director->FinishTutorial(WelcomeTutorial, true);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("Tutorial 'WelcomeTutorial' is already finished."));
    // The reset starts nothing yet, since tutorial 2 is still running. Once that ends unfinished,
    // tutorial 1 is open again and goes before it.
    director->ResetTutorial(*welcome);
    director->FinishCurrentTutorial(false);
    EXPECT_THAT(events, ElementsAre("reset 1", "ended 2", "started 1"));
}

TEST_F(TutorialDirectorTest, OnceAllAreCompleteOnlyAResetBringsOneBack) {
    director->TryStartingATutorial();
    const auto welcome = director->CurrentTutorial();
    director->FinishCurrentTutorial(true);
    // Finishing the wrap-up completes everything, although the residential tutorial is still
    // running and unfinished.
    director->FinishTutorial(WrapUpTutorial, true);
    events.clear();

    director->FinishCurrentTutorial(false);
    director->TryStartingATutorial();
    EXPECT_EQ(Current(), None) << "the house's trigger still agrees";
    // With no tutorial running, the reset starts this one at once, unlike a reset made while
    // another runs.
    director->ResetTutorial(*welcome);
    EXPECT_THAT(events, ElementsAre("ended 2", "reset 1", "started 1"));
    EXPECT_FALSE(director->CanQuitTutorial());
}

TEST_F(TutorialDirectorTest, ARefusedHeadOfTheQueueHoldsUpEverythingEvenAfterALoad) {
    director->EnqueueTutorial(WrapUpTutorial);
    director->EnqueueTutorial(SpeedupTutorial);
    // Adds nothing, as this type is already waiting. The other two come back as 3 and 9, in order
    // of type rather than of arrival.
    director->EnqueueTutorialWithoutDuplicates(WrapUpTutorial);
    Load(director->Serialize());
    EXPECT_THAT(Queued(), ElementsAre(3, 9));

    director->TryStartingATutorial();
    // Even a direct request for a tutorial that could otherwise start is refused while type 3
    // waits at the head.
    EXPECT_FALSE(director->TryStartingTutorial(WelcomeTutorial));
    EXPECT_EQ(Current(), None);

    // Type 1 sorts ahead of 3 and becomes the new head, so the queue moves again and 3 stays
    // behind it.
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
    // Only the type is changed; the stored tutorial's own data stays. The director must drop both,
    // or the next save would carry data that belongs to no tutorial.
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

// The residential tutorial, from the shop button to the house placed, with each way back that a player may take.
TEST_F(TutorialDirectorTest, TheResidentialTutorialFollowsThePlayerThroughTheShopAndBack) {
    Build("residentialTutorial.constructionSeconds = 7\n");
    // The fixture's director was made before this Build, so a new one is needed for the island
    // with the 7 seconds.
    Load({});
    director->TryStartingATutorial();
    director->FinishCurrentTutorial(true);
    ASSERT_EQ(Current(), ResidentialBuildingTutorial);
    const auto tutorial = std::dynamic_pointer_cast<BuildingTutorial>(director->CurrentTutorial());
    const BuildingProperties& house = Kind("house");
    // Both helpers only prepare a move. The popup is requested or closed when the case's act is
    // called, so the table can be written first and parts of it played again.
    const auto open = [this](PopupRequestPtr request) { return [this, request] { popups.RequestPopup(request); }; };
    const auto close = [this] { popups.CloseCurrentPopup(); };
    using enum BuildingTutorial::TutorialStep;
    // One move of the player: a label for failure messages, the action, and the step that the
    // tutorial must be at afterwards.
    struct Case {
        const char* what;
        std::function<void()> act;
        BuildingTutorial::TutorialStep then;
    };
    // The order matters, as each move starts from the popups that the earlier ones left open. A
    // build confirmation waits until the preview, the homes and the shop are closed, which is why
    // three closes in a row stay at WaitForBuildConfirmPopup or lead on from it.
    const Case walk[] = {
        {"the shop", open(std::make_shared<ShopPopupRequest>()), PointerShopCategoryButton},
        {"its homes", open(std::make_shared<BuildingsShopPopupRequest>(ShopCategory::Residential)),
         PointerFirstShopItem},
        {"back from the homes", close, PointerShopCategoryButton},
        {"the shops instead", open(std::make_shared<BuildingsShopPopupRequest>(ShopCategory::Commercial)),
         PointerShopMenu},
        {"back from the shops", close, PointerShopMenu},
        {"out of the shop", close, PointerShopMenu},
        {"the shop again", open(std::make_shared<ShopPopupRequest>()), PointerShopCategoryButton},
        {"a second shop waits behind it", open(std::make_shared<ShopPopupRequest>()), PointerShopCategoryButton},
        {"the first closes", close, PointerShopCategoryButton},
        {"the homes", open(std::make_shared<BuildingsShopPopupRequest>(ShopCategory::Residential)),
         PointerFirstShopItem},
        {"a house's preview", open(std::make_shared<PreviewBuildingInfoPopupRequest>(house, false)), PreviewBuilding},
        {"back from the preview", close, PointerFirstShopItem},
        {"the preview again", open(std::make_shared<PreviewBuildingInfoPopupRequest>(house, false)), PreviewBuilding},
        {"build", open(std::make_shared<BuildConfirmPopupRequest>(house)), WaitForBuildConfirmPopup},
        {"the preview closes", close, WaitForBuildConfirmPopup},
        {"the homes close", close, WaitForBuildConfirmPopup},
        {"the shop closes and the bar opens", close, PointerConfirmPlace},
        {"the bar is cancelled", close, PointerShopMenu},
    };
    // No step on the way, as where one close would lead back only for the next popup to lead on again.
    std::vector<int> steps;
    tutorial->StepChangedEvent.Subscribe(this, [&] { steps.push_back(tutorial->StepAsInteger()); });
    for (const Case& each : walk) {
        steps.clear();
        each.act();
        EXPECT_EQ(tutorial->Step(), each.then) << each.what;
        // Every step reported during the move must already be the final one. A move that changes
        // no step leaves the list empty, which passes too.
        EXPECT_THAT(steps, Each(tutorial->StepAsInteger())) << each.what;
    }

    popups.RequestPopup(std::make_shared<BuildConfirmPopupRequest>(house));
    tutorial->BuildConfirmed();
    EXPECT_EQ(tutorial->Step(), PointerShopMenu) << "confirmed only from its own step";
    popups.CloseAllOpenPopups();
    // Plays entries 6 to 13 again, from "the shop again" to "build". Closing everything then lets
    // the waiting bar open, which leads to PointerConfirmPlace.
    for (const Case& each : std::span(walk).subspan(6, 8)) each.act();
    popups.CloseAllOpenPopups();
    ASSERT_EQ(tutorial->Step(), PointerConfirmPlace);
    // The same call that did nothing at PointerShopMenu now moves the tutorial on, but it is
    // finished only when the house is placed.
    tutorial->BuildConfirmed();
    EXPECT_EQ(tutorial->Step(), BuildingPlaced);
    balance->EarnCurrencies(Currency(CurrencyType::Cash, 1000), nullptr);
    island->BuyAndPlaceBuilding(house, {5, 0}, false);
    EXPECT_TRUE(director->IsFinished(ResidentialBuildingTutorial));
    EXPECT_EQ(
        island->GetFirstBuilding(&Building::Residential)->Construction().ConstructionProcess()->TotalTimeSeconds(), 7)
        << "the tutorial's own construction time";
}

TEST_F(TutorialDirectorTest, AResidentialTutorialSavedAnywhereStartsOverAtTheShopButton) {
    director->TryStartingATutorial();
    director->FinishCurrentTutorial(true);
    const auto open = [this](PopupRequestPtr request) { popups.RequestPopup(std::move(request)); };
    open(std::make_shared<ShopPopupRequest>());
    open(std::make_shared<BuildingsShopPopupRequest>(ShopCategory::Residential));
    open(std::make_shared<PreviewBuildingInfoPopupRequest>(Kind("house"), false));
    // Shop, homes and preview have led from step 2 to step 5. The test closes none of these popups
    // before loading, yet the loaded tutorial is back at 2.
    ASSERT_EQ(director->CurrentTutorial()->StepAsInteger(), 5);
    Load(director->Serialize());
    ASSERT_EQ(Current(), ResidentialBuildingTutorial);
    EXPECT_EQ(director->CurrentTutorial()->StepAsInteger(), 2);
}

} // namespace
} // namespace Mevo
