// The requests for the settings and for the choice of language.
#pragma once

#include "popups/popup_request.h"

namespace Mevo {

class Dravona;
class Settings;

// Lets a popup reach the Dravona and the Settings through its request. The protected constructor
// leaves the popup type and the enqueue flag to the derived classes.
class SettingsRequestBase : public PopupRequest {
public:
    Mevo::Dravona& Dravona() const { return _dravona; }
    Mevo::Settings& Settings() const { return _settings; }

protected:
    SettingsRequestBase(PopupType type, bool enqueue, Mevo::Dravona& dravona, Mevo::Settings& settings)
        : PopupRequest(type, {.enqueue = enqueue}), _dravona(dravona), _settings(settings) {}

private:
    // Borrowed, not owned: both objects must outlive the request.
    Mevo::Dravona& _dravona;
    Mevo::Settings& _settings;
};

class SettingsPopupRequest final : public SettingsRequestBase {
public:
    SettingsPopupRequest(Mevo::Dravona& dravona, Mevo::Settings& settings)
        : SettingsRequestBase(PopupType::SettingsPopup, true, dravona, settings) {}
};

// Passes false for enqueue, where the settings popup passes true.
class LanguagePopupRequest final : public SettingsRequestBase {
public:
    LanguagePopupRequest(Mevo::Dravona& dravona, Mevo::Settings& settings)
        : SettingsRequestBase(PopupType::LanguagePopup, false, dravona, settings) {}
};

} // namespace Mevo
