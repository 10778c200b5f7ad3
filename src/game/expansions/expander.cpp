/*
 * Tracks which blocks of the island are owned and offers the locked blocks beside them for sale.
 * The grid gives quick access by block but only points at expansions; the two lists own them.
 * Buying moves an expansion from the locked list to the owned one, adjusts the counters and the
 * gold surcharge, picks the properties of the next purchase and offers new neighbours. Locked
 * expansions are not saved: Setup derives them again from the owned ones, which needs the context
 * to be in place.
 */
#include "game/expansions/expander.h"

#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"
#include "properties/properties.h"

#include <algorithm>
#include <stdexcept>

namespace Mevo {

namespace {

// Far more than an island has, and few enough that a price or a name made of them cannot overflow.
constexpr auto Purchases = Within(0, 1 << 16);

// Joined with a number to look up an expansion's properties, so it has to match their names.
constexpr std::string_view ExpensionNamePrefix = "expansion";
constexpr std::int64_t BuyWithGoldCostIncrement = 5;

// Steps along the two axes, not a straight line: from (2, 3) to (5, 1) is 3 + 2 = 5.
int Distance(GridIndex from, GridIndex to) {
    return std::abs(from.U - to.U) + std::abs(from.V - to.V);
}

} // namespace

struct Expander::Saved {
    // Holds the start expansions too, so it can be longer than the purchase count.
    static constexpr auto Bought = Built(&Expander::_expansions, "Expansions");
    // Always in gold, whatever the file names.
    static constexpr auto GoldCost = Field<Expander>(
        StoredField<Currency>{"AdditionalGoldCost"},
        [](const Expander& expander) { return expander._additionalGoldCost; },
        [](Expander& expander, Currency cost) {
            expander._additionalGoldCost = Currency(CurrencyType::Gold, cost.Amount());
        });
    static constexpr FieldList Fields{Field(&Expander::_expansionsBought, "ExpansionsBought", 0, Purchases),
                                      Field(&Expander::_cashExpansionsBought, "CashExpansionsBought", 0, Purchases),
                                      Bought, GoldCost};
};

Expander::Expander(const ExpanderContext& context) : _context(context) {
    for (const auto* start : context.properties.StartExpansions())
        _expansions.push_back(std::make_shared<Expansion>(start->Index(), ExpansionState::Unlocked, *this));
    Setup();
}

// Leaves the context empty and the grid unfilled; ResolveDependencies must follow before the
// expander is used.
Expander::Expander(StorageDictionary storage)
    : _storage(storage), _expansions(storage.GetModels(Saved::Bought.key, [](StorageDictionary stored) {
          return std::make_shared<Expansion>(stored);
      })) {
    Saved::Fields.Restore(storage, *this);
}

void Expander::ResolveDependencies(const ExpanderContext& context) {
    _context.emplace(context);
    // Binds the stored expansions before Setup enters them in the grid and starts offering land.
    for (const auto& expansion : _expansions) expansion->ResolveDependencies(*this);
    Setup();
}

StorageDictionary Expander::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void Expander::Setup() {
    const GridSize elements = _context->grid.Area().Size;
    // Whole blocks only: with blocks 8 elements wide, an island 50 wide has 6, and the last 2
    // elements belong to none.
    _expansionGrid = GridArray<Expansion*>({elements.U / Expansion::Size.U, elements.V / Expansion::Size.V});
    // One stored beyond the island stays out of play, and is saved again as it was.
    for (const auto& expansion : _expansions) {
        if (_expansionGrid.Contains(expansion->Index()))
            Enter(*expansion);
        else
            Log::RepeatedWarning("expansion outside", "The expansion {} lies outside the island.", expansion->Index());
    }
    UpdateNextExpansion();
    // A second pass, because the grid must already hold all owned blocks. Offering during the
    // first would put a locked expansion on a block whose owned one had not been entered yet.
    for (const auto& expansion : _expansions)
        if (_expansionGrid.Contains(expansion->Index())) OfferNeighbours(*expansion);
}

// The grid stores a bare pointer, so the expansion must already be held by one of the lists.
void Expander::Enter(Expansion& expansion) {
    _expansionGrid[expansion.Index()] = &expansion;
    expansion.BoughtEvent.Subscribe(this, &Expander::OnExpansionBought);
    expansion.UnlockedEvent.Subscribe(this, [this](Expansion& unlocked) { ExpansionUnlockedEvent.Raise(unlocked); });
}

void Expander::UpdateNextExpansion() {
    const Properties& properties = _context->properties;
    // Numbers start at 1 and follow the purchases: after three of them the key is "expansion4".
    // Past the last name the pointer becomes null.
    const std::string key = fmt::format("{}{}", ExpensionNamePrefix, std::int64_t{_expansionsBought} + 1);
    const bool exists = std::ranges::find(properties.ExpansionNames(), key) != properties.ExpansionNames().end();
    _nextExpansionProperties = exists ? properties.GetProperties<ExpansionProperties>(key) : nullptr;
}

void Expander::OfferNeighbours(const Expansion& expansion) {
    for (const Direction side : {Direction::NE, Direction::SE, Direction::SW, Direction::NW}) {
        const GridIndex block = expansion.Index().GetNeighbor(side);
        // The order matters: the bounds check guards the grid access after it. Blocks already
        // taken and blocks without any surface are passed over.
        if (!_expansionGrid.Contains(block) || _expansionGrid[block] || CountSurface(block) == 0) continue;
        // Refers to the expansion itself, not to the list's element, so it stays valid if the list
        // grows.
        Expansion& offered =
            *_lockedExpansions.emplace_back(std::make_shared<Expansion>(block, ExpansionState::Locked, *this));
        // Entered before the event, so that a handler can already find it through GetExpansionAt.
        Enter(offered);
        ExpansionAddedEvent.Raise(offered);
    }
}

void Expander::OnExpansionBought(Expansion& expansion, CurrencyType currencyType) {
    // Added to the owned list before it leaves the locked one, so a shared pointer exists
    // throughout; the erase also looks for this last element.
    _expansions.push_back(expansion.shared_from_this());
    std::erase(_lockedExpansions, _expansions.back());
    ++_expansionsBought;
    const bool withGold = currencyType == CurrencyType::Gold;
    if (!withGold) ++_cashExpansionsBought;
    // Paying with gold makes the surcharge 5 higher, any other currency 5 lower, and never below
    // zero: 10 becomes 15 or 5, and 3 becomes 0.
    const Currency changed = _additionalGoldCost + (withGold ? BuyWithGoldCostIncrement : -BuyWithGoldCostIncrement);
    _additionalGoldCost.SetAmount(std::max<std::int64_t>(0, changed.Amount()));
    // Relies on the count raised above, as the key is made from it.
    UpdateNextExpansion();
    OfferNeighbours(expansion);
}

Expansion* Expander::GetExpansionAt(GridIndex index) const {
    // Takes an element's index, not a block's, and gives null outside the grid.
    return _expansionGrid.ValueOr(Expansion::GridIndexToExpansionIndex(index), nullptr);
}

bool Expander::IsOpenIndex(GridIndex index) const {
    const Expansion* expansion = GetExpansionAt(index);
    // Being in the grid is not enough, since locked expansions are entered as well.
    return expansion && expansion->State() == ExpansionState::Unlocked;
}

bool Expander::IsOpenArea(const GridArea& area) const {
    return std::all_of(area.begin(), area.end(), [this](GridIndex index) { return IsOpenIndex(index); });
}

bool Expander::IsWithinBounds(GridIndex block, GridSize size) const {
    // Measured in blocks, unlike IsOpenArea, which goes through elements.
    return GridArea({0, 0}, _expansionGrid.Size()).IsWithinBounds(block, size);
}

int Expander::CountSurface(GridIndex block) const {
    const GridArea area(Expansion::ExpansionIndexToGridIndex(block), Expansion::Size);
    return int(std::count_if(area.begin(), area.end(), [this](GridIndex index) {
        return _context->grid.GetElementType(index) != ElementType::None;
    }));
}

int Expander::RemainingExpansionsCount() const {
    return int(_context->properties.ExpansionNames().size()) - _expansionsBought;
}

bool Expander::CanPurchaseExpansion(const Expansion& expansion) const {
    if (expansion.State() != ExpansionState::Locked) {
        Log::Warning("Cannot purchase expansion. It isn't in the locked state.");
        return false;
    }
    // Compares addresses, so another object for the same block is refused. Whether the player can
    // pay is not looked at here.
    if (std::ranges::any_of(_lockedExpansions, [&](const auto& offered) { return offered.get() == &expansion; }))
        return true;
    Log::Warning("Cannot purchase expansion. It was not created by the Expander.");
    return false;
}

// Walks outwards from start in steps of one block and stops at the first open area that beats
// current. The result names start, along with its distances, and not the open place that was
// found.
Expander::NearestExpansion Expander::GetNearestExpansion(GridIndex start, GridSize size, GridIndex focusPoint,
                                                         const NearestExpansion& current) const {
    GridIndex at = start;
    Direction direction = Direction::SE;
    // The loop has no step of its own; CalculateNext advances the position, the length and the
    // limit.
    for (int length = 0, limit = 1; limit <= 2 * _expansionGrid.Size().U;) {
        const int toStart = Distance(start, at);
        const int toFocus = Distance(focusPoint, at);
        // The distance to start decides and the one to the focus only breaks ties: (8, 20) beats
        // (8, 24) but loses to (7, 90). Comparing first saves the costlier area check.
        if (std::pair(toStart, toFocus) < std::pair(current.DistanceToNearestOpenExpansion, current.DistanceToFocus) &&
            IsOpenArea(at, size))
            return {start.U, start.V, toFocus, toStart};
        direction =
            EnumExtentions::CalculateNext(direction, at.U, at.V, length, limit, Expansion::Size.U, Expansion::Size.V);
    }
    return current;
}

} // namespace Mevo
