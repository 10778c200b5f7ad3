/*
 * Checks that a logged error is posted once as a report, and that an exception also ends the game.
 * Each test logs through Log, lets simulated time pass, and reads the fields that reached the
 * crash path of the loopback server. The reporter has to be started after Connect and before the
 * error is logged.
 */
#include "services/crash/exception_reporter.h"

#include "engine/files/preferences.h"
#include "engine/scene/scene_object.h"
#include "platform/device/device_plugins.h"
#include "platform/support/recorded_notifications.h"
#include "services/notifications/notifier.h"
#include "services/support/online_test.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace Mevo {
namespace {

using namespace testing;

class ExceptionReporterTest : public OnlineTest<> {
protected:
    ExceptionReporterTest() { Launch(); }
    // The tests log errors on purpose; those they have not taken are taken here, before the
    // destructor of the base class runs.
    ~ExceptionReporterTest() override { TakeProblems(); }

    // Init is called twice to show that the second call changes nothing: a reporter that listened
    // twice would post each error twice.
    void Launch() {
        Connect();
        ExceptionReporter::Init();
        ExceptionReporter::Init();
    }
};

TEST_F(ExceptionReporterTest, AnErrorIsPostedOnceEvenWhenBuildingItsReportLogsAnother) {
    // The report asks for the referrer, so this exception is logged as an error while the report
    // for "broken" is being built. It must not start a report of its own.
    struct BrokenReferrer final : InstallReferrerPlugin {
        std::string GetReferrerUrl() override { throw std::runtime_error("missing"); }
    };
    Engine::Provide<InstallReferrerPlugin>(std::make_shared<BrokenReferrer>());
    Preferences::SetString("UserKey", "FRIEND");

    Log::Warning("harmless");
    Log::Error("broken");
    RunFor(10);

    auto reports = server.Requests(server.CrashPath);
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_THAT(reports[0].fields["stacktrace"], StartsWith("broken\n"));
    EXPECT_THAT(reports[0].fields, IsSupersetOf({Pair("log", "error"), Pair("userId", ""), Pair("userKey", "FRIEND")}));
    // The stack trace keeps its lines.
    const std::vector<std::string> problems = TakeProblems();
    const auto referrer = std::ranges::find_if(problems, [](const std::string& problem) {
        return problem.find("Failed to call 'getReferrerUrl'. Reason: missing\nStacktrace:\n") != std::string::npos;
    });
    ASSERT_NE(referrer, problems.end());
    // The line breaks of a stack trace must stay real ones and not be escaped, or the trace would
    // become one long line.
    EXPECT_GT(std::ranges::count(*referrer, '\n'), 3);
    EXPECT_THAT(*referrer, Not(HasSubstr("\\n")));
    EXPECT_FALSE(engine->IsQuitRequested());
}

TEST_F(ExceptionReporterTest, AHugeErrorIsCutInTheLogAndInItsReport) {
    // With the 17 bytes before it, the "é" straddles the cut, and is left out whole.
    constexpr std::size_t Kept = Log::MaxTextBytes - 40 - 17 - 1;
    const std::string name = std::string(Kept, 'x') + "\u00e9" + std::string(50 << 20, 'y');
    Log::Error("Unknown building {}", name);
    RunFor(10);

    const std::vector<std::string> logged = TakeLog(LogLevel::Error);
    ASSERT_THAT(logged, SizeIs(1));
    // The count covers both bytes of the "é" and the 50 MiB after it: 52,428,802.
    EXPECT_EQ(logged[0],
              "Unknown building " + std::string(Kept, 'x') + fmt::format("... ({} more bytes)", name.size() - Kept));
    EXPECT_LE(logged[0].size(), Log::MaxTextBytes);
    auto reports = server.Requests(server.CrashPath);
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_THAT(reports[0].fields["stacktrace"], StartsWith(logged[0] + '\n'));
    // The message and the stack trace are each bounded, with one line break between them.
    EXPECT_LE(reports[0].fields["stacktrace"].size(), 2 * Log::MaxTextBytes + 1);
}

TEST_F(ExceptionReporterTest, TheFirstExceptionQuitsWithinFiveSecondsAndItsNoticeOutlastsTheQuitHandlers) {
    // Cancels all notifications while the game quits. The notice of the crash must be scheduled
    // after that, or it would be lost.
    struct CancelsOnQuit final : ApplicationListener {
        void OnQuit() override { VostrelNotifications::Notifier::CancelAllNotifications(); }
    };
    SceneObject::Create("Game").Add<CancelsOnQuit>();
    auto& notifications = RecordedNotifications::Install();
    notifications.RequestPermission();
    // With no answer to the report, only the time limit can end the wait: nothing has happened
    // after 4.9 seconds, and the quit has been requested by 5.05.
    server.Hang(server.CrashPath);

    Log::Exception(std::runtime_error("first"));
    Log::Exception(std::runtime_error("second"));
    RunFor(4.9);
    EXPECT_FALSE(engine->IsQuitRequested());
    RunFor(0.15);
    ASSERT_TRUE(engine->IsQuitRequested());
    engine->Quit();

    auto reports = server.Requests(server.CrashPath);
    // The second exception comes while the game is already on its way out and is not reported.
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0].fields["log"], "exception");
    EXPECT_THAT(reports[0].fields["stacktrace"], HasSubstr("first"));
    EXPECT_THAT(notifications.scheduled, ElementsAre(Field(&INotificationPlugin::Notification::seconds, 3)));
}

TEST_F(ExceptionReporterTest, OfflineAnExceptionQuitsInTheNextFrame) {
    // The constructor has launched with addresses, so a second launch is needed for the empty
    // settings to count. Without a server there is no report to wait for.
    settings = {};
    Launch();
    Log::Exception(std::runtime_error("first"));
    Step();
    EXPECT_TRUE(engine->IsQuitRequested());
    EXPECT_NE(engine->ExitCode(), 0);
}

} // namespace
} // namespace Mevo
