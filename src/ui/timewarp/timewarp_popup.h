// Sells game time for gold. Each purchase since the application started costs more and warps further.
#pragma once

#include "ui/popups/popup.h"

namespace Mevo {

class LocalizedText;

class TimewarpPopup final : public Popup {
public:
    TimewarpPopup();

    void Open(const PopupRequestPtr& request) override;

    void OnYesClicked();

private:
    LocalizedText* _timeAmountText = nullptr;
    LocalizedText* _costAmountText = nullptr;
};

} // namespace Mevo
