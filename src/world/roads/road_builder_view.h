// Lights up the free land while roads are being laid.
#pragma once

#include "game/roads/road_builder.h"
#include "world/grid/grid_color_manager.h"

namespace Mevo {

// Passes each change of the build mode on to the highlight of the grid and keeps no state of its
// own. BuilderView calls the same show and hide methods.
class RoadBuilderView final : public Component {
public:
    explicit RoadBuilderView(GridColorManager& gridColorManager) : _gridColorManager(gridColorManager) {}

    // Only later changes are heard; a mode that is already on is not looked up here.
    void Init(RoadBuilder& roadBuilder) {
        roadBuilder.BuildModeChangedEvent.Subscribe(this, &RoadBuilderView::OnBuildModeChanged);
    }

private:
    void OnBuildModeChanged(bool enabled) {
        if (enabled)
            _gridColorManager.ShowBuildableTiles(ElementType::Land);
        else
            _gridColorManager.HideBuildableTiles();
    }

    GridColorManager& _gridColorManager;
};

} // namespace Mevo
