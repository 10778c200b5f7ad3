/*
 * Drives the analytics back ends through a simulated run against a loopback server, and checks
 * what is posted, when, and what stays in the queue file. A test launches, logs events, moves time
 * on with RunFor and then reads the posted bodies, which the protoc command turns into text, so
 * that command has to be installed. Posts are counted across all launches of a test. State from an
 * earlier run comes either from quitting and launching again over the same data folder, or from a
 * queue file written before the launch.
 */
#include "services/analytics/analytics.h"

#include "core/text/strings.h"
#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "persistence/format/save_format.h"
#include "persistence/save_game/save_file.h"
#include "platform/remote/event_sink.h"
#include "services/analytics/murex/event_queue.h"
#include "services/analytics/murex/murex_analytics.h"
#include "services/attribution/attribution_controller.h"
#include "services/packages_bootstrapper.h"
#include "services/server/remote_config_server.h"
#include "services/support/online_test.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace Mevo {
namespace {

using namespace testing;

class AnalyticsTest : public OnlineTest<> {
protected:
    // An empty answer is enough for a post to count as delivered. Tests that need a failure
    // replace it with status 503 or a hang.
    AnalyticsTest() { server.Answer(server.EventsPath, ""); }

    // Leaves the consent as it is. In a fresh data folder it is unanswered and nothing is posted;
    // after a quit, an answer given earlier in the test still holds, so a plain Launch can post.
    void Launch() {
        Connect();
        PackagesBootstrapper::Initialize();
        Run(RemoteConfigServer::InitApp());
    }

    void LaunchWithConsent() {
        Launch();
        AnswerConsent(true);
    }

    std::size_t Posts() const { return server.Requests(server.EventsPath).size(); }

    /// A posted batch as the Protocol Buffers compiler reads it without a schema, on one line. It takes some texts for
    /// messages, but none that starts with a tilde.
    std::string Decoded(std::size_t index) {
        // A pipe opened by popen with "r" carries only the output, so protoc gets the body by
        // redirection from a file.
        const auto file = setup.dataFolder / "batch";
        engine->Files().WriteAtomically(file, server.Requests(server.EventsPath).at(index).body);
        FILE* output = popen(fmt::format("protoc --decode_raw < '{}'", file.string()).c_str(), "r");
        std::string text;
        // Each line loses its indentation and gets one space after it, so that nested messages can
        // be matched as a single text such as `16 { 6: 5 10: "~a" `.
        for (char line[4096]; std::fgets(line, sizeof line, output);) text += std::string(Strings::Trim(line)) + ' ';
        // The exit status is not 0 when protoc cannot read the body as a message, and also when
        // the shell does not find protoc.
        EXPECT_EQ(pclose(output), 0);
        return text;
    }

    std::filesystem::path QueueFile() const { return setup.dataFolder / "MurexAnalytics" / "MurexAnalytics.dat"; }

    /// A queue file of `count` events, the first stamped 0 and so on, that all name one text of `nameBytes` bytes.
    /// The file takes a few bytes for each.
    void StoreEvents(int count, std::size_t nameBytes, bool endsWithNull = false) {
        // All events share this one string object, and the file holds its bytes once. That is how
        // 330,000 events with names of 1,000 bytes fit in about 2 MB instead of 330 MB.
        const auto name = std::make_shared<const std::string>(nameBytes, 'e');
        auto events = std::make_shared<StoredList>();
        for (std::int64_t stamp = 0; stamp < count; ++stamp) {
            auto event = std::make_shared<StoredDictionary>();
            event->Set("EventName", StoredValue(name));
            event->Set("EventTimestamp", stamp);
            events->emplace_back(std::move(event));
        }
        // The null comes last, where a reader that keeps the newest events is sure to meet it.
        if (endsWithNull) events->emplace_back(nullptr);
        SaveGame::SaveObject queue;
        queue.Data()->Set("PendingEvents", events);
        SaveGame::SaveObject root;
        root.Set("EventQueue", queue);
        Store(root);
    }

    /// The file, with what else every save holds.
    void Store(SaveGame::SaveObject root) {
        // A file that lacks one of these four keys is set aside as damaged, so each is filled in,
        // but only where the test has not put its own value.
        if (!root.Contains("MurexId")) root.Set("MurexId", "stored");
        for (const char* key : {"Properties", "UserProperties", "EventQueue"})
            if (!root.Contains(key)) root.Set(key, SaveGame::SaveObject());
        SaveGame::SaveFile file;
        ASSERT_EQ(SaveGame::SaveFile::TrySave(QueueFile(), root, file), SaveGame::SaveError::None);
    }

