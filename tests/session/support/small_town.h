// A whole game on a flat island of 32 by 32 elements, with a balance small enough to check by hand.
#pragma once

#include "engine/support/engine_test.h"
#include "game/island/island.h"
#include "game/support/small_island.h"
#include "session/dravona.h"
#include "session/game.h"

#include <map>
#include <string>

namespace Mevo {

/// The small island's balance and land (UseSmallIsland), under a whole game.
class SmallTownTest : public EngineTest {
protected:
    SmallTownTest() { Start(); }

    /// Starts the game from the files, as a launch does. The lines are added to the balance and win over it.
    void Start(const std::string& balanceLines = "");
    void SaveAndRestart(const std::string& balanceLines = "");
    /// Asks for a quit at the given look of the next start, which must end the start there with nothing written on
    /// the way out and nothing set aside; then starts again, from the files as they were.
    void ExpectAQuitAtLookToStopTheStartAndWriteNothing(int look);

    Game& TheGame() const { return dravona->Game(); }
    Island& Town() const { return TheGame().Island(); }
    Population& People() const { return Town().Population(); }
    std::int64_t Cash() const { return TheGame().Balance().GetValue(CurrencyType::Cash); }
    std::int64_t Gold() const { return TheGame().Balance().GetValue(CurrencyType::Gold); }
    /// Every file of the data folder, by path.
    std::map<std::string, std::string> DataFiles() const;
    const BuildingProperties& Kind(std::string_view name) const;
    Building& At(GridIndex index) const;

    /// Buys it, and leaves it under construction.
    Building& Buy(std::string_view name, GridIndex index);
    /// Puts it there for nothing, already built.
    Building& Place(std::string_view name, GridIndex index);
    /// With RoadType::None, takes the road up.
    void Pave(GridIndex index, RoadType type = RoadType::Road);
    /// Lets the time go by in one tick of the game clock.
    void Pass(double seconds);
    /// At (0, 0) to (3, 0): a construction, an upgrade, a demolition and a profit cycle, ending in this order; and a
    /// path at (4, 1).
    void StartABusyRow();

    /// The terrain of the next start.
    GridArray<ElementType> surface{{32, 32}, ElementType::Land};
    std::shared_ptr<Dravona> dravona;
};

} // namespace Mevo
