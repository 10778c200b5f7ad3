// The consent-management SDK, and the maker's own consent plug-in that serves where the SDK needs no form.
#pragma once

#include "engine/events/delegate.h"
#include "platform/consent/consent_choice.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Mevo {

/// Any call may throw, and a callback may come on another thread.
class IConsentSdk {
public:
    enum class Requirement { Unknown, NotRequired, Required };

    struct FormError {
        int code = 0;
        std::string message;
    };
    using Callback = Delegate<void(const std::optional<FormError>&)>;

    virtual ~IConsentSdk() = default;

    /// Asks in the system dialog and stores the choice. A form is required while some service has an address and the
    /// player has not answered; the options can always be reopened.
    static std::shared_ptr<IConsentSdk> CreateDesktop();

    virtual Requirement PrivacyOptionsRequirement() = 0;
    virtual bool CanRequestAds() = 0;
    virtual ConsentChoice Choice() = 0;

    virtual void Update(bool tagForUnderAgeOfConsent, Callback updated) = 0;
    virtual void LoadConsentForm(Callback loaded) = 0;
    virtual void ShowPrivacyOptionsForm(Callback dismissed) = 0;
    virtual void LoadAndShowConsentFormIfRequired(Callback dismissed) = 0;
};

/// Any call may throw.
class IConsentPlugin {
public:
    struct Dialog {
        std::string title;
        std::string message;
        std::string termsLabel;
        std::string acceptLabel;
    };

    virtual ~IConsentPlugin() = default;

    /// Shares its stored choice with the desktop's SDK.
    static std::shared_ptr<IConsentPlugin> CreateDesktop();

    virtual bool IsLocatedInEU() = 0;
    virtual bool HasRequestedConsent() = 0;
    virtual bool HasConsent() = 0;
    /// Seconds since 1970; 0 before the first answer.
    virtual std::int64_t ConsentTimeStamp() = 0;
    virtual bool IsShowingConsentDialog() = 0;
    virtual void ResetConsent() = 0;
    /// Answers on the main thread, with "true" for consent.
    virtual void ShowConsentDialog(const Dialog& dialog, Delegate<void(const std::string&)> answer) = 0;
};

} // namespace Mevo
