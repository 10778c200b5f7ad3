// Names a popup view, so that models can ask for one without seeing it.
#pragma once

#include <string_view>

namespace Mevo {

enum class PopupType {
    BigCityAdvisorPopup,
    BuildConfirmPopup,
    BuildingInfoPopup,
    BuildingsShopPopup,
    BuyExpansionPopup,
    CityAdvisorPopup,
    CrossPromoPopup,
    DemolishConfirmPopup,
    GenericPopup,
    GiftsPopup,
    IAPShopPopup,
    LanguagePopup,
    LevelUpPopup,
    MoreGamesPopup,
    NewsletterPopup,
    NotEnoughCurrencyPopup,
    NotEnoughMaterialsPopup,
    PreviewBuildingInfoPopup,
    ReceiveCurrenciesPopup,
    RewardListPopup,
    RewardPopup,
    RoadConfirmPopup,
    SettingsPopup,
    ShopPopup,
    SocialPopup,
    SpeedupPopup,
    SpendBuildingMaterialsPopup,
    StarterDealsPopup,
    TimewarpPopup,
};

/// The name of the view's class.
std::string_view ToString(PopupType type);

} // namespace Mevo
