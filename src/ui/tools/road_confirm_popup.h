// The bar that chooses what a tap on the island lays or removes. Every tap counts at once; closing ends it.
#pragma once

#include "ui/popups/popup.h"
#include "values/road_type.h"

#include <vector>

namespace Mevo {

class RoadBuilder;
class ThemedButton;

class RoadConfirmPopup final : public Popup {
public:
    RoadConfirmPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;
    void OnButtonClicked(RoadType type);
    /// `None` removes roads.
    void ChangeRoadType(RoadType type);

private:
    struct RoadButton {
        RoadType type;
        ThemedButton* button;
    };

    std::vector<RoadButton> _buttons;
    RoadBuilder* _builder = nullptr;
};

} // namespace Mevo
