#include "services/server/game_server.h"

#include "engine/routines/routine_runner.h"
#include "engine/support/faulty_file_system.h"
#include "platform/remote/event_sink.h"
#include "services/server/server_gifts.h"
#include "services/support/online_test.h"

#include <gmock/gmock.h>

#include <limits>

namespace Mevo {
namespace {

using namespace testing;

const std::string Identity = "userId=7\nuserKey=FRIEND\n";

class GameServerTest : public OnlineTest<> {
protected:
    GameServerTest() {
        server.Answer(server.RemoteConfigPath, "{}");
        Restart();
    }

    void Restart() {
        const StorageDictionary saved = game ? game->Serialize() : StorageDictionary();
        Connect();
        Run(RemoteConfigServer::InitApp());
        game.emplace(saved);
    }

    bool Sync(const std::string& reply, int status = 200) {
        server.Answer(server.SyncPath, reply, status);
        std::vector<bool> raised;
        game->ServerSyncEvent.Subscribe([&raised](bool success) { raised.push_back(success); });
        Run(game->SyncWithServer({{"level", "3 & more"}, {"userId", "forged"}}));
        game->ServerSyncEvent.Clear();
        EXPECT_THAT(raised, ElementsAre(game->LastSyncSuccess()));
        return game->LastSyncSuccess();
    }

    OskelServer& Oskel() { return game->OskelServer(); }