    /// The stamps of the events in the queue file.
    std::vector<std::int64_t> StoredStamps() {
        // ASSERT macros work only in functions that return void, so this one, which returns the
        // stamps, checks with EXPECT.
        SaveGame::SaveFile file;
        EXPECT_EQ(SaveGame::SaveFile::TryLoad(QueueFile(), file), SaveGame::SaveError::None);
        std::vector<std::int64_t> stamps;
        for (const auto& event : file.Root().GetStorageDict("EventQueue").GetListObject("PendingEvents"))
            stamps.push_back(event.Get<std::int64_t>("EventTimestamp"));
        return stamps;
    }

    // The names of the events in a posted batch, in the order sent. Field 10 of an event holds its
    // name.
    std::vector<std::string> Names(std::size_t index) {
        const std::string text = Decoded(index);
        std::vector<std::string> names;
        for (std::size_t at = 0; (at = text.find(" 10: \"", at)) != text.npos;) {
            // Skips the six characters of the pattern, up to and including the opening quote; the
            // name then runs to the next quote. The space that starts the pattern keeps a field
            // such as 110 from matching.
            at += 6;
            names.push_back(text.substr(at, text.find('"', at) - at));
        }
        return names;
    }
};

TEST_F(AnalyticsTest, BothBackEndsGetAnEventEachInItsOwnTypes) {
    LaunchWithConsent();
    const std::string longText(150, '~');
    Analytics::SetAbGroup("~b");
    // An empty group must not replace "~b", and the group set after the event must not reach it:
    // the batch is expected to carry "~b", so an event takes its user properties when it is
    // logged.
    Analytics::SetAbGroup("");
    Analytics::SetVendorId("~v");
    Analytics::LogEvent("~event", {{"~i", 0}, {"~d", 1.5}, {"~b", true}, {"~s", longText}, {"~e", ""}, {"~n", {}}});
    Analytics::SetAbGroup("~later");
    RunFor(10);

    // This back end gets whole numbers, truth values and null as texts, keeps 1.5 as a number, and
    // has the text of 150 characters cut to 100.
    const EventSink::Record remote{
        "~event", {{"~i", "0"}, {"~d", 1.5}, {"~b", "true"}, {"~s", longText.substr(50)}, {"~e", ""}, {"~n", "null"}}};
    EXPECT_THAT(EventSink::Current().events, ElementsAre(remote));

    EXPECT_EQ(server.Requests(server.EventsPath).at(0).contentType, "application/octet-stream");
    // Here each type has its own field: 3 for whole numbers, 4 for the bits of a double
    // (0x3ff8000000000000 is 1.5), 5 for truth values and 2 for texts. A zero is still written,
    // while the empty text and the null are left out: field 13 follows right after "~s".
    EXPECT_THAT(Decoded(0),
                AllOf(StartsWith("16 { 6: 1768478400140000 10: \"~event\" 11: \"1.0.4\" "
                                 "12 { 1: \"~i\" 3: 0 } 12 { 1: \"~d\" 4: 0x3ff8000000000000 } "
                                 "12 { 1: \"~b\" 5: 1 } 12 { 1: \"~s\" 2: \"" +
                                 longText + "\" } 13 { "),
                      HasSubstr("13 { 1: \"abgroup\" 2: \"~b\" }"), HasSubstr("14 { 1: \"vendor_id\" 2: \"~v\" }"),
                      HasSubstr("15 { 1: \"app_version\" 2: \"1.5.1\" }"), EndsWith("17: \"tarnholm\" ")));
}

TEST_F(AnalyticsTest, AFullQueueGoesAtOnceInBatchesOfOneMoreThanAChunk) {
    LaunchWithConsent();
    // One event short of a full queue: these wait for the send interval, and a single frame posts
    // nothing.
    for (int count = 0; count < 999; ++count) MurexAnalytics::LogEvent("~");
    Step();
    EXPECT_EQ(Posts(), 0u);
    // The thousandth event sends a batch at once, but only one. The rest waits for the interval,
    // so the second batch comes between 9.9 and 10.2 seconds later.
    MurexAnalytics::LogEvent("~");
    RunFor(9.9);
    ASSERT_EQ(Posts(), 1u);
    EXPECT_THAT(Names(0), SizeIs(101));
    RunFor(0.3);
    EXPECT_EQ(Posts(), 2u);
}

TEST_F(AnalyticsTest, FailedBatchesBackOffAndSurviveARestartInOrderAsDoTheHostsSettings) {
    // With a chunk size of 1 a batch holds two events, one more than a chunk.
    server.Answer("/get_properties", R"({"chunkSize": 1, "sendIntervalSeconds": 0.5})");
    server.Answer(server.EventsPath, "", 503);
    LaunchWithConsent();
    RunFor(10);
    for (const char* name : {"~a", "~b", "~c"}) MurexAnalytics::LogEvent(name);
    // The wait doubles after each failure. The first post goes out early in the first round, hence
    // the lower limit of 1 below, and each round ends 0.06 seconds after its retry is due. The
    // counts after the rounds are 2, 3 and 4, which gives the four warnings.
    for (const double backOff : {2, 4, 8}) {
        const std::size_t before = Posts();
        RunFor(backOff - 0.2);
        EXPECT_EQ(Posts(), std::max<std::size_t>(before, 1));
        RunFor(0.26);
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), AllOf(SizeIs(4), Each(EndsWith("failed with status code 503."))));
    engine->Quit();

