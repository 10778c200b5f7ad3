/*
 * Implements both consent interfaces on top of the same two preferences entries, one for the
 * choice and one for its time. Whichever of them asks, the question goes through Ask, which stores
 * the answer before it tells the caller. Neither class caches the choice, so an answer given
 * through one is seen by the other at its next read. The SDK class also looks at the configured
 * service addresses to decide whether a form is required.
 */
#include "platform/consent/consent_sdk.h"

#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "engine/files/preferences.h"
#include "engine/time/date_time.h"
#include "platform/device/bridge.h"
#include "platform/device/device_locale.h"
#include "platform/service_settings.h"
#include "platform/system_dialog.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr std::string_view ChoiceKey = "desktop_consent";
constexpr std::string_view TimeStampKey = "desktop_consentTime";

// Any stored number other than 1 or 2, say 7, reads as Unanswered, so a damaged entry is never
// taken for consent.
ConsentChoice StoredChoice() {
    const auto choice = static_cast<ConsentChoice>(Preferences::GetInt(ChoiceKey));
    return choice == ConsentChoice::Accepted || choice == ConsentChoice::Declined ? choice : ConsentChoice::Unanswered;
}

// Sets decline and onClosed itself, replacing whatever the request held there. The choice and its
// time are stored before answered runs, so a callback that reads them gets the new answer.
void Ask(SystemDialogRequest request, Delegate<void(bool)> answered) {
    request.decline = DialogText::Key("consent.decline");
    request.onClosed = [answered](bool accepted) {
        Preferences::SetInt(ChoiceKey, static_cast<int>(accepted ? ConsentChoice::Accepted : ConsentChoice::Declined));
        const TimeSpan now = DateTime::UtcNow() - DateTime::UnixEpoch();
        // Whole seconds, kept as text; ConsentTimeStamp parses them back into a 64-bit number.
        Preferences::SetString(TimeStampKey, std::to_string(now.Ticks() / TimeSpan::TicksPerSecond));
        answered(accepted);
    };
    SystemDialog::Show(std::move(request));
}

class DesktopConsentSdk final : public IConsentSdk {
public:
    Requirement PrivacyOptionsRequirement() override { return Requirement::Required; }
    // Accepted gives true and Declined false. Unanswered gives true only while no service has an
    // address, because then no form is required.
    bool CanRequestAds() override { return Choice() != ConsentChoice::Declined && !IsFormRequired(); }
    ConsentChoice Choice() override { return StoredChoice(); }

    // Calls back before it returns, so callers must have their state ready beforehand; the same
    // holds for LoadConsentForm.
    void Update(bool, Callback updated) override { updated(std::nullopt); }
    void LoadConsentForm(Callback loaded) override { loaded(std::nullopt); }

    void ShowPrivacyOptionsForm(Callback dismissed) override {
        const ServiceSettings& settings = ServiceSettings::Current();
        // The game server is not the consent's to switch off, so the question says what goes there regardless.
        const char* const body = settings.gameServicesUrl.empty() ? "consent.body" : "consent.body_with_server";
        // Asks even if an answer is stored, and the new answer replaces the old one. With no
        // address at all, the offline text wins over either body chosen above. Accepting and
        // declining both end in dismissed without an error, so the caller has to read Choice() to
        // tell them apart.
        Ask({.title = DialogText::Key("consent.title"),
             .text = DialogText::Key(settings.HasAnyAddress() ? body : "consent.body_offline"),
             .accept = DialogText::Key("social_option_accept"),
             .links = {{DialogText::Key("VHP_TOS"), settings.termsUrl},
                       {DialogText::Key("consent.privacy"), settings.privacyUrl}}},
            [dismissed] { dismissed(std::nullopt); });
    }

    void LoadAndShowConsentFormIfRequired(Callback dismissed) override {
        if (IsFormRequired()) return ShowPrivacyOptionsForm(std::move(dismissed));
        dismissed(std::nullopt);
    }

private:
    bool IsFormRequired() {
        return Choice() == ConsentChoice::Unanswered && ServiceSettings::Current().HasAnyAddress();
    }
};

class DesktopConsentPlugin final : public IConsentPlugin, public Receiver {
public:
    // Where the country is unknown, the stricter rules apply.
    bool IsLocatedInEU() override {
        // The comparison is case-sensitive. NamedLocale turns its country into upper case, so a
        // locale named "de_at" still matches AT, while "US" does not match.
        const auto members =
            Strings::Split("AT BE BG CY CZ DE DK EE ES FI FR GR HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK", ' ');
        const std::string country = DeviceBridge::Plugin<IDeviceLocale>().Country();
        return country.empty() || std::find(members.begin(), members.end(), country) != members.end();
    }

    bool HasRequestedConsent() override { return StoredChoice() != ConsentChoice::Unanswered; }
    bool HasConsent() override { return StoredChoice() == ConsentChoice::Accepted; }
    std::int64_t ConsentTimeStamp() override {
        // Missing or unreadable text becomes 0, the value that stands for no answer yet.
        return ParsingUtils::TryParseLong(Preferences::GetString(TimeStampKey)).value_or(0);
    }
    bool IsShowingConsentDialog() override { return _isShowing; }

    void ResetConsent() override {
        // Both entries go together, so that no time is left behind without its choice.
        Preferences::DeleteKey(ChoiceKey);
        Preferences::DeleteKey(TimeStampKey);
    }

    void ShowConsentDialog(const Dialog& dialog, Delegate<void(const std::string&)> answer) override {
        _isShowing = true;
        Ask({.title = DialogText::Literal(dialog.title),
             .text = DialogText::Literal(dialog.message),
             .accept = DialogText::Literal(dialog.acceptLabel),
             .links = {{DialogText::Literal(dialog.termsLabel), ServiceSettings::Current().termsUrl}}},
            {this, [this, answer](bool accepted) {
                 // Cleared before the answer is passed on: if the callback opens another dialog,
                 // clearing afterwards would wipe the flag that the new dialog has just set.
                 _isShowing = false;
                 answer(accepted ? "true" : "false");
             }});
    }

private:
    bool _isShowing = false;
};

} // namespace

std::shared_ptr<IConsentSdk> IConsentSdk::CreateDesktop() {
    return std::make_shared<DesktopConsentSdk>();
}

std::shared_ptr<IConsentPlugin> IConsentPlugin::CreateDesktop() {
    return std::make_shared<DesktopConsentPlugin>();
}

} // namespace Mevo
