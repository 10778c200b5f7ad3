// The two ways of asking for consent: the consent SDK's form, and the maker's own dialog.
#pragma once

#include "platform/consent/consent_sdk.h"
#include "services/consent/consent_manager.h"

namespace Mevo {

class ConsentFormRequester final : public IConsentRequester {
public:
    ConsentFormRequester();

    /// False in every run until a request has ended.
    bool HasConsent() const override { return _hasConsent; }
    bool AllowManageConsent() const override { return true; }
    ConsentChoice Choice() const override;
    bool HasLastRequestFailed() const override { return _hasFailed; }
    void RequestConsent(bool force, ConsentCallback consentCallback) override;

private:
    using SdkCall = std::function<void(IConsentSdk&, IConsentSdk::Callback)>;

    /// Makes one call and, on the main thread, goes on with `next` or fails with the SDK's error.
    void Ask(std::string_view operation, const SdkCall& call, Action next);
    void OnUpdated(bool force);
    void Finish(bool success);

    ConsentCallback _pendingCallback;
    bool _hasConsent = false;
    bool _hasFailed = false;
};

class VostrelConsentRequester final : public IConsentRequester {
public:
    bool HasConsent() const override;
    bool AllowManageConsent() const override { return false; }
    ConsentChoice Choice() const override;
    bool HasLastRequestFailed() const override { return _hasFailed; }
    /// Shows the dialog every time, forced or not.
    void RequestConsent(bool force, ConsentCallback consentCallback) override;

private:
    void ConsentRequestCallback(const std::string& message);

    ConsentCallback _pendingCallback;
    bool _hasFailed = false;
};

/// The maker's consent plug-in, with its failures logged and turned into safe answers.
namespace AndroidConsentRequester {

bool IsLocatedInEU();
bool HasRequestedConsent();
bool HasConsent();
std::int64_t ConsentRequestTimeStamp();
bool IsShowingConsentDialog();
void ResetConsent();
/// False when it could not be shown, and no answer will come.
bool ShowConsentDialog(const IConsentPlugin::Dialog& dialog, const Delegate<void(const std::string&)>& answer);

} // namespace AndroidConsentRequester
} // namespace Mevo