    // An answer that cannot be parsed must leave the settings kept from the first run in force.
    // The proof is in the batches: after the four failed posts, numbers 4 and 5 still carry two
    // events and one.
    server.Answer("/get_properties", R"({"chunkSize": "many"})");
    server.Answer(server.EventsPath, "");
    Launch();
    RunFor(5);
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("Failed to parse overrides")));
    ASSERT_EQ(Posts(), 6u);
    EXPECT_THAT(Names(4), ElementsAre("~a", "~b"));
    EXPECT_THAT(Names(5), ElementsAre("~c"));
    EXPECT_THAT(server.Requests(server.EventsPath)[5].body, HasSubstr("engagement")); // logged by the quit
}

// The events queued in a file as the previous version wrote it, without a seal, go out after the update. With one
// letter of a key that every save holds changed, the file would read as a new player's without its events; so it is set
// aside as it is, with a word in the log.
TEST_F(AnalyticsTest, AnUnsealedFileIsReadAsItIsOrSetAsideWhenItLacksWhatEverySaveHolds) {
    server.Answer(server.EventsPath, "", 503);
    LaunchWithConsent();
    for (const char* name : {"~a", "~b"}) MurexAnalytics::LogEvent(name);
    RunFor(1);
    engine->Quit();
    const auto file = setup.dataFolder / "MurexAnalytics/MurexAnalytics.dat";
    const auto aside = file.parent_path() / "Damaged_MurexAnalytics.dat";
    // Decoding the sealed file and encoding it again gives the same content without the seal. A
    // changed letter would otherwise be caught by the seal and not by the check for missing keys.
    const std::string unsealed = SaveFormat::Encode(
        SaveFormat::Decode(engine->Files().Read(file), SaveFormat::Dialect::Package), SaveFormat::Dialect::Package);
    server.Answer(server.EventsPath, "");

    // The empty key stands for the file left unchanged, which must load.
    for (const std::string_view key : {"", "MurexId", "Properties", "UserProperties", "EventQueue"}) {
        SCOPED_TRACE(key);
        std::string bytes = unsealed;
        if (!key.empty()) {
            // A key is stored as a dollar sign, a byte with its length, and its letters. With the
            // length in the pattern, "Properties" (10) is not found inside "UserProperties" (14).
            const std::size_t at = bytes.find("$" + std::string(1, char(key.size())) + std::string(key));
            ASSERT_NE(at, std::string::npos);
            // Lowers the last letter, so "MurexId" becomes "MurexIc". The length stays right and
            // the file still decodes; only the key is missing.
            --bytes[at + 1 + key.size()];
        }
        // Removed before each round, so that a file found there afterwards comes from this round.
        std::filesystem::remove(aside);
        engine->Files().WriteAtomically(file, bytes);
        const std::size_t before = Posts();
        Launch();
        RunFor(11);
        engine->Quit();
        if (key.empty()) {
            ASSERT_GT(Posts(), before);
            EXPECT_THAT(Names(before), IsSupersetOf({"~a", "~b"}));
            EXPECT_FALSE(std::filesystem::exists(aside));
        } else {
            EXPECT_EQ(engine->Files().Read(aside), bytes);
            EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(AllOf(HasSubstr("Unable to load"), HasSubstr(key))));
        }
        log.clear();
    }
}

