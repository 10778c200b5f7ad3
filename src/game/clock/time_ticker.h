// Ticks the game clock once a frame, and asks for a frame when its next action falls due.
#pragma once

#include "engine/scene/component.h"
#include "engine/time/frame_demand.h"
#include "game/clock/time_keeper.h"

namespace Mevo {

class TimeTicker final : public Component {
public:
    static constexpr double ActionTick = 0.1;
    /// An idle action is a poll that, while nothing changes, only schedules itself again; a big town has them due in
    /// nearly every tenth of a second. What one finds shows on a coarser tick.
    static constexpr double IdleTick = 1;

    void Init(TimeKeeper& timeKeeper) { _timeKeeper = timeKeeper; }

private:
    void OnFrame() override {
        if (!_timeKeeper) return;
        _timeKeeper->AutoTick();
        // An action runs at its own instant on its timeline however late the tick, so waiting for the next tenth of a
        // second changes only when its views show it, and lets the many actions of a big town share their frames
        // with each other and with what moves.
        FrameDemand::RequestFrameOnTick(ActionTick, _timeKeeper->SecondsToNextAction(false));
        FrameDemand::RequestFrameOnTick(IdleTick, _timeKeeper->SecondsToNextAction(true));
    }

    Handle<TimeKeeper> _timeKeeper;
};

} // namespace Mevo
