/*
 * Moves a building through Constructing, Constructed, Completed, Demolishing and Demolished. A new
 * building enters by Begin; a stored one gets its fields in the constructor and its timer in
 * ResolveDependencies. The two timed states each hold an UpspeedableProcess, whose end calls
 * ConstructBuilding or DemolishBuilding, while CompleteBuilding and StartDemolishingBuilding take
 * the steps in between. These four set the new state before they raise their event, so a handler
 * that asks for the state reads the new one.
 */
#include "game/buildings/construction_site.h"

#include "core/numbers/math_utils.h"
#include "engine/log/log.h"
#include "game/buildings/building.h"
#include "game/economy/balance.h"
#include "localization/localization.h"
#include "persistence/storage/stored_field.h"
#include "services/notifications/notification_scheduler.h"

namespace Mevo {

struct ConstructionSite::Saved {
    static constexpr auto State = Field(&ConstructionSite::_state, "ConstructionState", ConstructionState::Constructing,
                                        Within(ConstructionState::Constructing, ConstructionState::Demolished));
    // A timer needs the city context and a method to call at its end, so ResolveDependencies
    // builds both kinds, using the keys named here.
    static constexpr auto Construction = BuiltIfHeld(&ConstructionSite::_constructionProcess, "ConstructionProcess");
    static constexpr auto Demolition = BuiltIfHeld(&ConstructionSite::_demolishProcess, "DemolishProcess");
    static constexpr FieldList Fields{State, Construction, Demolition};
};

ConstructionSite::ConstructionSite(Mevo::Building& building, StorageDictionary storage)
    : _building(building), _storage(storage) {
    Saved::Fields.Restore(storage, *this);
}

// Answers from the dictionary alone, without making a site. A dictionary that lacks the key
// matches Constructing, the value named for an absent one.
bool ConstructionSite::IsStoredAs(const StorageDictionary& storage, ConstructionState state) {
    // Unchecked, since the building that is then made checks it, and says so once.
    return storage.Get<ConstructionState>(Saved::State.field.key, Saved::State.field.absent) == state;
}

void ConstructionSite::Begin(ConstructionState startState) {
    // With nothing to pay, the stop at Constructed is skipped. No event tells of it, so callers
    // have to read the state afterwards.
    _state =
        startState == ConstructionState::Constructed && CompletionIsFree() ? ConstructionState::Completed : startState;
    if (_state == ConstructionState::Constructing) {
        _constructionProcess = std::make_shared<UpspeedableProcess>(
            Context(), Props().ConstructionTimeSeconds(), 1, 1.0f, Action(this, &ConstructionSite::ConstructBuilding),
            Drain::SpeedupConstruction);
        FollowConstruction();
    }
    // Earned here and not in ResolveDependencies, so loading a save does not earn it a second
    // time.
    if (const Currency& xp = Props().ConstructionXP().front(); !xp.IsEmpty()) Balance().EarnCurrencies(xp, &_building);
}

void ConstructionSite::ResolveDependencies() {
    // Every save holds the timer of the step that the site is in.
    const auto restore = [this](const auto& process, void (ConstructionSite::*finish)(), Drain drain) {
        // An empty storage has no timer to ask for. Otherwise the key of the step's timer has to
        // be there before it is read.
        if (!_storage.IsEmpty()) _storage.Require({process.key});
        return UpspeedableProcess::Restore(process.In(_storage), Context(), {this, finish}, drain);
    };
    if (_state == ConstructionState::Constructing) {
        _constructionProcess =
            restore(Saved::Construction, &ConstructionSite::ConstructBuilding, Drain::SpeedupConstruction);
        FollowConstruction();
    } else if (_state == ConstructionState::Demolishing) {
        _demolishProcess = restore(Saved::Demolition, &ConstructionSite::DemolishBuilding, Drain::SpeedupDemolish);
    }
}

// Shared by new and restored sites. The timer must already be set, since it is used at once, and
// ConstructBuilding ends the registration made here.
void ConstructionSite::FollowConstruction() {
    _constructionProcess->SetSpeedupReward(Props().SpeedupXP().front(), &_building);
    Context().notificationScheduler.RegisterNotificationBearer(*this);
}

StorageDictionary ConstructionSite::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

const CityContext& ConstructionSite::Context() const {
    return _building.Context();
}

const BuildingProperties& ConstructionSite::Props() const {
    return _building.Props();
}

const Currencies& ConstructionSite::BuildingMaterials() const {
    return Props().BuildingMaterials();
}

bool ConstructionSite::CanSpendBuildingMaterials() const {
    return Balance().CanSpendCurrencies(BuildingMaterials(), false);
}

void ConstructionSite::ConstructBuilding() {
    // Keeps the building alive to the end, because CompletionIsFree still reads its properties
    // after the handlers have run.
    const auto building = _building.shared_from_this();
    // Dropped before the event, so handlers find no construction timer on a Constructed site and
    // GetNotifications has nothing left to announce.
    _constructionProcess.reset();
    _state = ConstructionState::Constructed;
    Context().notificationScheduler.UnregisterNotificationBearer(*this);
    ConstructionFinishedEvent.Raise(*this);
    // A free building passes through Constructed and Completed in one call, raising both events in
    // that order. If a handler of the first has completed it already, the state check in
    // CompleteBuilding ends this call.
    if (CompletionIsFree()) CompleteBuilding(false);
}

void ConstructionSite::CompleteBuilding(bool purchaseMissingCurrencies) {
    if (_state != ConstructionState::Constructed) return Log::Info("Community building cannot be completed.");
    if (!Balance().SpendCurrencies(BuildingMaterials(), purchaseMissingCurrencies, Drain::MissingGoodsConstruction))
        return;
    _state = ConstructionState::Completed;
    ConstructionCompletedEvent.Raise(*this);
}

void ConstructionSite::StartDemolishingBuilding() {
    if (_state != ConstructionState::Completed) return;
    _state = ConstructionState::Demolishing;
    // Made before the event, so that a handler can already read DemolishProcess.
    _demolishProcess =
        std::make_shared<UpspeedableProcess>(Context(), Props().DemolishTimeSeconds(), 1, 1.0f,
                                             Action(this, &ConstructionSite::DemolishBuilding), Drain::SpeedupDemolish);
    DemolishStartedEvent.Raise(*this);
}

void ConstructionSite::DemolishBuilding() {
    const auto building = _building.shared_from_this(); // the island lets go of it in this event
    _demolishProcess.reset();
    _state = ConstructionState::Demolished;
    if (const auto& upgrade = building->UpgradeLevel().UpgradeProcess()) upgrade->CancelAction();
    DemolishCompletedEvent.Raise(*this);
}

std::vector<NotificationData> ConstructionSite::GetNotifications() {
    if (!_constructionProcess) return {};
    return {{NotificationId::ComeBack, NotificationChannelId::General,
             MathUtils::RoundToInt(_constructionProcess->RemainingRealTimeSeconds()),
             Localization::Key("notification_building_finished_construction").Translate(), false}};
}

} // namespace Mevo
