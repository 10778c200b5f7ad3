// What a shop adds to its building's view: the profit to collect, and the sign that nobody works there.
#pragma once

#include "engine/input/pointer_events.h"
#include "values/currency.h"

namespace Mevo {

class Building;
class BuildingView;
class CommercialBuilding;

class CommercialBuildingView final : public Component, public IPointerClickHandler {
public:
    static constexpr float XpPlingDelay = 0.7f;
    static constexpr const char* LowCashProfitName = "cash_red";

    explicit CommercialBuildingView(BuildingView& buildingView) : _buildingView(buildingView) {}

    /// Once the shop is completed; taps do nothing until then.
    void Init(Building& building);
    void CollectProfit();
    void OnPointerClick(PointerEventData&) override { CollectProfit(); }

private:
    bool IsUnderstaffed() const;
    void UpdateOverlayIcon();
    void ShowOrUpdateCollectIcon();
    void OnEmployeesChanged();
    Routine ShowXpPling(Currency xp);

    BuildingView& _buildingView;
    /// Part of the building, which the building view keeps alive.
    CommercialBuilding* _commercial = nullptr;
};

} // namespace Mevo
