// One block of 8 by 8 elements of land, on offer or owned.
#pragma once

#include "game/grid/grid_object.h"
#include "persistence/storage/storage_dictionary.h"
#include "values/currency.h"

#include <memory>
#include <optional>

namespace Mevo {

class Balance;
class Expander;
class ExpansionProperties;
class PopupManager;

enum class ExpansionState { Locked = 0, Bought = 1, Unlocked = 2 };

/// Never entered in the island's grid, and never moved or flipped.
class Expansion final : public IGridObject, public ICanSerialize, public std::enable_shared_from_this<Expansion> {
public:
    static constexpr GridSize Size{8, 8};

    /// Throws std::invalid_argument for the state Bought.
    Expansion(GridIndex index, ExpansionState state, Mevo::Expander& expander);
    explicit Expansion(StorageDictionary storage);
    void ResolveDependencies(Mevo::Expander& expander);
    StorageDictionary Serialize() override;

    /// Rounds towards zero, so the elements just before the grid count as block 0.
    static GridIndex GridIndexToExpansionIndex(GridIndex index) { return {index.U / Size.U, index.V / Size.V}; }
    static GridIndex ExpansionIndexToGridIndex(GridIndex index) { return {index.U * Size.U, index.V * Size.V}; }

    Mevo::ElementType ElementType() const override { return ElementType::None; }
    GridArea Area() const override { return {ExpansionIndexToGridIndex(_index), Size}; }
    bool IsFlipped() const override { return false; }

    /// Counted in blocks.
    GridIndex Index() const { return _index; }
    ExpansionState State() const { return _state; }
    Mevo::Expander& Expander() const { return *_expander; }
    Mevo::Balance& Balance() const;
    Mevo::PopupManager& PopupManager() const;

    /// Its own while bought; the next purchase's, if there is one, while locked; null once unlocked.
    const ExpansionProperties* Props() const;
    int GetBuildableTileCount() const;
    /// In cash or gold, scaled by how much of the block is island. Zero without properties.
    Currency GetCost(CurrencyType type) const;

    /// Pays, and unlocks at once.
    bool Purchase(CurrencyType withCurrencyType);
    bool Unlock(bool purchaseMissingCurrencies = false);

    Event<Expansion&, CurrencyType> BoughtEvent;
    Event<Expansion&> UnlockedEvent;

private:
    struct Saved;

    StorageDictionary _storage;
    Mevo::Expander* _expander = nullptr;
    GridIndex _index;
    ExpansionState _state;
    const ExpansionProperties* _props = nullptr;
    mutable std::optional<int> _buildableTileCount;
};

} // namespace Mevo
