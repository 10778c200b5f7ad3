#include "services/crash/exception_reporter.h"

#include "engine/engine.h"
#include "engine/files/preferences.h"
#include "engine/log/log.h"
#include "localization/localization.h"
#include "services/notifications/notifier.h"
#include "services/server/oskel_server.h"

namespace Mevo {

namespace {

constexpr int CrashExitCode = 1;
constexpr int CrashNoticeDelaySeconds = 3;
/// An error in every frame must not use up the descriptors that saving needs.
constexpr int MaxErrorsInFlight = 32;

class Reporter final : public Receiver {
public:
    Reporter() { Log::MessageEvent().Subscribe(this, &Reporter::HandleLog); }

private:
    void HandleLog(const LogEntry& entry) {
        // What is logged while a report is built would otherwise be reported in turn, without end.
        if (entry.level < LogLevel::Error || _isReporting || _hasCrashed) return;
        _hasCrashed = entry.level == LogLevel::Exception;
        if (!_hasCrashed && (!WebClient::IsConfigured() || _errorsInFlight >= MaxErrorsInFlight)) return;

        _isReporting = true;
        const bool isSent = Log::Guarded([&] { Send(entry); });
        _isReporting = false;
        if (_hasCrashed && !isSent) NotifyAndExit();
    }

    void Send(const LogEntry& entry) {
        const UserData user{Preferences::GetString(OskelServer::UserIdPreference),
                            Preferences::GetString(OskelServer::UserKeyPreference)};
        // A report is a few kilobytes at most, whatever the failure was made of.
        const std::string text = Log::Shortened(entry.text), stackTrace = Log::Shortened(entry.stackTrace);
        if (_hasCrashed)
            return WebClient::SendCrashReport(user, text, stackTrace, true, {this, &Reporter::NotifyAndExit});
        WebClient::SendCrashReport(user, text, stackTrace, false, {this, [this] { --_errorsInFlight; }});
        ++_errorsInFlight;
    }

    void NotifyAndExit() {
        // The quit handlers cancel every notification, so the notice has to come after them.
        Engine::Current().QuitEvent.Subscribe(&ScheduleCrashNotice);
        Engine::Current().RequestQuit(CrashExitCode);
    }

    static void ScheduleCrashNotice() {
        const NotificationData notice(NotificationId::Crash, NotificationChannelId::General, CrashNoticeDelaySeconds,
                                      Localization::Key("notification.crashed").Translate(), false);
        VostrelNotifications::Notifier::TryScheduleNotification(notice, 0);
    }

    bool _isReporting = false;
    bool _hasCrashed = false;
    int _errorsInFlight = 0;
};

} // namespace

void ExceptionReporter::Init() {
    Engine::State<Reporter>();
}

} // namespace Mevo
