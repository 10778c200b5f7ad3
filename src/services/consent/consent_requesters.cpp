/*
 * Asks for consent in two ways and reports both alike: first the pending callback, then
 * ConsentChangedEvent. The form requester runs a chain of SDK calls, in which Ask starts each step
 * and the next one follows only if no error came back; Finish ends the chain. The dialog requester
 * makes a single plug-in call and gets its answer as text. Its plug-in calls go through
 * CallPlugin, which turns exceptions into fallback values.
 */
#include "services/consent/consent_requesters.h"

#include "engine/debug/stack_trace.h"
#include "engine/log/log.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "localization/localization.h"
#include "platform/device/bridge.h"

namespace Mevo {

namespace {

// Neither is the game's fault: the device is offline, or the SDK timed out.
constexpr int NetworkErrorCode = 2;
constexpr int TimeoutErrorCode = 4;

IConsentSdk& Sdk() {
    return DeviceBridge::Plugin<IConsentSdk>();
}

// The fallback also sets the result type, and std::invoke lets `call` be a member function or a
// lambda. The plug-in is fetched inside the try, so failing to get it gives the fallback too.
template <class Result, class Call>
Result CallPlugin(std::string_view attempt, Result fallback, Call call) {
    try {
        return std::invoke(call, DeviceBridge::Plugin<IConsentPlugin>());
    } catch (const std::exception& exception) {
        // The stack trace is the game's own and keeps its lines; the reason may come from outside.
        Log::Error(fmt::format("[AndroidConsentRequester] Failed to {}. Reason: {}\nStacktrace:\n{}", attempt,
                               Log::Escaped(exception.what()), CaptureStackTrace()));
        return fallback;
    }
}

} // namespace

// Ask hands the SDK's answers to the dispatcher, so it is set up before any request can be made.
ConsentFormRequester::ConsentFormRequester() {
    MainThreadDispatcher::Initialize();
}

// Comes from the SDK and not from _hasConsent, which is false until a request of this run has
// ended.
ConsentChoice ConsentFormRequester::Choice() const {
    return Sdk().Choice();
}

void ConsentFormRequester::RequestConsent(bool force, ConsentCallback consentCallback) {
    // Replaces the callback of a request still under way, which is then not called.
    _pendingCallback = std::move(consentCallback);
    Ask("Update", [](IConsentSdk& sdk, IConsentSdk::Callback updated) { sdk.Update(false, std::move(updated)); },
        {this, [this, force] { OnUpdated(force); }});
}

// A forced request loads the form and then shows it, as two steps; an unforced one leaves it to
// the SDK whether a form is needed.
void ConsentFormRequester::OnUpdated(bool force) {
    const Action succeed{this, [this] { Finish(true); }};
    if (!force) return Ask("LoadAndShowConsentFormIfRequired", &IConsentSdk::LoadAndShowConsentFormIfRequired, succeed);
    Ask("LoadConsentForm", &IConsentSdk::LoadConsentForm,
        {this, [this, succeed] { Ask("ShowPrivacyOptionsForm", &IConsentSdk::ShowPrivacyOptionsForm, succeed); }});
}

void ConsentFormRequester::Ask(std::string_view operation, const SdkCall& call, Action next) {
    const IConsentSdk::Callback onMainThread{
        this, [this, next](const std::optional<IConsentSdk::FormError>& error) {
            if (!error) return next();
            // Codes 2 and 4 are logged as warnings and others as errors, but all of them end the
            // request as failed.
            const bool isExpected = error->code == NetworkErrorCode || error->code == TimeoutErrorCode;
            Log::Write(isExpected ? LogLevel::Warning : LogLevel::Error,
                       fmt::format("[ConsentFormRequester] Consent request failed with error code {}: {}", error->code,
                                   error->message));
            Finish(false);
        }};
    try {
        // The SDK may answer after Ask has returned, and the dispatcher may run later still, so
        // the handler and the error are both captured by copy.
        call(Sdk(), [onMainThread](const std::optional<IConsentSdk::FormError>& error) {
            MainThreadDispatcher::Invoke([onMainThread, error] { onMainThread(error); });
        });
    } catch (const std::exception& exception) {
        Log::Error("[ConsentFormRequester] '{}' threw an exception:\n{}", operation, exception.what());
        // A call that throws ends the request here, so the caller still gets an answer.
        Finish(false);
    }
}

// A request can succeed without consent: if the form ends without an error but CanRequestAds is
// false, both flags are false. They are set before the callback because ManageConsent reads
// HasLastRequestFailed inside it.
void ConsentFormRequester::Finish(bool success) {
    _hasFailed = !success;
    _hasConsent = success && Sdk().CanRequestAds();
    // The member is emptied before the call, so a callback that starts a new request does not have
    // its new callback wiped.
    std::exchange(_pendingCallback, nullptr)(_hasConsent);
    ConsentChangedEvent.Raise();
}

bool VostrelConsentRequester::HasConsent() const {
    return AndroidConsentRequester::HasConsent();
}

// If both plug-in calls fail, their fallbacks give Unanswered, not Declined.
ConsentChoice VostrelConsentRequester::Choice() const {
    if (HasConsent()) return ConsentChoice::Accepted;
    return AndroidConsentRequester::HasRequestedConsent() ? ConsentChoice::Declined : ConsentChoice::Unanswered;
}

void VostrelConsentRequester::RequestConsent(bool, ConsentCallback consentCallback) {
    _pendingCallback = std::move(consentCallback);
    const auto text = [](const char* key) { return Localization::Key(key).Translate(); };
    const IConsentPlugin::Dialog dialog{text("important"), text("by_choosing_accept_tos_privacy"), text("VHP_TOS"),
                                        text("social_option_accept")};
    // Cleared before the dialog opens, so that an answer does not find the failure of an earlier
    // request.
    _hasFailed = false;
    if (AndroidConsentRequester::ShowConsentDialog(dialog, {this, &VostrelConsentRequester::ConsentRequestCallback}))
        return;
    _hasFailed = true;
    // No answer will come from the plug-in, so the request is ended through the same path as a
    // refusal; _hasFailed, set just before, tells the two apart.
    ConsentRequestCallback("false");
}

// Only the exact text "true" is consent; any other text counts as a refusal.
void VostrelConsentRequester::ConsentRequestCallback(const std::string& message) {
    std::exchange(_pendingCallback, nullptr)(message == "true");
    ConsentChangedEvent.Raise();
}

namespace AndroidConsentRequester {

// A failed call counts as being in the EU.
bool IsLocatedInEU() {
    return CallPlugin("get IsLocatedInEU", true, &IConsentPlugin::IsLocatedInEU);
}

bool HasRequestedConsent() {
    return CallPlugin("get HasRequestedConsent", false, &IConsentPlugin::HasRequestedConsent);
}

bool HasConsent() {
    return CallPlugin("get HasConsent", false, &IConsentPlugin::HasConsent);
}

// Gives 0 when the call fails. The fallback is typed because it decides the width of the result.
std::int64_t ConsentRequestTimeStamp() {
    return CallPlugin("get ConsentRequestTimeStamp", std::int64_t{0}, &IConsentPlugin::ConsentTimeStamp);
}

bool IsShowingConsentDialog() {
    return CallPlugin("obtain Consent Dialog Status", false, &IConsentPlugin::IsShowingConsentDialog);
}

void ResetConsent() {
    // The lambda returns a value only because CallPlugin needs one; it is not used.
    CallPlugin("execute ResetConsent", false, [](IConsentPlugin& plugin) {
        plugin.ResetConsent();
        return true;
    });
}

// True means only that the plug-in took the call without throwing; the player's answer comes later
// through `answer`.
bool ShowConsentDialog(const IConsentPlugin::Dialog& dialog, const Delegate<void(const std::string&)>& answer) {
    return CallPlugin("execute ShowConsentDialog", false, [&](IConsentPlugin& plugin) {
        plugin.ShowConsentDialog(dialog, answer);
        return true;
    });
}

} // namespace AndroidConsentRequester
} // namespace Mevo
