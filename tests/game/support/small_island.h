// An island of 32 by 32 elements with a balance small enough to check by hand, alone or under a whole game.
#pragma once

#include "engine/support/engine_test.h"
#include "game/buildings/building.h"
#include "game/clock/time_keeper.h"
#include "game/economy/balance.h"
#include "game/grid/grid_array.h"
#include "game/island/island.h"
#include "game/stats/game_stats.h"
#include "popups/popup_manager.h"
#include "properties/properties.h"
#include "services/notifications/notification_scheduler.h"

#include <memory>
#include <optional>
#include <string>

namespace Mevo {

/// Sells a "house", a "shop", a "hall", a "tree" and, from levels 2 and 3, a "villa" and a "tower", each of one
/// element. The land with U below 24 and V below 8 is owned, and a street runs along it at V = 1. The lines are
/// added to the balance and win over it.
void UseSmallIsland(const GridArray<ElementType>& surface, const std::string& balanceLines = "");

/// The island and the models beneath it, without the rest of a game.
class SmallIslandTest : public EngineTest {
protected:
    /// Makes a new island; the lines are added to the balance.
    void Build(const std::string& balanceLines = "");

    const BuildingProperties& Kind(std::string_view name) const;
    /// Puts it there for nothing, in the state given, beside the street or not.
    Building& Place(std::string_view name, GridIndex index, ConstructionState state = ConstructionState::Constructed,
                    bool hasRoad = true);
    /// Raises the player to the level, by the experience that it needs.
    void ReachLevel(std::int64_t level);

    GridArray<ElementType> surface{{32, 32}, ElementType::Land};
    std::optional<Properties> props;
    TimeKeeper time;
    GameStats stats;
    PopupManager popups;
    NotificationScheduler notifications{[] { return false; }};
    std::optional<Balance> balance;
    std::unique_ptr<Island> island;
};

} // namespace Mevo
