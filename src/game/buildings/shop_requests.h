// The requests that lead from the shop's menu to a building on the island, and the one for the demolish bar.
#pragma once

#include "popups/popup_request.h"
#include "values/shop_category.h"

#include <memory>

namespace Mevo {

class Building;
class BuildingProperties;

class ShopPopupRequest final : public PopupRequest {
public:
    ShopPopupRequest() : PopupRequest(PopupType::ShopPopup, {.enqueue = true}) {}
};

class BuildingsShopPopupRequest final : public PopupRequest {
public:
    explicit BuildingsShopPopupRequest(ShopCategory category, const BuildingProperties* scrollToBuilding = nullptr)
        : PopupRequest(PopupType::BuildingsShopPopup, {.hideChildPopups = true}),
          _category(category),
          _scrollToBuilding(scrollToBuilding) {}

    ShopCategory Category() const { return _category; }
    /// Null leaves the list where the player last had it.
    const BuildingProperties* ScrollToBuilding() const { return _scrollToBuilding; }

private:
    ShopCategory _category;
    const BuildingProperties* _scrollToBuilding;
};

class PreviewBuildingInfoPopupRequest final : public PopupRequest {
public:
    PreviewBuildingInfoPopupRequest(const BuildingProperties& buildingProps, bool buyWithGold)
        : PopupRequest(PopupType::PreviewBuildingInfoPopup, {}),
          _buildingProps(buildingProps),
          _buyWithGold(buyWithGold) {}

    const BuildingProperties& BuildingProps() const { return _buildingProps; }
    bool BuyWithGold() const { return _buyWithGold; }

private:
    const BuildingProperties& _buildingProps;
    bool _buyWithGold;
};

/// A bar that leaves the whole island in view and its taps to a tool.
inline constexpr PopupPresentation ToolBarPresentation{.enqueue = true,
                                                       .useModalBackground = false,
                                                       .disableGridObjectInteractions = true,
                                                       .hiddenHudRegion = HUDRegion::All};

/// Places a new building or moves one that stands; the other property is null.
class BuildConfirmPopupRequest final : public PopupRequest {
public:
    explicit BuildConfirmPopupRequest(const BuildingProperties& buildingProps)
        : PopupRequest(PopupType::BuildConfirmPopup, ToolBarPresentation), _buildingProps(&buildingProps) {}
    explicit BuildConfirmPopupRequest(std::shared_ptr<Mevo::Building> building)
        : PopupRequest(PopupType::BuildConfirmPopup, ToolBarPresentation), _building(std::move(building)) {}

    const BuildingProperties* BuildingProps() const { return _buildingProps; }
    const std::shared_ptr<Mevo::Building>& Building() const { return _building; }

private:
    const BuildingProperties* _buildingProps = nullptr;
    std::shared_ptr<Mevo::Building> _building;
};

class DemolishConfirmPopupRequest final : public PopupRequest {
public:
    DemolishConfirmPopupRequest() : PopupRequest(PopupType::DemolishConfirmPopup, ToolBarPresentation) {}
};

} // namespace Mevo
