// Ticks the game clock once a frame.
#pragma once

#include "engine/scene/component.h"
#include "game/clock/time_keeper.h"

namespace Mevo {

class TimeTicker final : public Component {
public:
    void Init(TimeKeeper& timeKeeper) { _timeKeeper = timeKeeper; }

private:
    void OnFrame() override {
        if (_timeKeeper) _timeKeeper->AutoTick();
    }

    Handle<TimeKeeper> _timeKeeper;
};

} // namespace Mevo
