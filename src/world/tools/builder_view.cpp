/*
 * Runs the placing of a new building or the moving of an old one, one at a time, through a
 * preview. The Start methods leave Idle and create the preview; FinishProcess begins to place it,
 * and the island changes only when PreviewBuildingPlacedEvent arrives. CancelProcess goes straight
 * back to Idle. Meanwhile OnFrame scrolls while the preview is dragged into the window's edge, and
 * OnLateFrame brings it back into the room that the interface leaves.
 */
#include "world/tools/builder_view.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "game/island/island.h"
#include "session/game.h"
#include "world/buildings/building_templates.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_color_manager.h"
#include "world/grid/grid_view.h"
#include "world/tools/building_preview_view.h"

#include <algorithm>
#include <iterator>

namespace Mevo {

namespace {

/// Of the window's shorter side: how deep the edge is in which the view scrolls, and how far it goes a second at
/// the very edge.
constexpr float EdgeShare = 0.1f;
// With a shorter side of 1000 pixels the edge is 100 deep, and at the border the view moves 800
// pixels a second.
constexpr float EdgeScrollPerSecond = 0.8f;

/// From 0 at the inner side of the edge to 1 at the window's border, on either side of one axis.
float IntoEdge(float position, float length, float edge) {
    // Negative at the low side, so the sign gives the direction. For a length of 1000 and an edge
    // of 100, position 950 gives 0.5, 50 gives -0.5 and 500 gives 0.
    return std::clamp((position - (length - edge)) / edge, 0.0f, 1.0f) -
           std::clamp((edge - position) / edge, 0.0f, 1.0f);
}

} // namespace

void BuilderView::Init(Game& game) {
    _island = &game.Island();
}

void BuilderView::StartBuilding(const BuildingProperties& properties) {
    if (!_island || _mode != BuilderMode::Idle) return;
    // Kept as a pointer and read again when the building is placed, so the properties must live
    // until then.
    _newBuildingProperties = &properties;
    const GridSize size = properties.BuildingSize();
    const GridIndex index = FindOpenAreaCloseToCamera(size, properties.SurfaceType());
    BuildingPreviewView& preview = CreatePreview(properties);
    preview.Init(_gridView, *_island, properties.SurfaceType(), {index, size});
    EnterMode(BuilderMode::Building);
    FramePreview();
}

void BuilderView::StartMoving(Building& building) {
    if (!_island || _mode != BuilderMode::Idle) return;
    _originalBuilding = building.shared_from_this();
    _gridView.HideGridObject(building);
    // The dust of its own last placement must not hold up this one.
    if (_finishingPreviewBuilding && _finishingPreviewBuilding->Area() == building.Area())
        std::exchange(_finishingPreviewBuilding, nullptr)->Object().Destroy();
    CreatePreview(building.Props()).Init(_gridView, *_island, building);
    // The view is not moved at once, as it is for a new building. _framedIn is empty, so the next
    // OnLateFrame checks the preview and frames it only if it lies outside the room.
    EnterMode(BuilderMode::Moving);
}

bool BuilderView::FinishProcess() {
    // PlaceBuilding comes last because it is the step that acts: it runs only when the place is
    // allowed and no earlier preview is still finishing.
    if (!CanPlacePreviewBuilding() || _finishingPreviewBuilding || !_previewBuilding->PlaceBuilding()) return false;
    _gridColorManager.HideBuildableTiles();
    // From here on both pointers name the same preview, by which CancelProcess and OnLateFrame
    // know to leave it alone.
    _finishingPreviewBuilding = _previewBuilding;
    _previewBuilding->PreviewBuildingPlacedEvent.Subscribe(this, &BuilderView::OnPreviewBuildingPlaced);
    // Comes apart from the placed event and is what frees FinishProcess for the next building.
    _previewBuilding->PreviewBuildingRemovedEvent.Subscribe(this, [this] { _finishingPreviewBuilding = nullptr; });
    return true;
}

void BuilderView::CancelProcess() {
    if (_mode == BuilderMode::Idle || _previewBuilding == _finishingPreviewBuilding) return;
    _previewBuilding->CancelPreview();
    // Undoes the hiding from StartMoving. It must come before BecomeIdle, which lets go of the
    // original and resets the mode.
    if (_mode == BuilderMode::Moving) _gridView.ShowGridObject(*_originalBuilding);
    _gridColorManager.HideBuildableTiles();
    BecomeIdle();
}

void BuilderView::OnFrame() {
    const std::optional<Vec2> finger = _previewBuilding ? _previewBuilding->DraggedAt() : std::nullopt;
    const Camera* const camera = Camera::Main();
    if (!finger || !camera) return;
    const Vec2 screen = Screen::Size();
    const float side = std::min(screen.x, screen.y);
    const Vec2 push(IntoEdge(finger->x, screen.x, EdgeShare * side), IntoEdge(finger->y, screen.y, EdgeShare * side));
    if (push == Vec2(0)) return;
    // A finger held still in the edge has to go on scrolling, so each such frame asks for the
    // next.
    FrameDemand::RequestNextFrame();

    // Halfway into the edge, with a side of 1000 pixels and a frame of 0.02 seconds, this is 0.5 *
    // 800 * 0.02 = 8 pixels.
    const Vec2 pixels = push * (EdgeScrollPerSecond * side * FrameClock::Delta());
    // The difference of two points, so the camera's own position cancels out and only the distance
    // remains.
    const Vec2 world = camera->ScreenToWorldPoint(screen / 2.0f + pixels) - camera->ScreenToWorldPoint(screen / 2.0f);
    _cameraOperator.ScrollTo(_cameraOperator.CameraWorldPosition() + world, false);
    // The world has moved beneath a finger that may be at rest, so the preview has to catch up.
    _previewBuilding->FollowFinger();
}

// A source has one entry at most, and a new call replaces the old one. The pointer serves only for
// comparison, but the function is called whenever the room is worked out, so it must stay callable
// until StopKeepingClearOf.
void BuilderView::KeepClearOf(const void* source, Covers covers) {
    StopKeepingClearOf(source);
    _covers.emplace_back(source, std::move(covers));
}

void BuilderView::StopKeepingClearOf(const void* source) {
    std::erase_if(_covers, [source](const auto& cover) { return cover.first == source; });
}

Rect BuilderView::Room() const {
    std::vector<Rect> covered;
    for (const auto& [source, covers] : _covers) std::ranges::copy(covers(), std::back_inserter(covered));
    // What stands above gives way where the building would not fit beneath it.
    const BuildingPreviewView* const preview = _previewBuilding.Get();
    const Camera* const camera = Camera::Main();
    float needed = 0;
    if (preview && camera) {
        const Rect bounds = preview->RestingBounds();
        // The height of the building on the screen in pixels, whichever way the axis runs. Without
        // a preview or a camera it stays 0.
        needed = std::abs(camera->WorldToScreenPoint(bounds.max).y - camera->WorldToScreenPoint(bounds.min).y);
    }
    return CameraOperator2DView::RoomBetween({{0, 0}, Screen::Size()}, covered, needed);
}

void BuilderView::FramePreview() {
    const BuildingPreviewView* const preview = _previewBuilding.Get();
    if (!preview) return;
    // Remembered so that OnLateFrame does not take this room for a new one and frame again.
    _framedIn = Room();
    _cameraOperator.Frame(preview->RestingBounds(), *_framedIn, true);
}

void BuilderView::OnLateFrame() {
    const BuildingPreviewView* const preview = _previewBuilding.Get();
    const Camera* const camera = Camera::Main();
    if (!preview || !camera || _previewBuilding == _finishingPreviewBuilding) return;
    const bool dragged = preview->DraggedAt().has_value();
    // True for a single frame, the first after a drag: exchange gives the old state and stores the
    // new one.
    const bool dropped = std::exchange(_dragged, dragged) && !dragged;
    if (dragged) return;
    const Rect room = Room();
    // While the room stays the same to within a pixel and nothing was dropped, the view is left as
    // it is, even if it was scrolled away from the preview.
    if (!dropped && _framedIn && glm::distance(room.min, _framedIn->min) < 1 &&
        glm::distance(room.max, _framedIn->max) < 1)
        return;
    _framedIn = room;
    // Judged where the camera comes to rest.
    const Vec2 ahead = _cameraOperator.Destination() - _cameraOperator.CameraWorldPosition();
    const Rect bounds = preview->RestingBounds();
    // The screen is still measured with the camera where it is now. If it has 100 units to go to
    // the right, the building will show where a point 100 further left shows now, hence the minus.
    const Vec2 one = camera->WorldToScreenPoint(bounds.min - ahead),
               other = camera->WorldToScreenPoint(bounds.max - ahead);
    // The conversion may swap the corners, so they are put in order before comparing.
    const Rect shown{glm::min(one, other), glm::max(one, other)};
    // Dropped at the window's edge, where the view was pushed along, it stays; under the interface it comes out.
    const bool outside =
        shown.min.x < room.min.x || shown.min.y < room.min.y || shown.max.x > room.max.x || shown.max.y > room.max.y;
    const bool covered = std::ranges::any_of(_covers, [&](const auto& cover) {
        return std::ranges::any_of(cover.second(), [&](const Rect& area) {
            return shown.Overlaps({glm::min(area.min, area.max), glm::max(area.min, area.max)});
        });
    });
    // After a drop, lying partly beyond the window is accepted and only an overlap with the
    // interface counts. When the room has changed, any side that sticks out of it is enough.
    if (dropped ? covered : outside) FramePreview();
}

void BuilderView::FlipPreviewBuilding() {
    if (_previewBuilding) _previewBuilding->FlipBuilding();
}

bool BuilderView::CanPlacePreviewBuilding() const {
    // Idle is tested first because there is no preview then.
    return _mode != BuilderMode::Idle && _previewBuilding->CanPlacePreviewBuilding();
}

GridIndex BuilderView::FindOpenAreaCloseToCamera(GridSize size, ElementType elementType) const {
    GridPoint point = _gridView.WorldVectorToGridPoint(_cameraOperator.CameraWorldPosition());
    // When something stands at the middle of the view, the search starts from that object's index.
    if (const IGridObject* occupant = _gridView.FindGridObject(point)) point = GridPoint(occupant->Area().Index);
    if (!_gridView.Area().IsWithinBounds(point)) Log::Warning("Started building at an out-of-bound nearIndex!");

    // Without a free place the preview is centred on the point all the same: a size of 4 by 2 at
    // (10, 10) starts at (8, 9). An index out of bounds is logged and still returned.
    const GridIndex index =
        _island->FindFreeGridIndex(point, size, elementType).value_or(GridIndex(point - size.Half()));
    if (!_gridView.Area().IsWithinBounds(index)) Log::Warning("Started building at an out-of-bound index!");
    return index;
}

BuildingPreviewView& BuilderView::CreatePreview(const BuildingProperties& properties) {
    const auto buildingTemplate = BuildingTemplateAssetCollection::Instance()->GetAsset(properties.BuildingName());
    if (!buildingTemplate) throw std::logic_error("Building '" + properties.BuildingName() + "' has no template.");
    _previewBuilding =
        BuildingPreviewView::Create(_gridView.Object(), buildingTemplate->sprite, properties.BuildingSize());
    return *_previewBuilding;
}

// The preview must be created and inited before this, since its element type decides which tiles
// light up.
void BuilderView::EnterMode(BuilderMode mode) {
    _gridColorManager.ShowBuildableTiles(_previewBuilding->ElementType());
    _mode = mode;
}

// Leaves _finishingPreviewBuilding alone: a placed preview may outlast its process and is let go
// when its removal is reported.
void BuilderView::BecomeIdle() {
    _mode = BuilderMode::Idle;
    _framedIn.reset();
    _dragged = false;
    _originalBuilding = nullptr;
    _newBuildingProperties = nullptr;
    _previewBuilding = nullptr;
}

void BuilderView::OnPreviewBuildingPlaced() {
    const GridIndex index = _previewBuilding->Area().Index;
    const bool isFlipped = _previewBuilding->IsFlipped();
    if (_mode == BuilderMode::Moving) {
        _originalBuilding->SetFlippedState(isFlipped);
        _island->MoveBuilding(*_originalBuilding, index);
    } else {
        _island->BuyAndPlaceBuilding(*_newBuildingProperties, index, isFlipped);
    }
    // Comes last, because it clears the preview, the original and the properties that are used
    // above.
    BecomeIdle();
}

} // namespace Mevo
