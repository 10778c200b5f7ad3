/*
 * Shows the time left of a process as a label and a bar. A routine refreshes both and waits one
 * process second in between. Init, a changed delay and being enabled each restart it; Deinit stops
 * it before letting go of the process, because UpdateDisplay reads _process.
 */
#include "world/overlays/overlay_timer_with_speedup.h"

#include "engine/routines/action_invoker.h"
#include "engine/ui/image.h"
#include "game/clock/upspeedable_process.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"

namespace Mevo {

void OverlayTimerWithSpeedup::Init(std::shared_ptr<UpspeedableProcess> producer) {
    _process = std::move(producer);
    _process->DelayChangedEvent.Subscribe(this, &OverlayTimerWithSpeedup::RestartTimeRoutine);
    RestartTimeRoutine();
}

void OverlayTimerWithSpeedup::Deinit() {
    StopAllRoutines();
    // Emptied first, so a restart from here on finds no process, and a second Deinit has nothing
    // to unsubscribe.
    if (const auto process = std::exchange(_process, nullptr)) process->DelayChangedEvent.UnsubscribeAll(this);
    OverlayIcon::Deinit();
}

Vec2 OverlayTimerWithSpeedup::GetProgressbarCenter() const {
    return _progressBarFill.Frame().WorldRect().Centre();
}

void OverlayTimerWithSpeedup::RestartTimeRoutine() {
    StopAllRoutines();
    // Init and enabling may come in either order; the later one starts the routine.
    if (_process && IsActiveAndEnabled()) StartRoutine(TimeRoutine(_process));
}

Routine OverlayTimerWithSpeedup::TimeRoutine(std::shared_ptr<UpspeedableProcess> process) {
    // Also fills the display when no time is left at the start and the loop does not run.
    ActionInvoker::InvokeNextFrame(*this, {this, &OverlayTimerWithSpeedup::UpdateDisplay});
    while (process->HasRemainingTime()) {
        UpdateDisplay();
        co_await process->WaitForProcessSeconds(1);
    }
}

void OverlayTimerWithSpeedup::UpdateDisplay() {
    _timerLabel.SetLocalizedString(
        Localization::TimeSpan(TimeSpan::FromSeconds(_process->RemainingTimeSeconds()), false));
    _progressBarFill.SetFillAmount(_process->CompletionPercentage());
}

} // namespace Mevo
