// A running construction, upgrade or demolition, and the falling price of finishing it now.
#pragma once

#include "engine/events/event.h"
#include "ui/popups/popup.h"

#include <memory>

namespace Mevo {

class BuildingPicture;
class Image;
class LocalizedText;
class UpspeedableProcess;

class SpeedupPopup final : public Popup {
public:
    SpeedupPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;

    void OnSpeedupButtonClicked();
    void OnOpenShopButtonClicked();

    const std::shared_ptr<UpspeedableProcess>& Upspeedable() const { return _upspeedable; }
    /// For guidance to point at.
    SceneObject& SpeedupButton() const { return *_speedupButton; }

    /// Just before the gold is paid.
    Event<SpeedupPopup&> UpspeedableWillSpeedupEvent;

private:
    Routine CompleteRoutine();

    BuildingPicture* _picture = nullptr;
    LocalizedText* _costLabel = nullptr;
    LocalizedText* _timerLabel = nullptr;
    Image* _progressBarFill = nullptr;
    SceneObject* _speedupButton = nullptr;

    std::shared_ptr<UpspeedableProcess> _upspeedable;
    Routine _completeRoutine;
};

} // namespace Mevo
