/*
 * Builds the object tree of a preview, with the sprites, dust, collider and tweeners that
 * BuildingPreviewView drives afterwards. Tiles, arrows, dust and hover hang under one root, and
 * the building sits at the end of the chain from hover to body to picture. The positions of hover
 * and body add up, so a drag and a height animation can run at once. The tweeners are components
 * of the root with tracks on the objects below it, and none is played here: that starts with Init.
 */
#include "core/tweening/tracks.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/particle_system.h"
#include "engine/input/collider_2d.h"
#include "world/grid/grid_matrix.h"
#include "world/grid/grid_object_view.h"
#include "world/layers.h"
#include "world/tools/building_preview_view.h"

namespace Mevo {

namespace {

/// Above a footprint of the design size.
constexpr float HoverHeight = 18;
constexpr Color ShadowColor{0, 0, 0, 0.25f};
constexpr Color RefusalColor = Color::Hex(0xf03020);

/// Relative to the building's.
enum Order { FloorOrder = -5, HoleOrder, ShadowOrder, BackArrowOrder, DustOrder, FrontArrowOrder = 1 };

ParticleSettings Dust(GridSize footprint) {
    // The mean of the two sides sets the amount and spread of the dust. A 3 by 2 footprint gives
    // 2.5, hence a burst of 8 + 15 = 23 particles over an area of one GridElementSize.
    const float side = float(footprint.U + footprint.V) / 2;
    return {.sprite = &Sprites::Get("particle_dust"),
            .colors = {Color::Hex(0xfff6e2, 0.9f), Color::Hex(0xe8d8b4, 0.9f)},
            .duration = 0.05f,
            .burst = int(8 + 6 * side),
            .area = GridElementSize * side * 0.4f,
            .lifetime = {0.35f, 0.55f},
            .speed = {40, 110},
            .size = {26, 48},
            .spin = {-60, 60},
            .gravity = {0, 50},
            .drag = 3,
            .endScale = 1.6f,
            .fade = 0.7f};
}

} // namespace

BuildingPreviewView& BuildingPreviewView::Create(SceneObject& parent, const Sprite& building, GridSize footprint) {
    SceneObject& root = parent.CreateChild("Building(Preview)");
    root.SetLayer(DefaultLayer); // it is seen and dragged while the buildings are hidden or locked

    std::vector<GridObjectChildView*> childViews;
    // Sets the order relative to the building and collects the child view that GridObjectView
    // receives at the end, so each call has to come before that. Orders from -5 to -1 lie behind
    // the building, and 1 lies before it.
    const auto sortWithBuilding = [&](auto& renderer, Order order) -> auto& {
        renderer.SetSortingOrder(order);
        SceneObject& object = renderer.Object();
        childViews.push_back(&object.Add<GridObjectChildView>(&renderer, GridObjectChildView::Settings{}));
        return renderer;
    };
    const auto addSprite = [&](SceneObject& under, const std::string& name, Order order) -> SpriteRenderer& {
        return sortWithBuilding(under.CreateChild(name).Add<SpriteRenderer>(Sprites::Find(name)), order);
    };

    SceneObject& tiles = root.CreateChild("Tiles");
    // Floor and hole get their sprites in BuildingPreviewView::Start, where the element type is
    // known.
    SpriteRenderer& floor = addSprite(tiles, "Floor", FloorOrder);
    SpriteRenderer& hole = addSprite(tiles, "Hole", HoleOrder);
    SpriteRenderer& shadow = addSprite(tiles, "preview_shadow", ShadowOrder);
    // Start remembers this colour and brings it back when the refusal warning ends.
    shadow.SetColor(ShadowColor);

    // InitFloorScalingAndArrows places the arrows by index, so this order is fixed. The two
    // northern ones go behind the building, the southern ones in front.
    const std::array arrows{&addSprite(root, "preview_arrow_ne", BackArrowOrder).Object(),
                            &addSprite(root, "preview_arrow_se", FrontArrowOrder).Object(),
                            &addSprite(root, "preview_arrow_sw", FrontArrowOrder).Object(),
                            &addSprite(root, "preview_arrow_nw", BackArrowOrder).Object()};
    auto& arrowsAppear = root.Add<Tweener>();
    for (SceneObject* arrow : arrows)
        arrowsAppear.AddTrack<TransformScaleTweenerTrack>(*arrow, {.from = Vec3(0), .to = Vec3(1), .duration = 0.12f});
    arrowsAppear.Reset();

    auto& dust = sortWithBuilding(root.CreateChild("Dust").Add<ParticleSystem>(Dust(footprint)), DustOrder);
    // The middle of the footprint, turned from grid units into a local position.
    dust.Object().SetLocalPosition(GridMatrix().Transform(footprint.Half()));

    // The finger moves the hover, the animations move the body, and the flip mirrors the picture.
    SceneObject& hover = root.CreateChild("Hover");
    // The height for the design footprint; InitFloorScalingAndArrows scales it to the real one.
    hover.SetLocalPosition({0, HoverHeight});
    SceneObject& body = hover.CreateChild("Body");
    auto& picture = body.CreateChild("Picture").Add<SpriteRenderer>(&building, SortingLayers::Preview);
    auto& collider = root.Add<PolygonCollider2D>(building.outline);
    collider.SetRenderer(&picture);

    using Height = InterpolatingTrack<Property::Y<Property::LocalPosition>>;
    // The same scaling as the hover gets later: a V of 3 gives 18 * 3 / 2 = 27. Starting the body
    // at -27 under a hover at 27 lets a standing building rise from the ground.
    const float lift = HoverHeight * float(footprint.V) / ShadowTileDesignSize.V;
    const TweenerSettings looping{.loop = true};
    // Starts from wherever the object is when played, as the finger may have left the hover
    // anywhere and the body may be stopped in mid-movement. Hover and body both need this track,
    // or part of the height would remain.
    const TransformLocalPositionTweenerTrack::Settings drop{
        .to = Vec3(0), .duration = 0.14f, .curve = Curve::EaseIn(), .dynamicFrom = true};

    // Parts refers to objects and components under the root, so it is good for as long as the root
    // lives. The flip scales the body in x while the looping movement changes its y position, so
    // the two can overlap.
    return root.Add<BuildingPreviewView>(Parts{
        .gridObjectView = root.Add<GridObjectView>(&picture, childViews),
        .collider = collider,
        .hover = hover,
        .building = picture,
        .tiles = tiles,
        .tileFloor = floor,
        .tileHole = hole,
        .shadowTile = shadow,
        .arrows = arrows,
        .unplacableTweener = root.Add<Tweener>(looping).AddTrack<SpriteRendererColorTweenerTrack>(
            shadow, {.from = RefusalColor.WithAlpha(0.9f),
                     .to = RefusalColor.WithAlpha(0.6f),
                     .duration = 0.8f,
                     .curve = Curve::ThereAndBack()}),
        .newBuildingIntroTweener = root.Add<Tweener>().AddTrack<Height>(
            body, {.from = 160, .to = 0, .duration = 0.35f, .curve = Curve::Overshoot()}),
        .existingBuildingIntroTweener = root.Add<Tweener>().AddTrack<Height>(
            body, {.from = -lift, .to = 0, .duration = 0.2f, .curve = Curve::Overshoot()}),
        .arrowsTweener = arrowsAppear,
        .movingBuildingTweener = root.Add<Tweener>(looping).AddTrack<Height>(
            body, {.from = 0, .to = 6, .duration = 1.4f, .curve = Curve::ThereAndBack()}),
        .placeBuildingTweener = root.Add<Tweener>()
                                    .AddTrack<TransformLocalPositionTweenerTrack>(hover, drop)
                                    .AddTrack<TransformLocalPositionTweenerTrack>(body, drop),
        .flipTweener = root.Add<Tweener>().AddTrack<TransformScaleXTweenerTrack>(
            body, {.from = 1, .to = 0, .duration = 0.24f, .curve = Curve::ThereAndBack()}),
        .placeBuildingParticles = dust,
    });
}

} // namespace Mevo