// One hung request must not stop analytics for the rest of the run.
TEST_F(AnalyticsTest, AHungPostOrSettingsRequestEndsAfterFiveSeconds) {
    server.Hang("/get_properties");
    server.Hang(server.EventsPath);
    LaunchWithConsent();
    MurexAnalytics::LogEvent("~a");
    RunFor(15);
    // A request that ends without any answer is reported with status code 0.
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains("[MurexAnalytics] POST request failed with status code 0."));

    server.Answer(server.EventsPath, "");
    // Long enough for the retry after the back-off; the event of the timed-out post must still be
    // in the queue.
    RunFor(30);
    ASSERT_GE(Posts(), 2u);
    EXPECT_THAT(Names(Posts() - 1), Contains("~a"));
}

TEST_F(AnalyticsTest, TheQueueKeepsTheNewestEventsInMemoryAndInItsFile) {
    Launch();
    const std::size_t bound = MurexAnalyticsPackage::EventQueue::MaxKeptEvents;
    // Without consent nothing is sent, so all events pile up. At least "~0" to "~19" have to go,
    // and the 20 losses are told in one warning.
    for (std::size_t count = 0; count < bound + 20; ++count) MurexAnalytics::LogEvent(fmt::format("~{}", count));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("dropping the oldest")));
    engine->Quit();

    // These limits lie far above the number of kept events, so the whole stored queue arrives in
    // one post.
    server.Answer("/get_properties", R"({"chunkSize": 100000, "maxQueueLength": 100000, "sendIntervalSeconds": 1})");
    LaunchWithConsent();
    RunFor(3);
    ASSERT_EQ(Posts(), 1u);
    const std::vector<std::string> names = Names(0);
    // Other events may have been logged too and have pushed out a few more, so only the newest
    // name and the last one sure to be dropped are checked.
    EXPECT_THAT(names, AllOf(SizeIs(Le(bound)), Contains(fmt::format("~{}", bound + 19)), Not(Contains("~19"))));
}

// A file may hold far more events than the queue keeps, each naming the same long text in a few bytes.
TEST_F(AnalyticsTest, AStoredQueueIsReadOnlyAsFarAsItIsKept) {
    const int count = 330'000; // 2 MB
    StoreEvents(count, 1000, true);
    Launch();
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(HasSubstr("dropping the oldest")));
    EXPECT_THAT(TakeProblems(), ElementsAre(AllOf(StartsWith("[MurexAnalytics] Pending events contains null:\n\teee"),
                                                  HasSubstr("more bytes)"))));
    engine->Quit();

    // Connect alone is used here, since Launch would start analytics again, and with it the queue
    // whose file is to be read.
    Connect();
    const std::vector<std::int64_t> stamps = StoredStamps();
    const auto kept = static_cast<std::int64_t>(MurexAnalyticsPackage::EventQueue::MaxKeptEvents);
    ASSERT_EQ(std::ssize(stamps), kept);
    // The null takes no place among the kept events. With 5,000 kept, the stamps run from 325,000
    // to 329,999.
    EXPECT_EQ(stamps.front(), count - kept);
    EXPECT_EQ(stamps.back(), count - 1);
}

