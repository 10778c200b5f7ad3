// Resumes the running routines, in the order in which they were started.
#pragma once

#include "engine/scene/routine.h"

#include <vector>

namespace Mevo {

class RoutineScheduler {
public:
    /// Runs the routine's first step.
    void Start(const Routine& routine);

    void RunFrame() { Run(false); }
    void RunEndOfFrame() { Run(true); }
    /// Tells the frame demand when the next of them is due.
    void RequestFrames() const;

private:
    void Run(bool endOfFrame);

    std::vector<std::shared_ptr<Detail::RoutineState>> _routines;
};

} // namespace Mevo
