// The island's blocks of land: which are owned, which are on offer, and what the next one costs.
#pragma once

#include "game/expansions/expansion.h"
#include "game/grid/isometric_grid.h"

#include <limits>
#include <vector>

namespace Mevo {

class LevelStats;
class Properties;

struct ExpanderContext {
    const IsometricGrid& grid;
    Balance& balance;
    const Properties& properties;
    LevelStats& levelStats;
    PopupManager& popupManager;
};

/// Every block beside an owned one that has some island in it is on offer. Only owned blocks are saved.
class Expander final : public ICanSerialize, public Receiver {
public:
    using List = std::vector<std::shared_ptr<Expansion>>;

    /// A block that could hold a building, in the search for the one nearest to open land. Invalid by default.
    struct NearestExpansion {
        static constexpr int None = std::numeric_limits<int>::max();

        /// The element at the block's corner.
        int u = None;
        int v = None;
        int DistanceToFocus = None;
        int DistanceToNearestOpenExpansion = None;

        bool IsValid() const { return u != None && v != None; }
        GridPoint Center() const { return GridArea({u, v}, Expansion::Size).Center(); }
    };

    /// With the balance's start expansions.
    explicit Expander(const ExpanderContext& context);
    explicit Expander(StorageDictionary storage);
    Expander(const Expander&) = delete;
    Expander& operator=(const Expander&) = delete;
    void ResolveDependencies(const ExpanderContext& context);
    StorageDictionary Serialize() override;

    const ExpanderContext& Context() const { return *_context; }

    /// The owned or offered block that holds a grid element; null for any other.
    Expansion* GetExpansionAt(GridIndex index) const;
    bool IsOpenIndex(GridIndex index) const;
    /// Whether all of it lies on unlocked blocks.
    bool IsOpenArea(const GridArea& area) const;
    bool IsOpenArea(GridIndex index, GridSize size) const { return IsOpenArea({index, size}); }
    /// Counted in blocks.
    bool IsWithinBounds(GridIndex block, GridSize size = GridSize::One()) const;
    /// How many elements of a block are part of the island.
    int CountSurface(GridIndex block) const;

    /// Bought or unlocked, in the order in which they were owned.
    const List& Expansions() const { return _expansions; }
    const List& LockedExpansions() const { return _lockedExpansions; }
    Expansion& GetExpansion(int index) const { return *_expansions.at(index); }
    Expansion& GetLockedExpansion(int index) const { return *_lockedExpansions.at(index); }
    int ExpansionCount() const { return int(_expansions.size()); }
    int LockedExpansionCount() const { return int(_lockedExpansions.size()); }

    int BoughtExpansions() const { return _expansionsBought; }
    int BoughtCashExpansions() const { return _cashExpansionsBought; }
    int RemainingExpansionsCount() const;
    /// Rises with each purchase for gold and falls with each for cash.
    const Currency& AdditionalGoldCost() const { return _additionalGoldCost; }
    /// The price list goes by the number of the purchase, whichever block it is. Null past its end.
    const ExpansionProperties* NextExpansionProperties() const { return _nextExpansionProperties; }
    bool HasNextExpansion() const { return _nextExpansionProperties && !_lockedExpansions.empty(); }
    bool CanPurchaseExpansion(const Expansion& expansion) const;

    static NearestExpansion CreateInvalidNearestExpansion() { return {}; }
    /// The block with its corner at `start` if it is strictly better than `current`, else `current`.
    NearestExpansion GetNearestExpansion(GridIndex start, GridSize size, GridIndex focusPoint,
                                         const NearestExpansion& current) const;

    /// A block has come on offer.
    Event<Expansion&> ExpansionAddedEvent;
    Event<Expansion&> ExpansionUnlockedEvent;

private:
    struct Saved;

    void Setup();
    void UpdateNextExpansion();
    void OfferNeighbours(const Expansion& expansion);
    void Enter(Expansion& expansion);
    void OnExpansionBought(Expansion& expansion, CurrencyType currencyType);

    StorageDictionary _storage;
    std::optional<ExpanderContext> _context;
    List _expansions;
    List _lockedExpansions;
    GridArray<Expansion*> _expansionGrid;
    int _expansionsBought = 0;
    int _cashExpansionsBought = 0;
    Currency _additionalGoldCost{CurrencyType::Gold, 0};
    const ExpansionProperties* _nextExpansionProperties = nullptr;
};

} // namespace Mevo