TEST_F(AnalyticsTest, AFileWhoseQueueWouldTakeMoreThanALoadMaySpendIsSetAsideAndAnalyticsGoesOn) {
    const std::vector<std::pair<std::string, std::function<void()>>> files{
        // 220 kB; the 5,000 events kept would need 500 MB to be sent.
        {"events naming a long text", [&] { StoreEvents(20'000, 100'000); }},
        // 16 kB; every event logged copies them, some 750 MB for as many events as the queue keeps.
        {"user properties that every event copies",
         [&] {
             SaveGame::SaveObject properties;
             for (int index = 0; index < 2'000; ++index)
                 properties.Set(fmt::format("~{}", index), SaveGame::SaveObject());
             // The properties lie one level deeper, under a key of the same name inside the outer
             // map.
             SaveGame::SaveObject maps;
             maps.Set("UserProperties", properties);
             SaveGame::SaveObject root;
             root.Set("UserProperties", maps);
             Store(root);
         }},
    };
    for (const auto& [name, store] : files) {
        SCOPED_TRACE(name);
        store();
        // Read before the launch, which moves the file away; the copy set aside must match it byte
        // for byte.
        const std::string damaged = engine->Files().Read(QueueFile());
        LaunchWithConsent();
        EXPECT_THAT(TakeLog(LogLevel::Warning),
                    ElementsAre("Unable to load " + QueueFile().string() +
                                ": The texts that the save repeats take more room than it may use."));
        const auto aside = QueueFile().parent_path() / "Damaged_MurexAnalytics.dat";
        EXPECT_EQ(engine->Files().Read(aside), damaged);
        std::filesystem::remove(aside);

        // With the file set aside the library starts from an empty state and must still log and
        // post.
        ASSERT_TRUE(MurexAnalytics::IsAvailable());
        MurexAnalytics::LogEvent("~after");
        RunFor(10);
        ASSERT_GE(Posts(), 1u);
        EXPECT_THAT(Names(Posts() - 1), Contains("~after"));
    }
}

TEST_F(AnalyticsTest, TimeWithoutTheFocusIsNotPlay) {
    Launch();
    RunFor(3);
    // Losing the focus ends a stretch of play and logs its length. The 125 seconds away must not
    // show up as a stretch of their own.
    engine->SetFocused(false);
    RunFor(125);
    engine->SetFocused(true);
    RunFor(2);
    engine->SetFocused(false);
    // Consent comes only now, so both stretches wait in the queue and go out together in the first
    // batch.
    AnswerConsent(true);
    Step();
    // The lengths are in milliseconds: 3 and 2 seconds of play give 3000 and 2000, and there is no
    // third.
    EXPECT_THAT(Decoded(0), AllOf(ContainsRegex("\"seconds\" 3: 3000 .*\"seconds\" 3: 2000 "),
                                  Not(ContainsRegex("(\"seconds\".*){3}"))));
}

TEST_F(AnalyticsTest, NothingIsPostedBeforeTheAnswerAndDecliningDropsEverything) {
    Launch();
    MurexAnalytics::TrySendFirstOpen();
    RunFor(20);
    EXPECT_EQ(Posts(), 0u);

    // Declining empties the queue, and what is logged afterwards is not kept for a later consent
    // either.
    AnswerConsent(false);
    Analytics::LevelUp(2);
    AttributionController::Initialize();
    AttributionController::VideoAdRevenue(1, "EUR");
    RunFor(20);
    EXPECT_EQ(Posts(), 0u);
    EXPECT_THAT(EventSink::Current().events, IsEmpty());
    EXPECT_THAT(EventSink::Current().attribution, IsEmpty());

    AnswerConsent(true);
    // The first batch must hold the tutorial event alone, so this second try for the first open
    // adds nothing, and neither the earlier one nor the level-up comes back.
    MurexAnalytics::TrySendFirstOpen();
    Analytics::TutorialBegin();
    RunFor(1);
    EXPECT_THAT(Names(0), ElementsAre(Analytics::EventTutorialBegin));
}

TEST_F(AnalyticsTest, AttributionStartsOnceAndHearsNothingBefore) {
    settings.attributionAppToken = "token";
    LaunchWithConsent();
    // Comes before the start, so no "pause" record may appear. Of the two calls of Initialize only
    // one may leave a "start".
    AttributionController::HandleApplicationPause(true);
    AttributionController::Initialize();
    AttributionController::Initialize();
    AttributionController::HandleApplicationPause(false);
    // The amount is given in millionths of the currency: 2500 is reported as 0.0025.
    AttributionController::VideoAdRevenue(2500, "EUR");

    using Record = EventSink::Record;
    EXPECT_THAT(EventSink::Current().attribution,
                ElementsAre(Record{"start", {{"app_token", "token"}, {"environment", "production"}}}, Record{"resume"},
                            Field(&Record::parameters, Contains(Pair("revenue", VariantWith<double>(0.0025))))));
    EXPECT_THAT(EventSink::Current().userProperties["adjust_id"], SizeIs(36));
}

TEST_F(AnalyticsTest, TheLibraryStaysOffWithoutAnAddressOrATablePrefix) {
    Connect();
    // Has to be in place before Initialize, which reads these settings. Without a table prefix the
    // library reports one error and stays off.
    Resources::Override("MurexAnalytics/MurexAnalyticsSettings", "{}");
    PackagesBootstrapper::Initialize();
    EXPECT_FALSE(MurexAnalytics::IsAvailable());
    EXPECT_THAT(TakeProblems(), ElementsAre("MurexAnalytics is switched off, since it could not start: The value for "
                                            "'tablePrefix' is null or empty."));

    settings = {};
    Launch();
    EXPECT_FALSE(MurexAnalytics::IsAvailable());
}

} // namespace
} // namespace Mevo
