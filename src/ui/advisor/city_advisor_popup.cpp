/*
 * Works out one piece of advice when the popup opens and shows it as text with a picture. The
 * suggested building, which may be null, decides the rest: which picture is visible, what the
 * button says, and whether the button leads on to the building's preview or merely closes the
 * popup.
 */
#include "ui/advisor/city_advisor_popup.h"

#include "engine/graphics/pictures/sprite.h"
#include "engine/ui/image.h"
#include "game/advisor/city_advice.h"
#include "game/buildings/shop_requests.h"
#include "game/island/island.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "popups/popup_manager.h"
#include "properties/objects/building_properties.h"
#include "session/game.h"
#include "ui/shop/building_picture.h"

namespace Mevo {

void CityAdvisorPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    UpdateCurrentAdvise();
}

void CityAdvisorPopup::UpdateCurrentAdvise() {
    const auto advice = CityAdvice::For(CityFigures::Of(_game->Island(), _game->Balance()), _game->Props());
    _suggestedBuilding = advice.suggestedBuilding;
    _adviseText->SetLocalizedString(advice.text);
    _okButtonText->SetLocalizedString(Localization::Key(_suggestedBuilding ? "show_me" : "thank_you"));

    // Just one of the two pictures is active: the building if one is suggested, else the general
    // image.
    _buildingPicture->Object().SetActive(_suggestedBuilding != nullptr);
    _adviseImage->Object().SetActive(!_suggestedBuilding);
    if (_suggestedBuilding) _buildingPicture->Show(*_suggestedBuilding);
    _adviseImage->SetSprite(
        Sprites::Find(advice.topic == CityAdvice::Topic::Expand ? "picture_expansion" : "picture_thumbs_up"));
}

void CityAdvisorPopup::OnOkClicked() {
    // Copied before closing, so that what follows doesn't depend on what the popup still holds.
    const BuildingProperties* suggested = _suggestedBuilding;
    OnCloseClicked();
    if (!suggested) return;
    // The preview has to know the currency, so the island is asked for the price that holds now.
    const bool buyWithGold = _game->Island().PriceOf(*suggested).cost.IsMatchingName(CurrencyType::Gold);
    _game->PopupManager().RequestPopup<PreviewBuildingInfoPopupRequest>(*suggested, buyWithGold);
}

} // namespace Mevo
