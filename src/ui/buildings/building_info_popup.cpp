/*
 * Shows one building's figures and acts on it through its buttons. Opening takes the building from
 * the request, fills the strips and subscribes to the building's events; closing undoes the
 * subscriptions and lets go of the building. Events refresh the strips in between, while a routine
 * keeps the time to the next profit running for a shop. The button handlers check the building's
 * state again, as it may have changed since the popup opened.
 */
#include "ui/buildings/building_info_popup.h"

#include "game/buildings/building.h"
#include "game/buildings/building_requests.h"
#include "game/buildings/shop_requests.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "monetisation/popup_requests.h"
#include "popups/generic_popup_request.h"
#include "popups/popup_manager.h"
#include "properties/objects/building_properties.h"
#include "session/game.h"
#include "ui/shop/building_picture.h"

namespace Mevo {

void BuildingInfoPopup::Fact::Show(std::string key, std::vector<ILocalizedString> args) const {
    root->SetActive(true);
    value->SetLocalizedString(Localization::Format(Localization::Key(std::move(key)), std::move(args)));
}

void BuildingInfoPopup::Fact::Hide() const {
    root->SetActive(false);
}

void BuildingInfoPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto shown = GetRequest<BuildingInfoPopupRequest>();
    _building = shown->Building();
    _picture->Show(shown->BuildingSprite(), _building->ElementType());
    _buildingNameText->SetLocalizedString(Localization::Key(_building->Props().StringReference()));

    UpdateInfoStrings();
    UpdateUpgradeStrings();
    // Besides showing the time to the next profit, this starts the routine that keeps it current.
    OnProfitChanged();
    _upgradeButton->SetActive(HasNextLevel());
    _moveButton->SetActive(CanMove());

    // The level changes both groups: the current figures and what the next level would add.
    _building->UpgradeLevel().UpgradeCompletedEvent.Subscribe(this, [this] {
        UpdateUpgradeStrings();
        UpdateInfoStrings();
    });
    if (auto* house = _building->Residential())
        house->PopulationChangedEvent.Subscribe(this, &BuildingInfoPopup::UpdateInfoStrings);
    if (auto* shop = _building->Commercial()) {
        shop->EmployeesChangedEvent.Subscribe(this, &BuildingInfoPopup::UpdateInfoStrings);
        shop->ProfitChangedEvent.Subscribe(this, &BuildingInfoPopup::OnProfitChanged);
    }
}

void BuildingInfoPopup::Close() {
    // Has to stop before _building is emptied, because the routine uses it after every wait.
    StopRoutine(_periodicUpdateRoutine);
    // The exchange leaves _building null, so a second Close finds nothing to unsubscribe. The
    // local pointer keeps the building alive until its events are cleared.
    if (const auto building = std::exchange(_building, nullptr)) {
        building->UpgradeLevel().UpgradeCompletedEvent.UnsubscribeAll(this);
        if (auto* house = building->Residential()) house->PopulationChangedEvent.UnsubscribeAll(this);
        if (auto* shop = building->Commercial()) {
            shop->EmployeesChangedEvent.UnsubscribeAll(this);
            shop->ProfitChangedEvent.UnsubscribeAll(this);
        }
    }
    Popup::Close();
}

int BuildingInfoPopup::Level() const {
    return _building->UpgradeLevel().Level();
}

bool BuildingInfoPopup::HasNextLevel() const {
    // Levels count from 0 and MaxLevel() is the last of them: with a maximum of 3, level 2 has a
    // next one and level 3 has none. Whoever reads a table at Level() + 1 must ask this first.
    return Level() < _building->Props().MaxLevel();
}

bool BuildingInfoPopup::CanMove() const {
    return _building->IsCompleted() && _building->Props().Moveable();
}

void BuildingInfoPopup::UpdateInfoStrings() {
    // All are hidden first, and only those that apply come back. The loop copies the facts, but
    // the copies point to the same strips. The time to the next profit is left out, since
    // UpdateProfitTimer looks after it.
    for (const Fact& fact : {_happiness, _population, _employees, _profit}) fact.Hide();

    if (const auto* props = dynamic_cast<const HappinessBuildingProperties*>(&_building->Props()))
        _happiness.Show("BUILDING_INFO_ENVPOINTS_LABEL",
                        {Localization::Integer(props->HappinessIncrease().at(Level()))});
    if (const auto* house = _building->Residential())
        _population.Show("BUILDING_INFO_TENANTS_LABEL", {Localization::Integer(house->CurrentPopulation()),
                                                         Localization::Integer(house->PopulationCapacity())});
    if (const auto* shop = _building->Commercial()) {
        const int employees = shop->Employees();
        const int jobs = shop->Jobs();
        const Currency fullProfit = shop->Props().Profit().at(Level()).GetCurrency(CurrencyType::Cash);
        // Profit grows with the share of jobs filled: 3 employees in 8 jobs at a full profit of
        // 200 make 75. A shop without jobs gets zero rather than a division by zero.
        const Currency profit = jobs > 0 ? fullProfit * employees / jobs : Currency::Empty(CurrencyType::Cash);
        _employees.Show("BUILDING_INFO_EMPLOYEES_LABEL",
                        {Localization::Integer(employees), Localization::Integer(jobs)});
        // Multiplied before the division, as these are integers: 3 of 8 gives 300 / 8 = 37, where
        // 3 / 8 would already be 0.
        _profit.Show("BUILDING_INFO_PROFIT_LABEL",
                     {Localization::Currency(profit), Localization::Percentage(jobs > 0 ? employees * 100 / jobs : 0)});
    }
}

