/*
 * Turns a shop's profit and staffing into overlay icons, and a tap into collected profit. After
 * Init, changes in the model's profit and employees drive the icons through the two subscriptions.
 * Collecting goes the other way, from a tap on the building or on the profit icon into the model,
 * and ends in a sound and floating plings.
 */
#include "world/buildings/commercial_building_view.h"

#include "game/audio/audio_player.h"
#include "game/buildings/building.h"
#include "localization/localization.h"
#include "world/buildings/building_view.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_pling.h"
#include "world/overlays/overlay_reward_icons.h"

namespace Mevo {

void CommercialBuildingView::Init(Building& building) {
    _commercial = building.Commercial();
    if (!building.IsCompleted()) return; // stored while being demolished

    // Drawn once by hand, because the subscriptions report only later changes; OnEmployeesChanged
    // is called below for the same reason.
    UpdateOverlayIcon();
    _commercial->ProfitChangedEvent.Subscribe(this, &CommercialBuildingView::UpdateOverlayIcon);
    _commercial->EmployeesChangedEvent.Subscribe(this, &CommercialBuildingView::OnEmployeesChanged);
    OnEmployeesChanged();
}

void CommercialBuildingView::CollectProfit() {
    if (!_commercial) return;
    // Copied before collecting, so that the plings show the amounts as they stood before the model
    // was asked to hand them over.
    const Currencies profit = _commercial->CurrentProfit();
    if (!_commercial->CollectProfit(this)) return;

    PlaySound(Clip::CashRegister);
    if (profit.GetValue(CurrencyType::Cash) > 0) {
        const auto type = IsUnderstaffed() ? OverlayPlingType::LowCashPling : OverlayPlingType::CashPling;
        _buildingView.PlingManager().SpawnPling(type, LocalizedCurrency(profit, CurrencyType::Cash));
    }
    if (profit.GetValue(CurrencyType::XP) > 0) StartRoutine(ShowXpPling(profit.GetCurrency(CurrencyType::XP)));
}

bool CommercialBuildingView::IsUnderstaffed() const {
    // With 3 employees for 5 jobs this is true; with 5 for 5, or with no jobs at all, it is false.
    return _commercial->Employees() < _commercial->Jobs();
}

void CommercialBuildingView::UpdateOverlayIcon() {
    if (!_buildingView.Building().IsCompleted()) return;
    // Only cash counts here: profit that holds nothing but XP shows no icon.
    if (_commercial->CurrentProfit().GetValue(CurrencyType::Cash) != 0)
        ShowOrUpdateCollectIcon();
    else
        _buildingView.IconManager().RemoveIconIfShown(OverlayIconType::Profit);
}

void CommercialBuildingView::ShowOrUpdateCollectIcon() {
    OverlayIconManager& icons = _buildingView.IconManager();
    // The icon is set only once, but its Init below runs on every update, so that its look follows
    // the staffing.
    if (!icons.IsShowingIcon(OverlayIconType::Profit))
        icons.SetIcon(OverlayIconType::Profit, {this, &CommercialBuildingView::CollectProfit});
    if (auto* const icon = dynamic_cast<OverlayProfitIcon*>(icons.GetIcon(OverlayIconType::Profit)))
        icon->Init(IsUnderstaffed() ? LowCashProfitName : "cash", this);
}

void CommercialBuildingView::OnEmployeesChanged() {
    OverlayIconManager& icons = _buildingView.IconManager();
    if (_commercial->Employees() > 0)
        icons.RemoveIconIfShown(OverlayIconType::NoEmployees);
    else if (!icons.IsShowingIcon(OverlayIconType::NoEmployees))
        icons.SetIcon(OverlayIconType::NoEmployees);
}

// The currency is taken by value because the routine outlives its caller: a reference into the
// caller's local profit would dangle after the wait.
Routine CommercialBuildingView::ShowXpPling(Currency xp) {
    co_await Seconds(XpPlingDelay);
    _buildingView.PlingManager().SpawnPling(OverlayPlingType::XpPling, LocalizedCurrency(xp));
}

} // namespace Mevo
