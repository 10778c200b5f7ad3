// Tells the interstitial triggers when the player confirms where a building goes.
#pragma once

#include "engine/scene/component.h"

namespace Mevo {

class BuildConfirmPopup;
class InterstitialAdsTriggers;
class Popup;
class PopupManagerView;

class InterstitialAdsTriggersView final : public Component {
public:
    explicit InterstitialAdsTriggersView(PopupManagerView& popupManagerView) : _popupManagerView(popupManagerView) {}

    void Init(InterstitialAdsTriggers& triggers);

private:
    void OnPopupShown(Popup& popup);

    PopupManagerView& _popupManagerView;
    InterstitialAdsTriggers* _triggers = nullptr;
    Handle<BuildConfirmPopup> _buildConfirmPopup;
};

} // namespace Mevo
