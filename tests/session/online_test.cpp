/*
 * Plays a small town against the loopback server and checks server syncs, gift codes, the
 * newsletter and the rating popups. The fixture drops the game it inherits, starts a new engine
 * with its own settings and then starts the game again. A test usually sets an answer, acts, lets
 * frames pass and then reads the recorded requests, the raised events or the popups. One step is
 * enough for a reply, since the transport holds the frame until it is in.
 */
#include "services/support/online_test.h"
#include "engine/scene/scene_object.h"
#include "game/social/social_manager.h"
#include "localization/localization.h"
#include "popups/generic_popup_request.h"
#include "services/server/game_server.h"
#include "session/online/auto_server_sync.h"
#include "session/online/rating_requester.h"
#include "session/support/small_town.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

class OnlineTownTest : public OnlineTest<SmallTownTest> {
protected:
    OnlineTownTest() {
        // The old game has to go before the engine beneath it is replaced. The settings are filled
        // in before connecting too, because the engine gets a copy of them.
        dravona.reset();
        settings.remoteConfigUrl.clear();
        settings.storeUrl = "https://store.test/app";
        settings.feedbackAddress = "hello@store.test";
        Connect();
        Run(RemoteConfigServer::InitApp());
        Start();
        frameSeconds = 0.25;
    }

    GameServer& Server() const { return dravona->Forever().GameServer(); }
    XPLevel& Level() const { return TheGame().Balance().XPLevel(); }
    SocialManager& Social() const { return TheGame().SocialManager(); }
    std::size_t Syncs() const { return server.Requests(server.SyncPath).size(); }
};

TEST_F(OnlineTownTest, SyncsEveryFiveMinutesSoonerAfterAFailureAndAtOnceOnALevelUp) {
    SceneObject::Create("Sync").Add<AutoServerSync>().Init(Server(), TheGame());
    RunFor(299);
    EXPECT_EQ(Syncs(), 0u);
    // 299 and 2 seconds step across the five-minute mark. The path has no answer yet, so this
    // first sync meets a 404 and counts as the failure.
    RunFor(2);
    EXPECT_EQ(Syncs(), 1u);

    server.Answer(server.SyncPath, "userId=1\nuserKey=K");
    // After the failure the next sync comes within 61 seconds. It succeeds, which brings back the
    // five-minute interval.
    RunFor(61);
    EXPECT_EQ(Syncs(), 2u);
    RunFor(200);
    Level().EarnXP(Level().NextLevelXP(), nullptr);
    // The level-up syncs at once and also restarts the interval. Had it not, the sync due 300
    // seconds after the second one would fall inside this run, 200 + 299 seconds long, and make a
    // fourth.
    RunFor(299);
    ASSERT_EQ(Syncs(), 3u);
    EXPECT_EQ(server.Requests(server.SyncPath)[2].fields["level"], "2");
}

TEST_F(OnlineTownTest, OnlyARecognisedGiftIsASuccessAndIsCredited) {
    struct Case {
        std::string reply;
        int status;
        RedeemGiftResult result;
        int cash = 0;
        std::size_t errors = 0;
    };
    using enum RedeemGiftResult;
    // Cash and problem counts default to 0. "C5,Z" is still a success: its known part is credited
    // and the unknown one costs a problem. "C500" with status 500 credits nothing.
    const Case cases[] = {{"C500,D10", 200, Success, 500},
                          {"C5,Z", 200, Success, 5, 1},
                          {"C500", 500, Error},
                          {"", 200, Error},
                          {"<html>", 200, Error, 0, 1},
                          {"X1", 200, Error},
                          {"UNKNOWN_CODE", 200, UnknownCode},
                          {"FRIENDCODE_LIMIT_REACHED", 200, FriendcodeLimit}};
    std::vector<RedeemGiftResult> results;
    Social().RedeemGiftResultEvent.Subscribe([&](auto&, RedeemGiftResult result, auto&) { results.push_back(result); });
    for (const Case& each : cases) {
        SCOPED_TRACE(each.reply);
        const std::int64_t before = Cash();
        server.Answer(server.ApiPath, each.reply, each.status);
        Social().RedeemGiftCode("CODE");
        Step();
        // Emptying the list here leaves each row with its own result only, and also shows that the
        // event was raised exactly once.
        EXPECT_THAT(std::exchange(results, {}), ElementsAre(each.result));
        EXPECT_EQ(Cash() - before, each.cash);
        EXPECT_THAT(TakeProblems(), SizeIs(each.errors));
    }
    EXPECT_THAT(server.Requests(server.ApiPath)[0].body, EndsWith("&action=redeemcode_extended&code=CODE"));
}

