// The models that sales and adverts stand on, made from the shipped balance.
#pragma once

#include "game/clock/time_keeper.h"
#include "game/economy/balance.h"
#include "game/stats/game_stats.h"
#include "popups/popup_manager.h"
#include "properties/properties.h"

namespace Mevo {

struct Economy {
    explicit Economy(PropertyMap overrides, StorageDictionary storedTime = {})
        : props(std::move(overrides), 0), time(storedTime) {
        balance.ResolveDependencies(props.GameProperties(), stats);
    }

    Properties props;
    TimeKeeper time;
    GameStats stats;
    PopupManager popups;
    Balance balance{props.GameProperties(), stats};
};

} // namespace Mevo
