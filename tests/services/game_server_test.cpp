/*
 * Checks the sync between the game and its server: the identity, changes to the balance, gifts,
 * and what is refused. A sync takes in both the server's reply and the remote configuration, and
 * must succeed or leave everything as it was. Most tests script a reply, call Sync and compare the
 * state and the log. Restart carries the serialized state over to a new engine, as closing and
 * opening the game would. The first reply to a new identity gives no gifts, so tests of gifts sync
 * once before they send any.
 */
#include "services/server/game_server.h"

#include "engine/routines/routine_runner.h"
#include "engine/support/faulty_file_system.h"
#include "platform/remote/event_sink.h"
#include "services/crash/exception_reporter.h"
#include "services/server/server_gifts.h"
#include "services/support/online_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>

namespace Mevo {
namespace {

using namespace testing;

// The smallest reply that is accepted: both the id and the key have to be there.
const std::string Identity = "userId=7\nuserKey=FRIEND\n";

class GameServerTest : public OnlineTest<> {
protected:
    GameServerTest() {
        // An empty object changes nothing, so the remote configuration matters only in tests that
        // replace this answer.
        server.Answer(server.RemoteConfigPath, "{}");
        Restart();
    }

    // The state is serialized before Connect starts over, and the remote service is set up before
    // the new GameServer is made from that state. The first call has no game yet and begins with
    // an empty one.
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
        // The level needs escaping in the request. The "userId" passed here must not take the
        // place of the real one.
        Run(game->SyncWithServer({{"level", "3 & more"}, {"userId", "forged"}}));
        // The subscriber refers to a local variable, so it has to go before this function returns.
        // The check after it demands exactly one event per sync, with the same result as
        // LastSyncSuccess.
        game->ServerSyncEvent.Clear();
        EXPECT_THAT(raised, ElementsAre(game->LastSyncSuccess()));
        return game->LastSyncSuccess();
    }

    OskelServer& Oskel() { return game->OskelServer(); }

    std::optional<GameServer> game;
};

TEST_F(GameServerTest, RegistersAndThenSendsTheIdentityItWasGiven) {
    // Spaces and carriage returns are trimmed, a line without an equals sign is skipped, and of
    // two equal keys the last wins with a warning. A line is split at its first equals sign, so
    // the key becomes "A=B".
    EXPECT_TRUE(Sync(" userId = 7\r\nno pair\r\nuserKey=OLD\r\nuserKey=A=B\r\n"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Result dictionary already contains key 'userKey'"));
    Restart();
    EXPECT_EQ(EventSink::Current().userProperties["friendcode"], "A=B");
    Sync(Identity);

    auto requests = server.Requests(server.SyncPath);
    // The first request has no identity to send yet, so "userId" and "userKey" are empty, and the
    // forged id appears nowhere.
    EXPECT_THAT(requests.at(0).body,
                MatchesRegex("uid=[0-9a-f-]{36}&userId=&userKey=&game_version=1.5.1%20[^&]*82216%29&locale=[^&]+&"
                             "country=[^&]*&serial=[0-9a-f-]{36}&version_release=Linux[^&]+&referer=&brand=Mevo&"
                             "manufacturer=[^&]*&model=[^&]*&product=Desktop&level=3%20%26%20more"));
    EXPECT_THAT(requests.at(1).fields, IsSupersetOf({Pair("userId", "7"), Pair("userKey", "A=B")}));
    // The uid is made once and stays the same over a restart.
    EXPECT_EQ(requests[1].fields["uid"], requests[0].fields["uid"]);
}

TEST_F(GameServerTest, AFailedOrUnusableReplyChangesNothing) {
    // The sale type marks the accepted state, so a refused reply that cleared or replaced the
    // properties would show.
    ASSERT_TRUE(Sync(Identity + "saletype=gold"));
    const TextMap accepted = game->Properties();

    EXPECT_FALSE(Sync("userId=8\nuserKey=OTHER", 500));
    EXPECT_FALSE(Sync("userId=8\nuserKey=OTHER\nx=" + std::string(OskelServer::MaxReplySize, 'x')));
    // A reply of 17 MiB is given up while it is being received, with a warning and not an error.
    EXPECT_FALSE(Sync(std::string(17 << 20, '=')));
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("The answer is longer than 262144 bytes"));
    EXPECT_THAT(TakeProblems(), IsEmpty());
    // This reply arrives whole but lacks the user key. Its id of 8 must not be taken alone.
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
    // Sets the clock back by an hour. The waits must not grow by it: five seconds for each of the
    // two hung requests make ten.
    clock->Jump(-3600);
    EXPECT_NEAR(Run(game->RegisterWithServer()), 10, 0.1);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("Server Sync: Bad server response message: Timeout"));

    // Lets the hung request finish after its wait is over. The answer is a good one, but must not
    // be taken in any more.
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
    // Four seconds before the pause and half a second after it stay below the limit of five, while
    // the 600 seconds between them would go far past it.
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
    // Status 307 asks for the same method and body at the new address, so the level must arrive
    // there too.
    server.Redirect(server.SyncPath, "/moved", 307);
    server.Answer("/moved", Identity);
    Run(game->SyncWithServer({{"level", "3"}}));
    EXPECT_TRUE(game->LastSyncSuccess());
    EXPECT_EQ(server.Requests("/moved").at(0).fields["level"], "3");

    LoopbackServer elsewhere;
    elsewhere.Answer(server.SyncPath, Identity);
    // The first target is another server on the same machine, the second the same host with https
    // in place of http. Both have to be refused before anything is sent to them.
    for (const std::string& target : {elsewhere.Url() + server.SyncPath, "https" + server.Url().substr(4) + "/moved"}) {
        server.Redirect(server.SyncPath, target, 307);
        Run(game->SyncWithServer({}));
        EXPECT_FALSE(game->LastSyncSuccess());
        EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("Refused a redirect to another host"));
    }
    EXPECT_THAT(elsewhere.Requests(server.SyncPath), IsEmpty());
    // Still the one request from the allowed redirect.
    EXPECT_THAT(server.Requests("/moved"), SizeIs(1));
}

