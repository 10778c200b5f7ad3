/*
 * Carries a building preview from its intro to its removal. Both Init overloads fill
 * _previewObject and go through Start, which subscribes to the tweeners so that the end of one
 * sets off the next: intro, arrows, then the looping movement. PlaceBuilding plays the arrows
 * backwards instead, and their end leads to the drop, the placed event and, after the dust, the
 * removal. Dragging and flipping change only the preview object; the island is asked about bounds
 * and open areas but not altered here.
 */
#include "world/tools/building_preview_view.h"

#include "core/tweening/tweener.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/particle_system.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/input/collider_2d.h"
#include "engine/routines/action_invoker.h"
#include "game/audio/audio_player.h"
#include "game/island/island.h"
#include "world/grid/element_sprites.h"
#include "world/grid/grid_object_view.h"
#include "world/grid/grid_view.h"

namespace Mevo {

void BuildingPreviewView::Init(GridView& gridView, Island& island, Mevo::ElementType element, GridArea area) {
    _previewObject.emplace(element, area, false);
    Start(gridView, island, _parts.newBuildingIntroTweener);
    PlaySound(Clip::WooshBuilding);
}

void BuildingPreviewView::Init(GridView& gridView, Island& island, IGridObject& original) {
    // Kept for CanPlacePreviewBuilding, which hands the original to the island's check. For a new
    // building the handle stays empty.
    _originalGridObject = original;
    _previewObject.emplace(original.ElementType(), original.Area(), original.IsFlipped());
    Start(gridView, island, _parts.existingBuildingIntroTweener);
    PlaySound(Clip::LiftBuilding);
}

void BuildingPreviewView::Start(GridView& gridView, Island& island, Tweener& intro) {
    _gridView = &gridView;
    _island = &island;
    // Must be read before InitFloorScalingAndArrows, which scales this offset to the footprint;
    // the collider below needs the scaled value.
    _initialBuildingOffset = _parts.hover.LocalPosition();
    _initialShadowColor = _parts.shadowTile.Color();
    _previewObject->MovedEvent.Subscribe([] { PlaySound(Clip::MoveBuilding); });
    _parts.gridObjectView.Init(gridView, *_previewObject);
    InitFloorScalingAndArrows();
    _parts.collider.SetOffset(_initialBuildingOffset);

    const ElementSprites tiles = ElementSpriteAssetCollection::Instance()->GetAsset(ElementType());
    _parts.tileFloor.SetSprite(tiles.TileFloorSprite);
    _parts.tileHole.SetSprite(tiles.TileHoleSprite);
    UpdatePlaceability();

    intro.FinishedPlaying.Subscribe(this, &BuildingPreviewView::OnIntroFinished);
    _parts.arrowsTweener.FinishedPlaying.Subscribe(this, &BuildingPreviewView::OnArrowsFinished);
    _parts.placeBuildingTweener.FinishedPlaying.Subscribe(this, &BuildingPreviewView::OnPlaceFinished);
    intro.Play();
}

void BuildingPreviewView::InitFloorScalingAndArrows() {
    const GridArea area = Area();
    // A 4 by 3 footprint against the 2 by 2 design gives a scale of (2, 1.5), so a hover height of
    // 18 becomes 27.
    const Vec2 scale = Vec2(area.Size.U, area.Size.V) / Vec2(ShadowTileDesignSize.U, ShadowTileDesignSize.V);
    _parts.tiles.SetLocalScale(scale);
    _initialBuildingOffset.y *= scale.y;
    _parts.hover.SetLocalPosition(_initialBuildingOffset);

    const GridPoint half = area.Size.Half();
    // The order has to match that of Parts::arrows: NE, SE, SW, NW.
    const GridPoint sides[] = {{0, half.V}, {-half.U, 0}, {0, -half.V}, {half.U, 0}};
    for (std::size_t side = 0; side < _parts.arrows.size(); ++side)
        _parts.arrows[side]->SetPosition(_gridView->GridPointToWorldVector(area.Center() + sides[side]));
}

Rect BuildingPreviewView::RestingBounds() const {
    // Takes the picture's present bounds and shifts them by the distance from where it is to where
    // it rests. With the picture at height 50, its bounds centred at 70 and a rest height of 27,
    // the centre comes out at 70 + 27 - 50 = 47.
    const Vec2 rest = Vec2(Object().Position()) + _initialBuildingOffset;
    const Rect picture = _parts.building.Bounds();
    Rect bounds = Rect::FromCentre(picture.Centre() + rest - Vec2(_parts.building.Object().Position()), picture.Size())
                      .Union(_parts.tileFloor.Bounds());
    // Each arrow counts as a point, so the scale that its tweener gives it for the moment does not
    // matter.
    for (const SceneObject* arrow : _parts.arrows) bounds = bounds.Union({arrow->Position(), arrow->Position()});
    return bounds;
}

// Choosing the spot

bool BuildingPreviewView::CanPlacePreviewBuilding() const {
    return _island->IsOpenArea(Area(), ElementType(), _originalGridObject.Get());
}

void BuildingPreviewView::MoveTo(GridIndex index) {
    if (_island->IsWithinBounds({index, Area().Size})) _previewObject->MoveTo(index);
    UpdatePlaceability();
}

void BuildingPreviewView::UpdatePlaceability() {
    const bool isAllowed = CanPlacePreviewBuilding();
    Tweener& warning = _parts.unplacableTweener;
    _parts.tileHole.SetEnabled(isAllowed);
    // Acts only when the answer has changed, because a drag comes through here again and again.
    // The warning tints the shadow, so its first colour is put back once the warning stops.
    if (isAllowed && warning.IsPlaying()) {
        warning.Stop();
        _parts.shadowTile.SetColor(_initialShadowColor);
    } else if (!isAllowed && !warning.IsPlaying()) {
        warning.Play();
    }
}

// The finger whose long press lifted the building goes on to drag it.
void BuildingPreviewView::OnPointerEnter(PointerEventData& pointer) {
    // Happens at most once per preview, and only for a pointer already pressed on some other
    // object; a press on the preview itself needs no handover.
    if (!_transferDrag || !pointer.PointerPress || pointer.PointerPress == &Object()) return;
    _transferDrag = false;
    pointer.PointerPress = Object();
    pointer.PointerDrag = Object();
    pointer.PointerPressRaycast = pointer.PointerCurrentRaycast;
}

void BuildingPreviewView::OnDrag(PointerEventData& pointer) {
    if (_isConfirmed) return;
    _draggedAt = pointer.Position;
    FollowFinger();
}

void BuildingPreviewView::FollowFinger() {
    if (!_draggedAt || _isConfirmed) return;
    // Over the interface a hit is measured in pixels, so the finger is followed through the camera.
    const Vec2 finger = Camera::Main()->ScreenToWorldPoint(*_draggedAt);
    // Half the footprint is taken off so that its middle, not its corner, lies under the finger.
    MoveTo(GridIndex(_gridView->WorldVectorToGridPoint(finger) - Area().Size.Half()));
    // Has to follow MoveTo, since Area() may have changed. The hover takes up what the snapping
    // left over, and also the whole distance when the move was refused.
    _parts.hover.SetLocalPosition(finger - _gridView->GridPointToWorldVector(Area().Center()));
}

void BuildingPreviewView::OnEndDrag(PointerEventData&) {
    _draggedAt.reset();
    // Once confirmed, the placing animation moves the hover, and a late release must not set it
    // back.
    if (!_isConfirmed) _parts.hover.SetLocalPosition(_initialBuildingOffset);
}

void BuildingPreviewView::FlipBuilding() {
    Tweener& turning = _parts.flipTweener;
    if (turning.IsPlaying()) turning.Stop();
    // A flip still waiting from an earlier call is applied now, so two quick calls count as two
    // flips instead of one replacing the other.
    ApplyScheduledFlip();
    turning.Play();
    PlaySound(Clip::FlipBuilding);
    // With the layout's 0.24 seconds the flip comes after 0.12, when the building is at its
    // narrowest and the change of picture does not show.
    ActionInvoker::Invoke(*this, {this, &BuildingPreviewView::ApplyFlip}, turning.AnimationTime() / 2, false);
}

void BuildingPreviewView::ApplyScheduledFlip() {
    const Action flip{this, &BuildingPreviewView::ApplyFlip};
    if (!ActionInvoker::IsInvoking(*this, flip)) return;
    ActionInvoker::CancelInvoke(*this, flip);
    ApplyFlip();
}

// From the intro to the settling dust

void BuildingPreviewView::OnIntroFinished() {
    _parts.hover.SetLocalPosition(_initialBuildingOffset);
    _parts.arrowsTweener.Play();
}

void BuildingPreviewView::OnArrowsFinished(Tweener& arrows) {
    // One tweener serves both ways: forwards after the intro, backwards after PlaceBuilding. The
    // direction tells which step is next.
    if (!arrows.IsPlaybackReversed()) return _parts.movingBuildingTweener.Play();
    _parts.placeBuildingTweener.Play();
    _parts.placeBuildingParticles.Play();
    PlaySound(Clip::DropBuilding);
}

bool BuildingPreviewView::PlaceBuilding() {
    if (std::exchange(_isConfirmed, true)) return false;
    _draggedAt.reset();
    // An intro left running would end later and play the arrows forwards again, and the looping
    // movement would pull at the body during the drop.
    for (Tweener* tweener : {&_parts.newBuildingIntroTweener, &_parts.existingBuildingIntroTweener,
                             &_parts.arrowsTweener, &_parts.movingBuildingTweener})
        if (tweener->IsPlaying()) tweener->Stop();
    _parts.collider.SetEnabled(false);
    _parts.arrowsTweener.PlayReverse();
    return true;
}

void BuildingPreviewView::OnPlaceFinished() {
    // Comes before the event, so that its listeners read the final IsFlipped().
    ApplyScheduledFlip();
    PreviewBuildingPlacedEvent.Raise();
    _parts.building.SetEnabled(false);
    _parts.tiles.SetActive(false);

    const ParticleSystem& dust = _parts.placeBuildingParticles;
    // The dust began together with the placing tweener, whose time has therefore passed already.
    // With the layout's values that leaves 0.05 + 0.55 - 0.14 = 0.46 seconds, during which the
    // object lives on with its building and tiles hidden.
    const float dustSeconds = dust.Duration() + dust.MaxStartLifetime() - _parts.placeBuildingTweener.AnimationTime();
    ActionInvoker::Invoke(*this, {this, &BuildingPreviewView::RemovePreviewBuilding}, dustSeconds, false);
}

void BuildingPreviewView::CancelPreview() {
    PlaySound(Clip::DropBuilding);
    RemovePreviewBuilding();
}

void BuildingPreviewView::RemovePreviewBuilding() {
    // Raised before the destruction, while the reference passed to listeners is still good.
    PreviewBuildingRemovedEvent.Raise(*this);
    Object().Destroy();
}

} // namespace Mevo
