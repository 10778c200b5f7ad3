// The icons of one building, expansion or road agent: at most one of a type, and in each layer only the most
// important is seen.
#pragma once

#include "world/overlays/overlay_icon.h"

#include <string_view>
#include <vector>

namespace Mevo {

enum class OverlayIconType {
    Locked,
    TimerWithSpeedup,
    RoadAgentBalloon,
    Demolish,
    Upgrading,
    NoRoad,
    NoEmployees,
    Profit,
    Level,
};

std::string_view ToString(OverlayIconType type);

/// Its object needs a renderer, or a collider and a GridObjectView.
class OverlayIconManager final : public Component {
public:
    static constexpr int VisionPriority = 1001;
    static constexpr int HighestPriority = 1000;
    static constexpr int HighPriority = 100;
    static constexpr int NormalPriority = 0;
    static constexpr int LowPriority = -100;
    static constexpr int LowestPriority = -1000;

    /// Without an action the icon lets taps through. Null when the type has no template.
    OverlayIcon* SetIcon(OverlayIconType type, Action clickAction = {}, int iconLayer = 0);
    template <class Icon>
    Icon* SetIcon(OverlayIconType type, Action clickAction = {}, int iconLayer = 0) {
        return dynamic_cast<Icon*>(SetIcon(type, std::move(clickAction), iconLayer));
    }
    OverlayIcon* GetIcon(OverlayIconType type) const;
    /// Whether the icon exists, even if another hides it.
    bool IsShowingIcon(OverlayIconType type) const { return GetIcon(type) != nullptr; }
    /// Warns when there is no such icon.
    void RemoveIcon(OverlayIconType type);
    void RemoveIconIfShown(OverlayIconType type);

    void UpdateBuildingSpritesHidden(bool buildingSpritesHidden);

private:
    struct OverlayIconMetaData {
        OverlayIconType Type;
        int Priority;
        Handle<OverlayIcon> Icon;
        int IconLayer;
    };

    bool CanShowIcon(const OverlayIcon* icon) const;
    const OverlayIconMetaData* FindHighestPriority(int iconLayer) const;
    void UpdateVisible();
    void Forget(Overlay& icon);

    std::vector<OverlayIconMetaData> _icons;
    bool _buildingSpritesHidden = false;
    bool _followsInteraction = false;
};

} // namespace Mevo
