/*
 * Stands in for a real advert SDK: each load succeeds with a placeholder that is shown through the
 * system dialog. Load passes a routine to the runner, which gives the callback a new
 * PlaceholderAdvert and an empty error. Calling Show on that advert opens the dialog and raises
 * the opened, impression and paid events. The dialog's answer comes back through OnClosed, which
 * raises the closing events.
 */
#include "platform/adverts/advert_sdk.h"

#include "engine/routines/routine_runner.h"
#include "platform/system_dialog.h"

namespace Mevo {

namespace {

constexpr float VideoSeconds = 5;

class PlaceholderAdvert final : public ISdkAdvert, public Receiver {
public:
    explicit PlaceholderAdvert(AdType type) : _isVideo(type == AdType::Video) {}

    bool CanShow() const override { return !_wasShown; }
    std::string AdapterClassName() const override { return "PlaceholderAdvert"; }

    void Show() override {
        _wasShown = true;
        // Only a video gets a collect button and a countdown; an interstitial passes an empty
        // accept text and 0 seconds.
        SystemDialog::Show({.title = DialogText::Key("desktop_advert.title"),
                            .text = DialogText::Key(_isVideo ? "desktop_advert.video" : "desktop_advert.interstitial"),
                            .accept = _isVideo ? DialogText::Key("desktop_advert.collect") : DialogText(),
                            .decline = DialogText::Key("desktop_advert.close"),
                            .countdownSeconds = _isVideo ? VideoSeconds : 0,
                            .onClosed = {this, &PlaceholderAdvert::OnClosed}});
        OpenedEvent.Raise();
        ImpressionRecordedEvent.Raise();
        PaidEvent.Raise({0, "USD", "Unknown"});
    }

private:
    void OnClosed(bool watchedToTheEnd) const {
        // The reward must go out before ClosedEvent, as the interface promises, and an
        // interstitial never earns one.
        if (_isVideo && watchedToTheEnd) RewardedEvent.Raise({"reward", 1});
        ClosedEvent.Raise();
    }

    bool _isVideo;
    bool _wasShown = false;
};

// Placeholders are the same for everyone, so there is nothing to configure and nothing that needs consent.
class DesktopAdvertSdk final : public IAdvertSdk {
public:
    void Initialize(Action completed) override { completed(); }
    void ApplyDefaultRequestConfiguration() override {}
    void SetConsent(const AdapterConsent&) override {}

    void Load(AdType type, const std::string&, LoadCallback completed) override {
        // Type and callback are captured by value, since the lambda may run after Load has
        // returned.
        RoutineRunner::Instance().Invoke(
            [type, completed] { completed(std::make_shared<PlaceholderAdvert>(type), {}); }, 0, true);
    }
};

} // namespace

std::shared_ptr<IAdvertSdk> IAdvertSdk::CreateDesktop() {
    return std::make_shared<DesktopAdvertSdk>();
}

} // namespace Mevo
