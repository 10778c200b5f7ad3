#include "services/crash/exception_reporter.h"

#include "engine/files/preferences.h"
#include "engine/scene/scene_object.h"
#include "platform/device/device_plugins.h"
#include "platform/support/recorded_notifications.h"
#include "services/notifications/notifier.h"
#include "services/support/online_test.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

class ExceptionReporterTest : public OnlineTest<> {
protected:
    ExceptionReporterTest() { Launch(); }
    ~ExceptionReporterTest() override { TakeProblems(); }

    void Launch() {
        Connect();
        ExceptionReporter::Init();
        ExceptionReporter::Init();
    }
};

TEST_F(ExceptionReporterTest, AnErrorIsPostedOnceEvenWhenBuildingItsReportLogsAnother) {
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
    EXPECT_THAT(TakeProblems(), Contains(HasSubstr("Failed to call 'getReferrerUrl'. Reason: missing")));
    EXPECT_FALSE(engine->IsQuitRequested());
}

TEST_F(ExceptionReporterTest, TheFirstExceptionQuitsWithinFiveSecondsAndItsNoticeOutlastsTheQuitHandlers) {
    struct CancelsOnQuit final : Component {
        void OnQuit() override { VostrelNotifications::Notifier::CancelAllNotifications(); }
    };
    SceneObject::Create("Game").Add<CancelsOnQuit>();
    auto& notifications = RecordedNotifications::Install();
    notifications.RequestPermission();
    server.Hang(server.CrashPath);

    Log::Exception(std::runtime_error("first"));
    Log::Exception(std::runtime_error("second"));
    RunFor(4.9);
    EXPECT_FALSE(engine->IsQuitRequested());
    RunFor(0.15);
    ASSERT_TRUE(engine->IsQuitRequested());
    engine->Quit();

    auto reports = server.Requests(server.CrashPath);
    ASSERT_THAT(reports, SizeIs(1));
    EXPECT_EQ(reports[0].fields["log"], "exception");
    EXPECT_THAT(reports[0].fields["stacktrace"], HasSubstr("first"));
    EXPECT_THAT(notifications.scheduled, ElementsAre(Field(&INotificationPlugin::Notification::seconds, 3)));
}

TEST_F(ExceptionReporterTest, OfflineAnExceptionQuitsInTheNextFrame) {
    settings = {};
    Launch();
    Log::Exception(std::runtime_error("first"));
    Step();
    EXPECT_TRUE(engine->IsQuitRequested());
    EXPECT_NE(engine->ExitCode(), 0);
}

} // namespace
} // namespace Mevo
