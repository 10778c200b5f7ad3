/*
 * Gives popup types their names as text, which the popup manager's error messages and the
 * descriptions of requests print.
 */
#include "popups/popup_type.h"

namespace Mevo {

// The views refer to string literals, so they stay valid for the whole run and callers need not
// copy them.
std::string_view ToString(PopupType type) {
    // There is no default case, so that a compiler that warns about unhandled enumerators can
    // point out a new type that was given no name here.
    switch (type) {
    case PopupType::BigCityAdvisorPopup: return "BigCityAdvisorPopup";
    case PopupType::BuildConfirmPopup: return "BuildConfirmPopup";
    case PopupType::BuildingInfoPopup: return "BuildingInfoPopup";
    case PopupType::BuildingsShopPopup: return "BuildingsShopPopup";
    case PopupType::BuyExpansionPopup: return "BuyExpansionPopup";
    case PopupType::CityAdvisorPopup: return "CityAdvisorPopup";
    case PopupType::CrossPromoPopup: return "CrossPromoPopup";
    case PopupType::DemolishConfirmPopup: return "DemolishConfirmPopup";
    case PopupType::GenericPopup: return "GenericPopup";
    case PopupType::GiftsPopup: return "GiftsPopup";
    case PopupType::IAPShopPopup: return "IAPShopPopup";
    case PopupType::LanguagePopup: return "LanguagePopup";
    case PopupType::LevelUpPopup: return "LevelUpPopup";
    case PopupType::MoreGamesPopup: return "MoreGamesPopup";
    case PopupType::NewsletterPopup: return "NewsletterPopup";
    case PopupType::NotEnoughCurrencyPopup: return "NotEnoughCurrencyPopup";
    case PopupType::NotEnoughMaterialsPopup: return "NotEnoughMaterialsPopup";
    case PopupType::PreviewBuildingInfoPopup: return "PreviewBuildingInfoPopup";
    case PopupType::ReceiveCurrenciesPopup: return "ReceiveCurrenciesPopup";
    case PopupType::RewardListPopup: return "RewardListPopup";
    case PopupType::RewardPopup: return "RewardPopup";
    case PopupType::RoadConfirmPopup: return "RoadConfirmPopup";
    case PopupType::SettingsPopup: return "SettingsPopup";
    case PopupType::ShopPopup: return "ShopPopup";
    case PopupType::SocialPopup: return "SocialPopup";
    case PopupType::SpeedupPopup: return "SpeedupPopup";
    case PopupType::SpendBuildingMaterialsPopup: return "SpendBuildingMaterialsPopup";
    case PopupType::StarterDealsPopup: return "StarterDealsPopup";
    case PopupType::TimewarpPopup: return "TimewarpPopup";
    }
    // Reached by a value that matches no case, such as a number cast to the type. The empty view
    // keeps the function's result defined: a description that reads "PopupType=Mevo.GenericPopup"
    // for a known type then ends that part at "PopupType=Mevo." instead.
    return {};
}

} // namespace Mevo
