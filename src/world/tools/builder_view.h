// The mode in which the player chooses a spot for a new building, or another one for a building that stands.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "values/element_type.h"
#include "values/grid.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Mevo {

class Building;
class BuildingPreviewView;
class BuildingProperties;
class CameraOperator2DView;
class Game;
class GridColorManager;
class GridView;
class Island;

enum class BuilderMode { Idle = 0, Building = 1, Moving = 2 };

/// A call that does not fit the mode is ignored, or answered with false.
class BuilderView final : public Component {
public:
    BuilderView(GridView& gridView, GridColorManager& gridColorManager, CameraOperator2DView& cameraOperator)
        : _gridView(gridView), _gridColorManager(gridColorManager), _cameraOperator(cameraOperator) {}

    void Init(Game& game);

    void StartBuilding(const BuildingProperties& properties);
    void StartMoving(Building& building);
    /// Whether the placing animation has started. The city changes, and the player pays, only at its end.
    bool FinishProcess();
    /// Refused once the current preview is being placed.
    void CancelProcess();
    void FlipPreviewBuilding();
    bool CanPlacePreviewBuilding() const;

    /// What the interface covers of the window while a building is placed, in pixels: the camera keeps the building
    /// and its footprint in the rest. Those along the bottom take the room below them, the others the room above.
    using Covers = std::function<std::vector<Rect>()>;
    void KeepClearOf(const void* source, Covers covers);
    void StopKeepingClearOf(const void* source);
    /// Brings the building and its footprint to the middle of the room that the covers leave.
    void FramePreview();

    BuilderMode Mode() const { return _mode; }
    /// Null while idle.
    BuildingPreviewView* PreviewBuilding() const { return _previewBuilding.Get(); }

private:
    /// Near an edge of the window, a dragged building pushes the view that way.
    void OnFrame() override;
    /// Frames the building again where it has left the room: when the room changes and when it is dropped, and only
    /// then, so that a player may look elsewhere.
    void OnLateFrame() override;
    /// The window, less what the covers take.
    Rect Room() const;
    GridIndex FindOpenAreaCloseToCamera(GridSize size, ElementType elementType) const;
    BuildingPreviewView& CreatePreview(const BuildingProperties& properties);
    void EnterMode(BuilderMode mode);
    void BecomeIdle();
    void OnPreviewBuildingPlaced();

    GridView& _gridView;
    GridColorManager& _gridColorManager;
    CameraOperator2DView& _cameraOperator;
    Island* _island = nullptr;
    BuilderMode _mode = BuilderMode::Idle;
    std::shared_ptr<Building> _originalBuilding;
    const BuildingProperties* _newBuildingProperties = nullptr;
    Handle<BuildingPreviewView> _previewBuilding;
    /// From its confirmation until its dust has settled. No other can be confirmed meanwhile.
    Handle<BuildingPreviewView> _finishingPreviewBuilding;
    std::vector<std::pair<const void*, Covers>> _covers;
    /// The room in which the current building was framed last.
    std::optional<Rect> _framedIn;
    bool _dragged = false;
};

} // namespace Mevo
