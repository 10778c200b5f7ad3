/*
 * Holds the town's buildings, roads and land, and keeps its lists, the grid and its listeners in
 * step with one another. A town begins either from the balance's start layout or from storage, and
 * both ways go through StartLife, which makes the population and the traffic. From then on changes
 * pass through the Place, Move and Remove methods, which update list and grid first and raise the
 * event afterwards. Each building is followed through its construction and upgrades by a
 * subscription that renews itself at every step, and a demolished one is taken out at the end of
 * that chain.
 */
#include "game/island/island.h"

#include "core/numbers/math_utils.h"
#include "engine/engine.h"
#include "engine/log/log.h"
#include "game/clock/time_keeper.h"
#include "game/economy/balance.h"
#include "game/stats/game_stats.h"
#include "game/traffic/balloon_generator.h"
#include "game/traffic/road_agent_spawner.h"
#include "localization/localization.h"
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"
#include "services/analytics/analytics.h"
#include "services/notifications/notification_scheduler.h"

#include <algorithm>

namespace Mevo {

namespace {

constexpr const char* MAIN_ISLAND_JSON_FILE = "island";

// The event that will end the site's present state. Null once it is demolished, as no step
// follows, and this is what ends the chain in FollowConstruction.
Event<ConstructionSite&>* NextStepEvent(ConstructionSite& site) {
    switch (site.State()) {
    case ConstructionState::Constructing: return &site.ConstructionFinishedEvent;
    case ConstructionState::Constructed: return &site.ConstructionCompletedEvent;
    case ConstructionState::Completed: return &site.DemolishStartedEvent;
    case ConstructionState::Demolishing: return &site.DemolishCompletedEvent;
    default: return nullptr;
    }
}

// Upgrades have no last step: start and completion take turns, so there is always an event to wait
// for.
Event<UpgradeLevel&>& NextStepEvent(UpgradeLevel& level) {
    return level.State() == UpgradeState::Upgrading ? level.UpgradeCompletedEvent : level.UpgradeStartedEvent;
}

} // namespace

struct Island::Saved {
    // Those of a kind that this balance does not know are written back as they were.
    static constexpr auto Buildings =
        Field<Island>(StoredField<std::vector<StorageDictionary>>{"Buildings"}, [](const Island& island) {
            // The known buildings go first, so one of an unknown kind moves behind them at the
            // next save, wherever it stood before.
            std::vector<StorageDictionary> buildings;
            buildings.reserve(island._buildings.size() + island._unknownBuildings.size());
            for (const auto& building : island._buildings) buildings.push_back(building->Serialize());
            buildings.insert(buildings.end(), island._unknownBuildings.begin(), island._unknownBuildings.end());
            return buildings;
        });
    static constexpr auto Roads = Built(&Island::_roads, "Roads");
    static constexpr auto Expander = Built(&Island::_expander, "Expander");
    static constexpr FieldList Fields{Buildings, Roads, Expander};
};

Island::Island(const CityContext& context)
    : _context(context),
      _islandTiles(MAIN_ISLAND_JSON_FILE),
      _grid(_islandTiles.GridElements()),
      _expander(std::make_unique<Mevo::Expander>(LandContext())) {
    // What StartLife makes must exist before the first building and road of the layout are placed
    // and announced.
    StartLife();
    LayOutStart();
    _context.notificationScheduler.RegisterNotificationBearer(*this);
}

Island::Island(StorageDictionary storage, const CityContext& context)
    : _context(context),
      _storage(Saved::Fields.Require(storage)),
      _islandTiles(MAIN_ISLAND_JSON_FILE),
      _grid(_islandTiles.GridElements()),
      _roads(storage.GetModels(Saved::Roads.key, [](StorageDictionary road) { return std::make_shared<Road>(road); })),
      _expander(std::make_unique<Mevo::Expander>(Saved::Expander.In(storage))) {
    // Whatever does not fit stays off the grid, which says so, and is saved again as it was.
    OffTheGrid offTheGrid;
    Engine& engine = Engine::Current();
    for (const auto& road : _roads) { // first, since each building looks for one beside it
        // Asked once for each road and building, so that quitting need not wait until a large town
        // has been restored.
        engine.StopIfQuitRequested();
        road->ResolveDependencies(*this);
        offTheGrid.Note(_grid.TryAddGridObject(*road));
    }
    for (const StorageDictionary& building :
         storage.GetModels(Saved::Buildings.key, [](StorageDictionary each) { return each; })) {
        engine.StopIfQuitRequested();
        Restore(building, offTheGrid);
    }
    offTheGrid.Tell();
    // The land is ready before StartLife subscribes to it and hands the whole island to the
    // population and the traffic. The restored buildings have entered without a
    // BuildingAddedEvent, so they too are in place by then.
    _expander->ResolveDependencies(LandContext());
    StartLife();
    _context.notificationScheduler.RegisterNotificationBearer(*this);
}

Island::~Island() = default;

ExpanderContext Island::LandContext() const {
    return {_grid, _context.balance, _context.properties, _context.gameStats.LevelStats(), _context.popupManager};
}

void Island::StartLife() {
    _population = std::make_unique<Mevo::Population>(_context.properties, *this, _context.balance.XPLevel());
    _context.timeKeeper.SetIdleProbe({_population.get(), &Population::IsSettled});
    _expander->ExpansionUnlockedEvent.Subscribe(this, &Island::OnExpansionUnlocked);
    // Made before the balloon generator, which takes a reference to it.
    _roadAgentSpawner = std::make_unique<Mevo::RoadAgentSpawner>(*this, _context.timeKeeper);
    _balloonGenerator = std::make_unique<Mevo::BalloonGenerator>(_context.balance, _context.timeKeeper,
                                                                 *_roadAgentSpawner, _context.properties);
}

void Island::LayOutStart() {
    for (const auto* start : _context.properties.StartBuildings()) {
        const auto* kind = _context.properties.GetProperties<BuildingProperties>(start->BuildingName());
        // A start building whose kind the balance does not know is left out.
        if (!kind) continue;
        PlaceBuilding(std::make_shared<Building>(*kind, ConstructionState::Constructed, start->Position(),
                                                 start->IsFlipped(), _expander->IsOpenIndex(start->Position()), *this));
    }
    // Roads may come after the buildings here, because PlaceRoad refreshes the road flags of its
    // neighbours. The constructor that restores a town adds its roads without that step and has to
    // put them first.
    for (const auto* start : _context.properties.StartRoads())
        PlaceRoad(std::make_shared<Road>(*this, start->Position(), start->RoadType(), start->Variation()));
}

void Island::OffTheGrid::Note(std::optional<std::string> failure) {
    // Only the first message is kept and the rest are counted, so the memory used does not grow
    // with the number of failures.
    if (failure && count++ == 0) first = *std::move(failure);
}

// A damaged save may put a hundred thousand things in one place.
void Island::OffTheGrid::Tell() const {
    // Three failures give the first message followed by "So are 2 more of the town."; none gives
    // no message.
    if (count == 1) Log::Error("{}", first);
    if (count > 1) Log::Error("{} So are {} more of the town.", first, count - 1);
}

void Island::Restore(StorageDictionary building, OffTheGrid& offTheGrid) {
    // Checked before the kind is looked up, so a demolished building is dropped from the next save
    // even if its kind is unknown.
    if (Building::IsStoredAsDemolished(Building::RequireStored(building))) return;
    if (const auto* kind = _context.properties.GetProperties<BuildingProperties>(Building::StoredName(building)))
        Enter(std::make_shared<Building>(*kind, building, *this), &offTheGrid);
    else
        _unknownBuildings.push_back(building);
}

StorageDictionary Island::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

Island::Price Island::PriceOf(const BuildingProperties& kind) const {
    const Currency& gold = kind.ConstructionGoldCost();
    // The normal price holds below the limit, and at any count for a kind without a gold price.
    // With a MaxFacilities of 2, the first two cost ConstructionCost and the third costs gold.
    if (gold.IsEmpty() || GetBuildingCount(kind) < kind.MaxFacilities())
        return {kind.ConstructionCost(), Drain::BuyBuilding};
    // A limit of 0 means that the kind is sold for gold from the first one on, which counts as an
    // ordinary building purchase. Gold paid to go beyond a real limit is passed on as Drain::None.
    return {gold, kind.MaxFacilities() == 0 ? Drain::BuyBuilding : Drain::None};
}

std::shared_ptr<Building> Island::BuyAndPlaceBuilding(const BuildingProperties& kind, GridIndex index, bool isFlipped) {
    // Worked out once and used to the end: placing the building may raise the count that PriceOf
    // goes by, and the analytics must report what was paid.
    const Price price = PriceOf(kind);
    // A building earns its experience as it is made, so it is made only when the payment is sure to go through.
    std::shared_ptr<Building> building;
    if (_context.balance.CanSpendCurrencies(price.cost, false))
        building = std::make_shared<Building>(kind, ConstructionState::Constructing, index, isFlipped, true, *this);
    // Called even when the check above has failed, with `building` still null; the refusal then
    // ends the purchase here, with nothing placed or counted.
    if (!_context.balance.SpendCurrencies(price.cost, false, price.drain)) return nullptr;
    PlaceBuilding(building);
    _context.gameStats.CountBoughtBuilding(kind.Type());
    Analytics::SpendVirtualCurrency(price.cost, Analytics::ItemNamePurchaseBuilding);
    return building;
}

void Island::PlaceBuilding(std::shared_ptr<Building> building) {
    if (building->Construction().State() == ConstructionState::Demolished) return;
    Enter(building);
    // Raised last, so that listeners find the building in the list and on the grid. Restored
    // buildings go through Enter alone and are not announced.
    BuildingAddedEvent.Raise(*building);
}

void Island::Enter(std::shared_ptr<Building> entering, OffTheGrid* offTheGrid) {
    // The building joins the list whether or not it fits on the grid, and so is saved again. The
    // reference is to the building, not to the list's pointer, so it stays valid when the list
    // grows.
    Building& building = *_buildings.emplace_back(std::move(entering));
    if (offTheGrid)
        offTheGrid->Note(_grid.TryAddGridObject(building));
    else
        _grid.AddGridObject(building);

    FollowConstruction(building);
    FollowUpgrades(building);
}

// Only the next step is listened for, so the island speaks after those who have followed the building all along.
void Island::FollowConstruction(Building& building) {
    auto* next = NextStepEvent(building.Construction());
    if (!next) return;
    // Relies on the site changing its state before it raises the event: FollowConstruction then
    // picks the following one. A site under construction is first heard at
    // ConstructionFinishedEvent and, now Constructed, next at ConstructionCompletedEvent.
    next->Subscribe(this, [this, next, &building] {
        next->UnsubscribeAll(this);
        FollowConstruction(building);
        ConstructionStateChangedEvent.Raise(building);
        // Removal comes after the event, so listeners still find the demolished building on the
        // island while they handle its last change.
        if (building.Construction().State() == ConstructionState::Demolished) RemoveBuilding(building);
    });
}

void Island::FollowUpgrades(Building& building) {
    auto& next = NextStepEvent(building.UpgradeLevel());
    next.Subscribe(this, [this, &next, &building] {
        next.UnsubscribeAll(this);
        FollowUpgrades(building);
        UpgradeStateChangedEvent.Raise(building);
    });
}

void Island::RemoveBuilding(Building& building) {
    // The list may hold the last other share, and the building is still needed for the grid and
    // the event below.
    const auto held = building.shared_from_this();
    // Someone else may keep the building alive after this, and its later steps must no longer
    // reach the island.
    if (auto* next = NextStepEvent(building.Construction())) next->UnsubscribeAll(this);
    NextStepEvent(building.UpgradeLevel()).UnsubscribeAll(this);
    std::erase(_buildings, held);
    _grid.RemoveGridObject(building);
    BuildingRemovedEvent.Raise(building);
}

void Island::MoveBuilding(Building& building, GridIndex newIndex) {
    // Read before the move, as Area() gives the new place afterwards and listeners are told the
    // old one.
    const GridIndex oldIndex = building.Area().Index;
    building.MoveTo(newIndex);
    building.SetHasRoad(HasAdjacentRoad(building.Area()));
    BuildingMovedEvent.Raise(building, oldIndex);
}

void Island::PlaceRoad(std::shared_ptr<Road> road) {
    _roads.push_back(road);
    _grid.AddGridObject(*road);
    RoadAddedEvent.Raise(*road);
    // Last, once the road is in the list and on the grid, so that the neighbours' search for a
    // road can find it.
    UpdateRoadFlagsAround(road->Area().Index);
}

void Island::RemoveRoad(Road& road) {
    // Read beforehand, because the road may be destroyed when TakeOut returns.
    const GridIndex index = road.Area().Index;
    TakeOut(road);
    UpdateRoadFlagsAround(index);
}

void Island::ReplaceRoad(Road& road, std::shared_ptr<Road> replacement) {
    // The old road has to go first, or the grid would refuse the new one as overlapping. Only the
    // neighbours of the replacement get their flags refreshed, so it is expected on the same spot.
    TakeOut(road);
    PlaceRoad(std::move(replacement));
}

void Island::TakeOut(Road& road) {
    // Keeps the road alive until the event has been raised. The road flags of its neighbours are
    // left to the caller.
    const auto held = road.shared_from_this();
    std::erase(_roads, held);
    _grid.RemoveGridObject(road);
    RoadRemovedEvent.Raise(road);
}

void Island::UpdateRoadFlagsAround(GridIndex index) const {
    // Each neighbour is checked again along its whole area instead of simply being switched: a
    // building with roads on two sides keeps its flag when one of them goes.
    for (const Direction side : {Direction::NW, Direction::SE, Direction::NE, Direction::SW})
        if (auto* building = _grid.Find<Building>(index.GetNeighbor(side)))
            building->SetHasRoad(HasAdjacentRoad(building->Area()));
}

void Island::OnExpansionUnlocked(const Expansion& expansion) const {
    // GetInArea also returns buildings that only reach into the block, so a single element on it
    // is enough to unlock one.
    for (IGridObject* object : _grid.GetInArea(expansion.Area()))
        if (auto* building = dynamic_cast<Building*>(object); building && !building->Unlocked()) building->Unlock();
}

void Island::SetShowUpgradeLevelBalloons(bool show) {
    // The event is raised only on a real change, so setting the same value again costs listeners
    // nothing.
    if (std::exchange(_showUpgradeLevelBalloons, show) != show) ShowUpgradeLevelBalloonsEvent.Raise(show);
}

void Island::SetHideBuildingSprites(bool hide) {
    if (std::exchange(_hideBuildingSprites, hide) != hide) HideBuildingSpritesEvent.Raise(hide);
}

std::vector<NotificationData> Island::GetNotifications() {
    // One notice covers all shops and is timed by the slowest: with 60, 300 and 120 seconds left
    // it is set for 300. With no profit under way there is none.
    double longest = 0;
    for (const auto& building : _buildings)
        if (const CommercialBuilding* shop = building->Commercial(); shop && shop->NextProfitAction())
            longest = std::max(longest, shop->NextProfitAction()->RemainingRealTimeSeconds());
    if (longest <= 0) return {};
    return {{NotificationId::ProfitReady, NotificationChannelId::Profit, MathUtils::RoundToInt(longest),
             Localization::Key("notification_commercial_buildings_ready").Translate(), false}};
}

} // namespace Mevo
