#include "ui/popups/all_popups.h"

#include "ui/popups/generic_popup.h"
#include "ui/shop/buildings_shop_popup.h"
#include "ui/shop/buy_expansion_popup.h"
#include "ui/shop/preview_building_info_popup.h"
#include "ui/shop/shop_popup.h"
#include "ui/tools/road_confirm_popup.h"

namespace Mevo {

namespace {

/// The constructor's arguments must outlive the scene.
template <class View, class... Args>
PopupTemplate Template(PopupType type, Args&... args) {
    return {type, [&args...](SceneObject& root) -> Popup& { return root.Add<View>(args...); }};
}

} // namespace

std::vector<PopupTemplate> AllPopups([[maybe_unused]] const PopupContext& context) {
    return {
        Template<GenericPopup>(PopupType::GenericPopup),
        Template<ShopPopup>(PopupType::ShopPopup),
        Template<BuildingsShopPopup>(PopupType::BuildingsShopPopup),
        Template<PreviewBuildingInfoPopup>(PopupType::PreviewBuildingInfoPopup),
        Template<BuyExpansionPopup>(PopupType::BuyExpansionPopup),
        Template<RoadConfirmPopup>(PopupType::RoadConfirmPopup),
    };
}

} // namespace Mevo
