// The icon that counts down a construction, an upgrade or a demolition, and offers to speed it up.
#pragma once

#include "world/overlays/overlay_icon.h"

#include <memory>

namespace Mevo {

class LocalizedText;
class UpspeedableProcess;

class OverlayTimerWithSpeedup final : public OverlayInfoIcon {
public:
    OverlayTimerWithSpeedup(Button* button, Tweener& tweener, LocalizedText& timerLabel, Image& progressBarFill)
        : OverlayInfoIcon(button, tweener), _timerLabel(timerLabel), _progressBarFill(progressBarFill) {}

    using OverlayIcon::Init;
    void Init(std::shared_ptr<UpspeedableProcess> producer);
    void Deinit() override;

    /// In the world.
    Vec2 GetProgressbarCenter() const;

private:
    void OnEnabled() override {
        OverlayInfoIcon::OnEnabled();
        RestartTimeRoutine();
    }
    void RestartTimeRoutine();
    Routine TimeRoutine(std::shared_ptr<UpspeedableProcess> process);
    void UpdateDisplay();

    LocalizedText& _timerLabel;
    Image& _progressBarFill;
    std::shared_ptr<UpspeedableProcess> _process;
};

} // namespace Mevo