TEST_F(GameServerTest, GiftAmountsBelowOneAreRefusedWithAWarning) {
    // Makes the identity known, so that the gift in the next reply counts.
    Sync(Identity);
    Sync(Identity + "gift.a=C-5000,D3-,C100,XP0,D-0");
    // Only "C100" is taken. A refused entry does not spoil the others of its gift.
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
    // Cash is cut to the most an inbox may hold, gold below zero is read as 0 without a minus, and
    // the 40 XP, being in range, stay as they were.
    EXPECT_EQ(gifts.Undelivered(), Currencies::TryParse("cash,1000000000,gold,0,xp,40").value());
    EXPECT_THAT(
        TakeLog(LogLevel::Warning),
        UnorderedElementsAre(HasSubstr("gold of -5 cannot be used"),
                             "The stored cash of 9223372036854775807 cannot be used; it is read as 1000000000."));
}

TEST_F(GameServerTest, AnUnsetAddressIsSkippedWithoutAWordOrAWait) {
    // Without its address the remote configuration is left out, and the sync with the game server
    // still succeeds.
    settings.remoteConfigUrl.clear();
    Restart();
    EXPECT_TRUE(Sync(Identity));

    settings = {};
    Restart();
    // Run returns the simulated time it took: without addresses the routine ends at once. The
    // single request counted below is the one from the first half.
    EXPECT_EQ(Run(game->RegisterWithServer()), 0);
    EXPECT_FALSE(game->LastSyncSuccess());
    EXPECT_THAT(server.Requests(server.SyncPath), SizeIs(1));
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(GameServerTest, TheRemoteConfigurationWinsAndIsKeptOnDisk) {
    // The prefix "property_" is dropped and the last underscore becomes the dot:
    // "property_videoAds_max_per_day" gives "videoAds_max_per.day". "property_nodot" has no
    // underscore left to split at and is ignored.
    server.Answer(server.RemoteConfigPath, R"({"property_game_startCash": 900, "property_videoAds_max_per_day": "3",
                                               "property_nodot": "1", "saleseconds": "60", "nested": {}})");
    Sync(Identity + "property.game.startCash=500\nproperty.game.x = a b \nsaleseconds=5");
    // Both sources set "game.startCash", and the remote 900 wins over the 500 of the reply;
    // "game.x" comes from the reply alone, trimmed.
    const TextMap expected{{"game.startCash", "900"}, {"game.x", "a b"}, {"videoAds_max_per.day", "3"}};
    EXPECT_EQ(game->OverridenGameProperties(), expected);
    EXPECT_EQ(game->Properties().At("saleseconds"), "60");

    server.Answer(server.RemoteConfigPath, "<html>");
    // The page is no JSON, so the whole sync fails. The values accepted before stay, also after
    // the restart.
    EXPECT_FALSE(Sync(Identity + "property.game.startCash=500\nproperty.game.x=a b"));
    EXPECT_THAT(TakeProblems(), SizeIs(1));
    Restart();
    EXPECT_EQ(game->OverridenGameProperties(), expected);
}

