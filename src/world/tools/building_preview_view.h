// The lifted building that the player drags about: its footprint snaps to the grid while it follows the finger.
#pragma once

#include "engine/events/event.h"
#include "engine/input/pointer_events.h"
#include "engine/math/color.h"
#include "game/buildings/preview_grid_object.h"

#include <array>
#include <optional>

namespace Mevo {

class GridObjectView;
class GridView;
class Island;
class ParticleSystem;
class PolygonCollider2D;
class SpriteRenderer;
struct Sprite;
inline namespace Tweening {
class Tweener;
}

class BuildingPreviewView final : public Component,
                                  public IDragHandler,
                                  public IEndDragHandler,
                                  public IPinchHandler,
                                  public IPointerEnterHandler {
public:
    /// The footprint for which the tile sprites are drawn.
    static constexpr GridSize ShadowTileDesignSize{2, 2};

    struct Parts {
        GridObjectView& gridObjectView;
        PolygonCollider2D& collider;
        /// Carries the building, above the ground and after the finger.
        SceneObject& hover;
        SpriteRenderer& building;
        /// Carries the three tiles.
        SceneObject& tiles;
        SpriteRenderer& tileFloor;
        SpriteRenderer& tileHole;
        SpriteRenderer& shadowTile;
        /// NE, SE, SW and NW.
        std::array<SceneObject*, 4> arrows;
        Tweener& unplacableTweener;
        Tweener& newBuildingIntroTweener;
        Tweener& existingBuildingIntroTweener;
        Tweener& arrowsTweener;
        Tweener& movingBuildingTweener;
        Tweener& placeBuildingTweener;
        Tweener& flipTweener;
        ParticleSystem& placeBuildingParticles;
    };

    /// On a new child of `parent`, and still to be initialised.
    static BuildingPreviewView& Create(SceneObject& parent, const Sprite& building, GridSize footprint);
    explicit BuildingPreviewView(const Parts& parts) : _parts(parts) {}

    /// For a new building, and for one that is being moved.
    void Init(GridView& gridView, Island& island, Mevo::ElementType element, GridArea area);
    void Init(GridView& gridView, Island& island, IGridObject& original);

    GridArea Area() const { return _previewObject->Area(); }
    Mevo::ElementType ElementType() const { return _previewObject->ElementType(); }
    bool IsFlipped() const { return _previewObject->IsFlipped(); }
    void SetIsFlipped(bool isFlipped) { _previewObject->SetIsFlipped(isFlipped); }

    /// Turns in the middle of its animation.
    void FlipBuilding();
    /// Stays where it is rather than leave the grid.
    void MoveTo(GridIndex index);
    bool CanPlacePreviewBuilding() const;
    /// Starts the placing animation; false when that runs already.
    bool PlaceBuilding();
    void CancelPreview();

    /// In the world: its footprint, its arrows and the building at rest, wherever the animations or the finger have
    /// taken the building for the moment.
    Rect RestingBounds() const;

    /// Where the finger that drags it is on the screen, while one does.
    std::optional<Vec2> DraggedAt() const { return _draggedAt; }
    /// Comes back under the dragging finger after the view has moved beneath it.
    void FollowFinger();

    void OnPointerEnter(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData&) override;
    /// Keeps the drag from the camera.
    void OnPinch(PinchEventData&) override {}

    Event<> PreviewBuildingPlacedEvent;
    Event<BuildingPreviewView&> PreviewBuildingRemovedEvent;

private:
    void Start(GridView& gridView, Island& island, Tweener& intro);
    void InitFloorScalingAndArrows();
    void UpdatePlaceability();
    void ApplyFlip() { SetIsFlipped(!IsFlipped()); }
    void ApplyScheduledFlip();
    void OnIntroFinished();
    void OnArrowsFinished(Tweener& arrows);
    void OnPlaceFinished();
    void RemovePreviewBuilding();

    Parts _parts;
    GridView* _gridView = nullptr;
    Island* _island = nullptr;
    Handle<IGridObject> _originalGridObject;
    std::optional<PreviewGridObject> _previewObject;
    Vec2 _initialBuildingOffset{};
    Color _initialShadowColor;
    bool _transferDrag = true;
    std::optional<Vec2> _draggedAt;
    bool _isConfirmed = false;
};

} // namespace Mevo