void BuildingInfoPopup::UpdateUpgradeStrings() {
    for (const Fact& fact : {_upgrades, _upgradeCost, _upgradeCommunity, _upgradeResidential, _upgradeCommercial})
        fact.Hide();
    const BuildingProperties& props = _building->Props();
    const int level = Level();
    // A building that can't be upgraded at all shows no level, rather than "0 of 0".
    if (props.MaxLevel() > 0)
        _upgrades.Show("BUILDING_INFO_UPGRADES",
                       {Localization::Integer(level), Localization::Integer(props.MaxLevel())});
    // At the last level the cost and the gains stay hidden, and the reads at level + 1 below are
    // never reached.
    if (!HasNextLevel()) return;

    // The tables hold totals for each level, so the gain is a difference: with 2, 4 and 7, going
    // from level 1 to 2 adds 3.
    const auto gain = [&](const auto& perLevel) { return perLevel.at(level + 1) - perLevel.at(level); };
    _upgradeCost.Show(
        "BUILDING_INFO_UPGRADE_COST",
        {Localization::Integer(level + 1), Localization::Currency(props.ConstructionUpgradeCost().at(level + 1))});
    if (const auto* community = dynamic_cast<const CommunityBuildingProperties*>(&props))
        _upgradeCommunity.Show("BUILDING_INFO_COMMUNITY_UPGRADE_LABEL",
                               {Localization::Integer(gain(community->HappinessIncrease()))});
    if (const auto* house = dynamic_cast<const ResidentialBuildingProperties*>(&props))
        _upgradeResidential.Show("BUILDING_INFO_RESIDENTIAL_UPGRADE_LABEL",
                                 {Localization::Integer(gain(house->PopulationIncrease()))});
    if (const auto* shop = dynamic_cast<const CommercialBuildingProperties*>(&props))
        _upgradeCommercial.Show("BUILDING_INFO_COMMERCIAL_UPGRADE_LABEL",
                                {Localization::Integer(gain(shop->MaxEmployees())),
                                 LocalizedCurrency(gain(shop->Profit()), CurrencyType::Cash)});
}

void BuildingInfoPopup::UpdateProfitTimer() {
    const auto* shop = _building->Commercial();
    if (!shop) return _timeUntilProfit.Hide();
    // A shop with no timer under way keeps its strip, at zero.
    const double seconds = shop->NextProfitAction() ? shop->NextProfitAction()->RemainingTimeSeconds() : 0;
    _timeUntilProfit.Show("BUILDING_INFO_TIME_TO_PROFIT_LABEL",
                          {Localization::TimeSpan(TimeSpan::FromSeconds(seconds), false)});
}

void BuildingInfoPopup::OnProfitChanged() {
    // The old routine goes first, so that repeated profit events don't leave several running side
    // by side.
    StopRoutine(_periodicUpdateRoutine);
    UpdateProfitTimer();
    // Only for a shop, as the routine uses Commercial() without a check.
    if (_building->Commercial()) _periodicUpdateRoutine = StartRoutine(PeriodicUpdateRoutine());
}

Routine BuildingInfoPopup::PeriodicUpdateRoutine() {
    // A shop starts its timer without an event, as when its first employee arrives, so this goes on without one too.
    for (;;) {
        // Fetched anew on each round, since the shop may have another timer by then or none. The
        // pointer isn't used after the wait.
        const DelayedAction* timer = _building->Commercial()->NextProfitAction().get();
        // With a timer the wait follows that timer's own progress, otherwise game time.
        Wait second = timer ? timer->WaitForProcessSeconds(1) : _game->Time().WaitForGameSeconds(1);
        co_await std::move(second);
        UpdateProfitTimer();
    }
}

void BuildingInfoPopup::OnUpgradeClicked() {
    if (!_building) return;
    auto& upgradeLevel = _building->UpgradeLevel();
    // Neither a building under construction nor one in the middle of an upgrade can start another.
    const bool isIdle = upgradeLevel.State() == UpgradeState::Completed && _building->IsCompleted();
    if (!isIdle || !HasNextLevel()) return;

    const Currency& cost = _building->Props().ConstructionUpgradeCost().at(Level() + 1);
    // If the balance falls short, this popup stays open and the request names the cost that
    // couldn't be met.
    if (!_game->Balance().CanSpendCurrencies(cost, false)) {
        _game->PopupManager().RequestPopup<NotEnoughCurrencyPopupRequest>(cost);
    } else if (upgradeLevel.CanUpgrade()) {
        upgradeLevel.StartUpgrade();
        OnCloseClicked();
    }
}

void BuildingInfoPopup::OnMoveClicked() {
    // Closing empties _building, so the request below needs a pointer of its own. CanMove() reads
    // the member and is therefore asked before the close.
    const auto building = _building;
    if (!building || !CanMove()) return;
    OnCloseClicked();
    _game->PopupManager().RequestPopup<BuildConfirmPopupRequest>(building);
}

void BuildingInfoPopup::OnDemolishClicked() {
    if (!_building) return;
    // Nothing is demolished yet; that waits for the green button. This popup stays open under the
    // question.
    ShowMessage(_game->PopupManager(),
                {.Title = Localization::Key("demolish"),
                 .Bodytext = Localization::Format(Localization::Key("demolish.confirm"),
                                                  {Localization::Key(_building->Props().StringReference())}),
                 .Greentext = Localization::Key("ALERT_GENERIC_OK"),
                 .GreenAction = {this, &BuildingInfoPopup::Demolish},
                 .Redtext = Localization::Key("ALERT_GENERIC_CANCEL")});
}

void BuildingInfoPopup::Demolish() {
    const auto building = _building;
    // The popup may have been closed while the question was up, and then there is no building left
    // to act on.
    if (!building) return;
    // Closed first, so that its subscriptions are gone before the demolition changes the building.
    OnCloseClicked();
    building->Construction().StartDemolishingBuilding();
}

} // namespace Mevo