TEST_F(GameServerTest, AFullDiskStopsTheRemoteServiceWithAWarningForThePlayer) {
    const auto files = std::make_shared<FaultyFileSystem>();
    // The file system has to be in place before Restart, which builds the engine that uses it.
    setup.files = files;
    files->DenyWriting();
    Restart();
    EXPECT_THAT(TakeProblems(), SizeIs(1));
    EXPECT_NE(RemoteConfigServer::AppStorageWarning(), StorageWarning::None);
    EXPECT_FALSE(Sync(Identity));
    // Without storage the service stays off and does not even ask for the configuration.
    EXPECT_THAT(server.Requests(server.RemoteConfigPath), IsEmpty());
}

TEST_F(GameServerTest, GiftsAreTakenInOnceAndNeverFromAnIdentitysFirstReply) {
    // A new identity's first reply gives nothing, but its gifts count as taken. "gift.a" is
    // therefore not paid out by the later replies either.
    Sync(Identity + "gift.a=C1");
    EXPECT_TRUE(Oskel().Gifts().Undelivered().IsEmpty());

    // Of this gift, cash of 100 and 7, gold of 5 and XP of 20 are taken. The empty entry and "X1"
    // pass without a word, while "Q1" and "Cx" are logged as errors.
    const std::string gifts = "gift.a=C1\ngift.b=C100,,X1,D5,XP20,Q1,Cx,C7";
    Sync(Identity + gifts);
    EXPECT_THAT(TakeProblems(), ElementsAre(EndsWith("in the 'gift.b' call parameter: Q1"),
                                            EndsWith("in the 'gift.b' server call parameter: Cx")));
    Restart();
    // After a restart the same list must not pay out again.
    Sync(Identity + gifts);
    // Another identity starts over with its own first reply, so "gift.c" is not paid out.
    Sync("userId=8\nuserKey=OTHER\ngift.c=D1000");

    // Takes no more than is there: of the 500 cash asked for, the 107 in the inbox, and 2 of the 5
    // gold, which leaves 3.
    const Currencies taken = Oskel().Gifts().ConsumeCurrencies({{CurrencyType::Cash, 500}, {CurrencyType::Gold, 2}});
    EXPECT_EQ(taken, (Currencies{{CurrencyType::Cash, 107}, {CurrencyType::Gold, 2}}));
    EXPECT_EQ(Oskel().Gifts().Undelivered(),
              (Currencies{{CurrencyType::Cash, 0}, {CurrencyType::Gold, 3}, {CurrencyType::XP, 20}}));
    EXPECT_THAT(EventSink::Current().events, SizeIs(2));
}

/// `count` lines made from `line` with a growing number.
std::string Lines(std::string_view line, int count) {
    std::string lines;
    // The line is put together at run time, so the check of the format at compile time has to be
    // passed by. A line without braces is simply repeated.
    for (int number = 0; number < count; ++number) lines += fmt::format(fmt::runtime(line), number);
    return lines;
}

