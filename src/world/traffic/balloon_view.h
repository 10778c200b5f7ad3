// Shows the balloon of one road agent as an icon to tap, and counts its lifetime in frame time.
#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace Mevo {

class Balloon;
class GridView;
class OverlayIconManager;
class OverlayPlingManager;
class OverlayRoadAgentIcon;

class BalloonView final : public Component {
public:
    /// Adds the icon and pling managers to its object, which needs a renderer.
    BalloonView();

    void Init(GridView& gridView, Balloon& balloon);

private:
    void OnFrame() override;
    void OnBalloonClicked();
    void OnHideBuildingSprite();
    void HideBalloonCollect(Balloon& balloon);
    void Deinit();
    Routine ExpireRoutine(float seconds);

    OverlayIconManager& _iconManager;
    OverlayPlingManager& _plingManager;
    GridView* _gridView = nullptr;
    std::shared_ptr<Balloon> _balloon;
    Handle<OverlayRoadAgentIcon> _overlayIcon;
};

} // namespace Mevo