    std::optional<GameServer> game;
};

TEST_F(GameServerTest, RegistersAndThenSendsTheIdentityItWasGiven) {
    EXPECT_TRUE(Sync(" userId = 7\r\nno pair\r\nuserKey=OLD\r\nuserKey=A=B\r\n"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Result dictionary already contains key 'userKey'"));
    Restart();
    EXPECT_EQ(EventSink::Current().userProperties["friendcode"], "A=B");
    Sync(Identity);

    auto requests = server.Requests(server.SyncPath);
    EXPECT_THAT(requests.at(0).body,
                MatchesRegex("uid=[0-9a-f-]{36}&userId=&userKey=&game_version=1.5.1%20[^&]*82216%29&locale=[^&]+&"
                             "country=[^&]*&serial=[0-9a-f-]{36}&version_release=Linux[^&]+&referer=&brand=Mevo&"
                             "manufacturer=[^&]*&model=[^&]*&product=Desktop&level=3%20%26%20more"));
    EXPECT_THAT(requests.at(1).fields, IsSupersetOf({Pair("userId", "7"), Pair("userKey", "A=B")}));
    EXPECT_EQ(requests[1].fields["uid"], requests[0].fields["uid"]);
}

TEST_F(GameServerTest, AFailedOrUnusableReplyChangesNothing) {
    ASSERT_TRUE(Sync(Identity + "saletype=gold"));
    const TextMap accepted = game->Properties();

    EXPECT_FALSE(Sync("userId=8\nuserKey=OTHER", 500));
    EXPECT_FALSE(Sync("userId=8\nuserKey=OTHER\nx=" + std::string(OskelServer::MaxReplySize, 'x')));
    EXPECT_FALSE(Sync(std::string(17 << 20, '=')));
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("The answer is longer than 262144 bytes"));
    EXPECT_THAT(TakeProblems(), IsEmpty());
    EXPECT_FALSE(Sync("userId=8\n\xff<html>"));
    EXPECT_THAT(TakeProblems(), ElementsAre("Server Sync: Server response is missing key values userId or userKey"));
    server.Stop();
    EXPECT_FALSE(Sync(Identity));

    EXPECT_EQ(game->Properties(), accepted);
    EXPECT_EQ(Oskel().User().Key, "FRIEND");
}

TEST_F(GameServerTest, EachWaitEndsAfterFiveSecondsAndALateAnswerIsIgnored) {
    server.Hang(server.SyncPath);
    server.Hang(server.RemoteConfigPath);
    clock->Jump(-3600);
    EXPECT_NEAR(Run(game->RegisterWithServer()), 10, 0.1);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("Server Sync: Bad server response message: Timeout"));

    server.Answer(server.SyncPath, Identity);
    RunFor(1);
    EXPECT_FALSE(game->LastSyncSuccess());
    EXPECT_EQ(Oskel().User().Id, "");
}

// Nothing waits for an answer while the game is paused, so a pause must not use up a request's time.
TEST_F(GameServerTest, APauseDoesNotCountAgainstTheWaitForAnAnswer) {
    server.Hang(server.SyncPath);
    const Routine sync = game->SyncWithServer({});
    RoutineRunner::Instance().StartRoutine(sync);
    RunFor(4);
    engine->SetPaused(true);
    clock->Advance(600);
    engine->SetPaused(false);
    server.Answer(server.SyncPath, Identity);
    RunFor(0.5);
    EXPECT_TRUE(sync.HasReturned());
    EXPECT_TRUE(game->LastSyncSuccess());
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(GameServerTest, RedirectsAreFollowedOnlyOnTheSameHostAndScheme) {
    server.Redirect(server.SyncPath, "/moved", 307);
    server.Answer("/moved", Identity);
    Run(game->SyncWithServer({{"level", "3"}}));
    EXPECT_TRUE(game->LastSyncSuccess());
    EXPECT_EQ(server.Requests("/moved").at(0).fields["level"], "3");

    LoopbackServer elsewhere;
    elsewhere.Answer(server.SyncPath, Identity);
    for (const std::string& target : {elsewhere.Url() + server.SyncPath, "https" + server.Url().substr(4) + "/moved"}) {
        server.Redirect(server.SyncPath, target, 307);
        Run(game->SyncWithServer({}));
        EXPECT_FALSE(game->LastSyncSuccess());
        EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("Refused a redirect to another host"));
    }
    EXPECT_THAT(elsewhere.Requests(server.SyncPath), IsEmpty());
    EXPECT_THAT(server.Requests("/moved"), SizeIs(1));
}

TEST_F(GameServerTest, GiftAmountsBelowOneAreRefusedWithAWarning) {
    Sync(Identity);
    Sync(Identity + "gift.a=C-5000,D3-,C100,XP0,D-0");
    EXPECT_EQ(Oskel().Gifts().Undelivered(), Currencies(CurrencyType::Cash, 100));
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre("[ServerGifts] Refused the entry 'C-5000' of the gift 'gift.a': its amount is below 1",
                            EndsWith("'D3-' of the gift 'gift.a': its amount is below 1"), HasSubstr("'XP0'"),
                            HasSubstr("'D-0'")));
    EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(GameServerTest, AStoredInboxHoldsNoMoreThanAGiftMayGiveAndNothingBelowNothing) {
    StorageDictionary amounts;
    amounts.Set("cash", std::numeric_limits<std::int64_t>::max());
    amounts.Set("gold", std::int64_t{-5});
    amounts.Set("xp", std::int64_t{40});
    StorageDictionary inbox;
    inbox.Set("Currencies", amounts);
    StorageDictionary stored;
    stored.Set("undelivered", inbox);
    stored.Set("consumedGiftIds", std::vector<std::string>{"gift.a"});
    stored.Set("ownerId", std::string("7"));

    const ServerGifts gifts(stored);
    EXPECT_EQ(gifts.Undelivered(), Currencies::TryParse("cash,1000000000,gold,0,xp,40").value());
    EXPECT_THAT(
        TakeLog(LogLevel::Warning),
        UnorderedElementsAre(HasSubstr("gold of -5 cannot be used"),
                             "The stored cash of 9223372036854775807 cannot be used; it is read as 1000000000."));
}

TEST_F(GameServerTest, AnUnsetAddressIsSkippedWithoutAWordOrAWait) {
    settings.remoteConfigUrl.clear();
    Restart();
    EXPECT_TRUE(Sync(Identity));

    settings = {};
    Restart();
    EXPECT_EQ(Run(game->RegisterWithServer()), 0);
    EXPECT_FALSE(game->LastSyncSuccess());
    EXPECT_THAT(server.Requests(server.SyncPath), SizeIs(1));
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(GameServerTest, TheRemoteConfigurationWinsAndIsKeptOnDisk) {
    server.Answer(server.RemoteConfigPath, R"({"property_game_startCash": 900, "property_videoAds_max_per_day": "3",
                                               "property_nodot": "1", "saleseconds": "60", "nested": {}})");
    Sync(Identity + "property.game.startCash=500\nproperty.game.x = a b \nsaleseconds=5");
    const TextMap expected{{"game.startCash", "900"}, {"game.x", "a b"}, {"videoAds_max_per.day", "3"}};
    EXPECT_EQ(game->OverridenGameProperties(), expected);
    EXPECT_EQ(game->Properties().At("saleseconds"), "60");

    server.Answer(server.RemoteConfigPath, "<html>");
    EXPECT_FALSE(Sync(Identity + "property.game.startCash=500\nproperty.game.x=a b"));
    EXPECT_THAT(TakeProblems(), SizeIs(1));
    Restart();
    EXPECT_EQ(game->OverridenGameProperties(), expected);
}

TEST_F(GameServerTest, AFullDiskStopsTheRemoteServiceWithAWarningForThePlayer) {
    const auto files = std::make_shared<FaultyFileSystem>();
    setup.files = files;
    files->DenyWriting();
    Restart();
    EXPECT_THAT(TakeProblems(), SizeIs(1));
    EXPECT_NE(RemoteConfigServer::AppStorageWarning(), StorageWarning::None);
    EXPECT_FALSE(Sync(Identity));
    EXPECT_THAT(server.Requests(server.RemoteConfigPath), IsEmpty());
}

TEST_F(GameServerTest, GiftsAreTakenInOnceAndNeverFromAnIdentitysFirstReply) {
    Sync(Identity + "gift.a=C1");
    EXPECT_TRUE(Oskel().Gifts().Undelivered().IsEmpty());

    const std::string gifts = "gift.a=C1\ngift.b=C100,,X1,D5,XP20,Q1,Cx,C7";
    Sync(Identity + gifts);
    EXPECT_THAT(TakeProblems(), ElementsAre(EndsWith("in the 'gift.b' call parameter: Q1"),
                                            EndsWith("in the 'gift.b' server call parameter: Cx")));
    Restart();
    Sync(Identity + gifts);
    Sync("userId=8\nuserKey=OTHER\ngift.c=D1000");

    const Currencies taken = Oskel().Gifts().ConsumeCurrencies({{CurrencyType::Cash, 500}, {CurrencyType::Gold, 2}});
    EXPECT_EQ(taken, (Currencies{{CurrencyType::Cash, 107}, {CurrencyType::Gold, 2}}));
    EXPECT_EQ(Oskel().Gifts().Undelivered(),
              (Currencies{{CurrencyType::Cash, 0}, {CurrencyType::Gold, 3}, {CurrencyType::XP, 20}}));
    EXPECT_THAT(EventSink::Current().events, SizeIs(2));
}

TEST_F(GameServerTest, KeepsTheServersMarksAndQualifiesOnlyForNewTokens) {
    const std::pair<const char*, int> flags[] = {{"0", 0}, {"1", 1}, {"0", 1}, {"junk", 1}, {"2", 2}};
    for (const auto& [sent, kept] : flags) {
        Sync(Identity + "abgroup=b\nadjust_tokens=x,y\ncheater_value=" + sent);
        EXPECT_EQ(Oskel().CheaterFlag(), kept) << sent;
    }
    EXPECT_TRUE(Oskel().RatingManager().QualifiedForRating());
    Oskel().RatingManager().AskedUserForRating(true);

    Restart();
    Sync(Identity + "abgroup=\nadjust_tokens=y,x");
    EXPECT_EQ(Oskel().ABGroup(), "b");
    EXPECT_FALSE(Oskel().RatingManager().QualifiedForRating());
    Sync(Identity + "adjust_tokens=");
    EXPECT_TRUE(Oskel().RatingManager().QualifiedForRating());
}

} // namespace
} // namespace Mevo