TEST_F(OnlineTownTest, AnAnswerForAGameThatIsGoneIsDropped) {
    server.Answer(server.ApiPath, "C500");
    Social().RedeemGiftCode("CODE");
    // No frame has run since the code was sent, so the answer can only come in after the game has
    // been replaced.
    dravona->NewGame();
    const std::int64_t before = Cash();
    Step(2);
    // Shows that the request did arrive, so the unchanged cash is not due to a call that was never
    // made.
    EXPECT_THAT(server.Requests(server.ApiPath), SizeIs(1));
    EXPECT_EQ(Cash(), before);
}

TEST_F(OnlineTownTest, TheNewsletterNeedsAnAddressAndTheExactWord) {
    std::vector<bool> results;
    Social().NewsletterRegistrationResultEvent.Subscribe([&](auto&, bool success) { results.push_back(success); });
    EXPECT_FALSE(Social().RegisterNewsletter("nobody"));
    for (const char* reply : {"SUCCESS", "success"}) {
        server.Answer(server.ApiPath, reply);
        // True even for the reply that fails, because the outcome only comes later, through the
        // event. The refused address above raises no event, hence two results and not three.
        EXPECT_TRUE(Social().RegisterNewsletter("a@b"));
        Step();
    }
    EXPECT_THAT(results, ElementsAre(true, false));
}

TEST_F(OnlineTownTest, ARatingIsAskedForOnlyOnceEveryGateIsOpen) {
    auto& links = RecordedLinks::Install();
    RatingManager& rating = Server().OskelServer().RatingManager();
    PopupManager popups;
    const auto pressGreen = [&] {
        const auto request = std::dynamic_pointer_cast<GenericPopupRequest>(popups.CurrentRequest());
        ASSERT_TRUE(request);
        // Closed before the action runs, because the green action of the first popup leads to
        // another popup, which the second press answers.
        popups.CloseCurrentPopup();
        request->GreenAction();
    };

    bool hasTutorials = true;
    Event<> tutorialsCompleted;
    StorageDictionary storedLevel = Level().Serialize();
    storedLevel.Set("Level", std::int64_t{7});
    // A separate level object, so the requester sees level 7 while the town's own level stays as
    // it was.
    XPLevel level(storedLevel);
    const auto startScene = [&] {
        SceneObject::Create("Rating")
            .Add<RatingRequester>(nullptr, nullptr)
            .Init({rating, [&] { return !hasTutorials; }, tutorialsCompleted, level, popups,
                   TheGame().SecondsPlayedCounter()});
    };

    startScene();
    rating.UpdateRatingQualification({{"adjust_tokens", "a"}});
    // Another popup is already showing when the tutorials complete, and the request has to wait
    // until it is closed.
    ShowMessage(popups, {});
    hasTutorials = false;
    tutorialsCompleted.Raise();
    popups.CloseCurrentPopup();
    RunFor(6);
    TheGame().SecondsPlayedCounter().AddSecondsPlayed(60);
    // 58 seconds after the play time was added nothing may show yet, and 2 seconds later the popup
    // must be there.
    RunFor(58);
    EXPECT_FALSE(popups.IsShowingPopup());
    RunFor(2);
    pressGreen();
    pressGreen();
    EXPECT_THAT(links.opened, ElementsAre(std::string("https://store.test/app?id=") + Constants::AppIdentifier));

    rating.UpdateRatingQualification({{"adjust_tokens", "b"}});
    // The jump stops 10 seconds short of ten days. 9 more seconds are still too few, and the 2
    // after them cross the mark.
    clock->Jump(10 * 24 * 3600 - 10);
    startScene();
    RunFor(9);
    EXPECT_FALSE(popups.IsShowingPopup());
    RunFor(2);
    EXPECT_TRUE(popups.IsShowingPopup());
}

TEST_F(OnlineTownTest, NoRatingIsAskedForWhenNeitherAnswerCouldLeadAnywhere) {
    settings.storeUrl.clear();
    settings.feedbackAddress.clear();
    // Provided again, because clearing the fixture's settings does not reach the copy the engine
    // already holds.
    Engine::Provide<ServiceSettings>(std::make_shared<ServiceSettings>(settings));
    RatingManager& rating = Server().OskelServer().RatingManager();
    rating.UpdateRatingQualification({{"adjust_tokens", "a"}});
    TheGame().SecondsPlayedCounter().AddSecondsPlayed(60);
    StorageDictionary storedLevel = Level().Serialize();
    storedLevel.Set("Level", std::int64_t{7});
    XPLevel level(storedLevel);
    PopupManager popups;
    Event<> tutorialsCompleted;
    SceneObject::Create("Rating")
        .Add<RatingRequester>(nullptr, nullptr)
        .Init({rating, [] { return true; }, tutorialsCompleted, level, popups, TheGame().SecondsPlayedCounter()});
    RunFor(10);
    EXPECT_FALSE(popups.IsShowingPopup());
    // The qualification is still there, so it was not what kept the popup away, and it has not
    // been used up.
    EXPECT_TRUE(rating.QualifiedForRating());
}

} // namespace
} // namespace Mevo
