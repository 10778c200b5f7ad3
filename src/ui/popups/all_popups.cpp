/*
 * Makes the table that pairs each popup type with a function able to build that popup on a given
 * scene object. Making the table builds no popup; the view is added only when an entry's function
 * is called. Most popups need nothing for their constructor, while a few are given the session
 * object or a view of the world from the context.
 */
#include "ui/popups/all_popups.h"

#include "ui/adverts/cross_promo_popup.h"
#include "ui/advisor/city_advisor_popup.h"
#include "ui/buildings/building_info_popup.h"
#include "ui/buildings/speedup_popup.h"
#include "ui/level_up/level_up_popup.h"
#include "ui/materials/not_enough_materials_popup.h"
#include "ui/materials/spend_building_materials_popup.h"
#include "ui/popups/generic_popup.h"
#include "ui/rewards/receive_currencies_popup.h"
#include "ui/rewards/reward_popups.h"
#include "ui/settings/settings_popup.h"
#include "ui/shop/buildings_shop_popup.h"
#include "ui/shop/buy_expansion_popup.h"
#include "ui/shop/preview_building_info_popup.h"
#include "ui/shop/shop_popup.h"
#include "ui/social/social_popups.h"
#include "ui/store/iap_shop_popup.h"
#include "ui/store/not_enough_currency_popup.h"
#include "ui/store/starter_deals_popup.h"
#include "ui/timewarp/timewarp_popup.h"
#include "ui/tools/build_confirm_popup.h"
#include "ui/tools/demolish_confirm_popup.h"
#include "ui/tools/road_confirm_popup.h"
#include "world/world_layout.h"

namespace Mevo {

namespace {

/// The constructor's arguments must outlive the scene.
template <class View, class... Args>
PopupTemplate Template(PopupType type, Args&... args) {
    // Each argument is captured by reference to the object that the caller passed, not to the
    // parameter, so the function stays usable after Template returns. Nothing is copied and no
    // lifetime is extended. The view is built by Add on the root, which therefore owns it, and the
    // function returns it as a plain Popup.
    return {type, [&args...](SceneObject& root) -> Popup& { return root.Add<View>(args...); }};
}

} // namespace

// The context itself is read only while the list is made and may be a temporary, but the Dravona
// and the World that it refers to must live as long as the entries can be used. The view class and
// the PopupType of an entry are not checked against each other by the compiler, so a wrong pair
// would build the wrong window for a request. A new popup needs its header above and an entry
// here.
std::vector<PopupTemplate> AllPopups(const PopupContext& context) {
    return {
        Template<GenericPopup>(PopupType::GenericPopup),
        Template<IAPShopPopup>(PopupType::IAPShopPopup, context.dravona),
        Template<NotEnoughCurrencyPopup>(PopupType::NotEnoughCurrencyPopup, context.dravona),
        Template<StarterDealsPopup>(PopupType::StarterDealsPopup, context.dravona),
        Template<SocialPopup>(PopupType::SocialPopup),
        Template<GiftsPopup>(PopupType::GiftsPopup),
        Template<NewsletterPopup>(PopupType::NewsletterPopup),
        Template<MoreGamesPopup>(PopupType::MoreGamesPopup),
        Template<CrossPromoPopup>(PopupType::CrossPromoPopup),
        Template<ShopPopup>(PopupType::ShopPopup),
        Template<BuildingsShopPopup>(PopupType::BuildingsShopPopup),
        Template<PreviewBuildingInfoPopup>(PopupType::PreviewBuildingInfoPopup),
        Template<BuyExpansionPopup>(PopupType::BuyExpansionPopup),
        Template<RoadConfirmPopup>(PopupType::RoadConfirmPopup),
        Template<BuildConfirmPopup>(PopupType::BuildConfirmPopup, context.world.builderView),
        Template<DemolishConfirmPopup>(PopupType::DemolishConfirmPopup, context.world.demolisherView),
        Template<BigCityAdvisorPopup>(PopupType::BigCityAdvisorPopup),
        Template<CityAdvisorPopup>(PopupType::CityAdvisorPopup),
        Template<BuildingInfoPopup>(PopupType::BuildingInfoPopup),
        Template<SpeedupPopup>(PopupType::SpeedupPopup),
        Template<LevelUpPopup>(PopupType::LevelUpPopup),
        Template<NotEnoughMaterialsPopup>(PopupType::NotEnoughMaterialsPopup),
        Template<SpendBuildingMaterialsPopup>(PopupType::SpendBuildingMaterialsPopup),
        Template<ReceiveCurrenciesPopup>(PopupType::ReceiveCurrenciesPopup),
        Template<RewardPopup>(PopupType::RewardPopup),
        Template<RewardListPopup>(PopupType::RewardListPopup),
        Template<SettingsPopup>(PopupType::SettingsPopup),
        Template<LanguagePopup>(PopupType::LanguagePopup),
        Template<TimewarpPopup>(PopupType::TimewarpPopup),
    };
}

} // namespace Mevo