// Each entry was bounded before, and their sum was not: 6,000 gifts of a billion each, or 48,000 unreadable entries.
TEST_F(GameServerTest, AReplyPastABoundOfTheWholeIsRefusedWithOneWarningAndChangesNothing) {
    Sync(Identity);
    Sync(Identity + "gift.kept=C5\nproperty.game.startCash=500");
    const TextMap accepted = game->Properties();
    const Currencies inbox = Oskel().Gifts().Undelivered();
    // Each reply breaks one bound, several by just one: 600000000 and 400000001 add up to
    // 1000000001. Unreadable entries are counted over all gifts: three gifts with three each make
    // 9, and 90 gifts with eight each make 720.
    const std::pair<std::string, std::string> replies[] = {
        {Lines("gift.{}=C1000000000,D1000000000\n", 6000), "it lists 6000 gifts, more than 1000"},
        {Lines("gift.{}=C1000000000,D1000000000\n", 60), "its gifts give 60000000000 cash, more than 1000000000"},
        {"gift.a=C600000000\ngift.b=C400000001", "its gifts give 1000000001 cash, more than 1000000000"},
        {Lines("gift.{}=C1\n", 1001), "it lists 1001 gifts, more than 1000"},
        {Lines("gift.{}=Q1,Cx,C-1\n", 3), "9 of its entries cannot be taken"},
        {Lines("gift.{}=" + Lines("Q{},", 8) + "\n", 90), "720 of its entries cannot be taken"},
        {"userId=7\nuserKey=" + std::string(200'000, 'K'), "its userKey is 200000 characters long, more than 40"},
        {"userId=" + std::string(41, '7') + "\nuserKey=K", "its userId is 41 characters long, more than 40"},
        {"userId=7\nuserKey=" + std::string(41, 'K'), "its userKey is 41 characters long, more than 40"},
        {"abgroup=" + std::string(1000, 'b'), "its abgroup is 1000 characters long, more than 40"},
        {Lines("property.level{}.xpNeeded=1\n", 4097), "it changes 4097 values of the balance, more than 4096"},
    };
    for (const auto& [reply, why] : replies) {
        // Replies that bring their own identity go as they are. Putting the usual one before them
        // would add a warning about the repeated key.
        EXPECT_FALSE(Sync(reply.starts_with("userId") ? reply : Identity + reply)) << why;
        EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Server Sync: Refused the reply, since " + why + "."));
        EXPECT_THAT(TakeProblems(), IsEmpty()) << why;
        EXPECT_EQ(game->Properties(), accepted) << why;
        EXPECT_EQ(Oskel().Gifts().Undelivered(), inbox) << why;
        EXPECT_EQ(Oskel().User().Key, "FRIEND") << why;
    }

    // A server may change every value of the balance, but no more than there can be.
    EXPECT_TRUE(Sync(Identity + "gift.kept=C5\n" + Lines("property.level{}.xpNeeded=1\n", 3500)));
    EXPECT_THAT(game->OverridenGameProperties(), SizeIs(3500));
    // Each reply replaces the changes of the one before, so the 3,500 values are gone again and a
    // single one is left.
    EXPECT_TRUE(Sync(Identity + "gift.kept=C5\nproperty.game.startCash=500"));
    std::string values = "{";
    // Makes 4,097 changes, one more than is allowed. Each ends with a comma, so the entry "a"
    // added below closes the object properly.
    for (int key = 0; key < 4097; ++key) values += fmt::format(R"("property_level{}_xpNeeded": "1",)", key);
    server.Answer(server.RemoteConfigPath, values + R"("a": "1"})");
    EXPECT_FALSE(Sync(Identity + "gift.kept=C5\nproperty.game.startCash=500"));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("The answer is no JSON object of a usable size.")));
    EXPECT_EQ(game->OverridenGameProperties(), (TextMap{{"game.startCash", "500"}}));
    server.Answer(server.RemoteConfigPath, "{}");

    // What is taken adds up to no more than the inbox holds; an amount is read as every number of the game is.
    Sync(Identity + "gift.a=C600000000,D1");
    // The first gift was already taken and does not count towards the bound of this reply. The
    // second gives 600000000 + 7 + 7 + 3 + 12 = 600000029, as "C1e9" is not read as a number. The
    // inbox held 5 from "gift.kept" and 600000000, so the sum of 1200000034 is 200000034 too much.
    Sync(Identity + "gift.a=C600000000,D1\ngift.b=C600000000,C7,C 7,C+3,C1e9,C12.00");
    EXPECT_EQ(Oskel().Gifts().Undelivered(),
              (Currencies{{CurrencyType::Cash, 1'000'000'000}, {CurrencyType::Gold, 1}}));
    EXPECT_THAT(
        TakeLog(LogLevel::Warning),
        ElementsAre("[ServerGifts] The inbox holds at most 1000000000 cash; 200000034 more were not taken in."));
    EXPECT_THAT(TakeProblems(), ElementsAre(EndsWith("server call parameter: C1e9")));

    // The longest key that the game shows is taken, and kept at the next start.
    const std::string longest(OskelServer::MaxFriendCodeLength, 'K');
    EXPECT_TRUE(Sync("userId=7\nuserKey=" + longest));
    EXPECT_EQ(Oskel().User().Key, longest);
    // Reads the key back from serialized data, which has to allow the same length as a reply does.
    EXPECT_EQ(OskelServer(Oskel().Serialize()).User().Key, longest);

    // A list that a server has kept for years is taken whole.
    EXPECT_TRUE(Sync("userId=7\nuserKey=" + longest + "\n" + Lines("gift.day{}=D1\n", 1000)));
    EXPECT_EQ(Oskel().Gifts().Undelivered(),
              (Currencies{{CurrencyType::Cash, 1'000'000'000}, {CurrencyType::Gold, 1001}}));
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(GameServerTest, AStoredIdentityTooLongToShowIsAskedForAgainAndTheRestKept) {
    Sync(Identity + "property.game.startCash=500");
    StorageDictionary stored = Oskel().Serialize();
    // Refers to the same dictionary that "stored" holds, so what is set through it reaches the
    // servers built from "stored" below.
    StorageDictionary data = stored.GetStorageDict("data");
    data.Set("userKey", std::string(200'000, 'K'));

    const OskelServer oskel(stored);
    EXPECT_EQ(oskel.User().Key, "");
    // An unusable key drops the identity only; the change to the balance is kept.
    EXPECT_EQ(oskel.OverridenGameProperties(), (TextMap{{"game.startCash", "500"}}));
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                ElementsAre("Server Sync: The stored identity cannot be used, since its userKey is 200000 characters "
                            "long, more than 40; a new one is asked for."));

    // Thousands of refused overrides were read again, and told of line by line, at every start.
    for (int level = 0; level < 4096; ++level)
        data.Set(fmt::format("property.level{}.xpNeeded", level), std::string("-1"));
    const OskelServer overridden(stored);
    EXPECT_TRUE(overridden.OverridenGameProperties().empty());
    EXPECT_EQ(overridden.User().Key, "");
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                Contains("Server Sync: The stored changes to the balance cannot be used, since it changes 4097 values "
                         "of the balance, more than 4096."));
}

// A server's text never starts a line of the log or of a report, nor cuts one; and a frame writes a few of a kind.
TEST_F(GameServerTest, WhatTheServerSaysIsEscapedInTheLogAndInReportsAndToldOnceWithACount) {
    using namespace std::string_literals;
    ExceptionReporter::Init();
    server.Answer(server.CrashPath, "");
    Sync(Identity);
    // The suffix on the literal keeps the text after the zero byte, where a plain C string would
    // end. The bytes e2 80 a8 are the line separator U+2028. The 3,000 equal lines repeat a key
    // 2,999 times.
    Sync(Identity + "gift.a=Q\x1b[2J\0error: FORGED\xe2\x80\xa8x\r,C1\n"s + Lines("dup=1\n", 3000));
    const std::string escaped = "Q\\x1b[2J\\x00error: FORGED\\u2028x\\r";
    EXPECT_THAT(TakeProblems(), ElementsAre(EndsWith("in the 'gift.a' call parameter: " + escaped)));
    RunFor(1);
    const auto reports = server.Requests(server.CrashPath);
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_THAT(reports[0].fields.at("stacktrace"), StartsWith("[ServerGifts] Encountered an unrecognized value in the "
                                                               "'gift.a' call parameter: " +
                                                               escaped + "\n"));

    std::vector<std::string> expected(Log::Repeats::WrittenOfAFormat, "Result dictionary already contains key 'dup'");
    // The last line stands for the repeats that were not written one by one.
    expected.push_back("Result dictionary already contains key 'dup'. So are 2990 more like it.");
    EXPECT_EQ(TakeLog(LogLevel::Warning), expected);
    for (const LogEntry& entry : log) EXPECT_THAT(entry.text, Not(AnyOf(HasSubstr("\n"), HasSubstr("\r"))));
}

TEST_F(GameServerTest, KeepsTheServersMarksAndQualifiesOnlyForNewTokens) {
    // The mark can rise but not fall: a 0 after a 1 leaves it at 1, as does a text that is no
    // number, and a 2 raises it.
    const std::pair<const char*, int> flags[] = {{"0", 0}, {"1", 1}, {"0", 1}, {"junk", 1}, {"2", 2}};
    for (const auto& [sent, kept] : flags) {
        Sync(Identity + "abgroup=b\nadjust_tokens=x,y\ncheater_value=" + sent);
        EXPECT_EQ(Oskel().CheaterFlag(), kept) << sent;
    }
    EXPECT_TRUE(Oskel().RatingManager().QualifiedForRating());
    Oskel().RatingManager().AskedUserForRating(true);

    Restart();
    // An empty group leaves "b" in place. The tokens are the same two in another order, so they
    // are not new and the player is not asked again.
    Sync(Identity + "abgroup=\nadjust_tokens=y,x");
    EXPECT_EQ(Oskel().ABGroup(), "b");
    EXPECT_FALSE(Oskel().RatingManager().QualifiedForRating());
    // Without tokens the list differs from the one the player was asked about, and the player
    // qualifies again.
    Sync(Identity + "adjust_tokens=");
    EXPECT_TRUE(Oskel().RatingManager().QualifiedForRating());
}

} // namespace
} // namespace Mevo
