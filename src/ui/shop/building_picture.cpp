/*
 * Draws a building on a square of ground, then scales and centres the two together inside a given
 * room. The public ways to show a building end in the private `Show`, which needs a footprint.
 * Both sprites are placed in the model's own units first, and the rectangle around them then sets
 * the model's scale and position.
 */
#include "ui/shop/building_picture.h"

#include "engine/graphics/pictures/sprite.h"
#include "properties/objects/building_properties.h"
#include "widgets/theme/theme.h"
#include "world/grid/element_sprites.h"

#include <algorithm>

namespace Mevo {

namespace {

/// In grid elements.
constexpr float TileSpriteSide = 2;
// Added to the side as a whole, so 0.15 of an element shows beyond each edge of a square
// footprint.
constexpr float GroundAround = 0.3f;
/// Half a grid element's diamond, in the sprites' units.
constexpr Vec2 HalfElement{50, 25};
/// Beyond this a sprite has too few pixels.
constexpr float LargestScale = 2;
constexpr Color LockedTint{0.92f, 0.94f, 0.98f, 1};

Image& AddPart(SceneObject& model, std::string name) {
    auto& image = model.CreateChild(std::move(name)).Add<Image>(nullptr, ImageType::Fitted);
    image.SetRaycastTarget(false);
    return image;
}

/// Returns the rectangle that its pixels cover.
Rect Stand(Image& image, const Sprite* sprite, Vec2 pivotPosition, float scale) {
    image.SetSprite(sprite);
    if (!sprite) return {};
    // Turns a pivot in the sprite's units into a fraction of its size, so the pivot lands on the
    // given position at any scale.
    image.Frame().SetPivot(sprite->pivot / sprite->size);
    image.Frame().SetSizeDelta(sprite->size * scale);
    image.Frame().SetAnchoredPosition(pivotPosition);
    const Rect bounds = sprite->Bounds();
    return {pivotPosition + bounds.min * scale, pivotPosition + bounds.max * scale};
}

} // namespace

BuildingPicture& BuildingPicture::Create(Theme::Parent parent, Theme::Place place) {
    return Theme::Box(parent, "Picture", place).Add<BuildingPicture>(place.size);
}

BuildingPicture::BuildingPicture(Vec2 room)
    : _room(room),
      _model(Theme::Box(*this, "Model", {.size = {1, 1}})),
      _tile(AddPart(_model, "Tile")),
      _building(AddPart(_model, "Building")) {}

void BuildingPicture::SetRoom(Vec2 room) {
    _room = room;
    RectTransform::Of(Object()).SetSizeDelta(room);
}

void BuildingPicture::Show(const BuildingProperties& props) {
    Show(Sprites::Find(props.BuildingName()), props.SurfaceType(), props.BuildingSize());
}

void BuildingPicture::Show(const Sprite* sprite, ElementType surface) {
    const Rect bounds = sprite ? sprite->Bounds() : Rect();
    // Estimates the footprint from how far the sprite reaches to either side of its pivot: 98 to
    // the left and 152 to the right give 2 and 3 elements. A missing sprite counts as 1 by 1.
    const auto elements = [](float reach) { return std::max(1, int(std::lround(reach / HalfElement.x))); };
    Show(sprite, surface, {elements(-bounds.min.x), elements(bounds.max.x)});
}

void BuildingPicture::Show(const Sprite* sprite, ElementType surface, GridSize size) {
    // The ground is square, so the longer side counts: 2 by 3 elements give 3.3.
    const float side = float(std::max(size.U, size.V)) + GroundAround;
    // For U 2 and V 3 the centre is (25, 62.5) from the building's front corner. The tile's corner
    // lies 25 * 3.3 = 82.5 below it, at (25, -20).
    const Vec2 footprintCentre = HalfElement * Vec2(size.V - size.U, size.U + size.V) / 2.0f;
    const Vec2 tileCorner = footprintCentre - Vec2(0, HalfElement.y * side);

    const Rect tile = Stand(_tile, ElementSpriteAssetCollection::Instance()->GetAsset(surface).TileUISprite, tileCorner,
                            side / TileSpriteSide);
    const Rect building = Stand(_building, sprite, {}, 1);
    const Rect whole{glm::min(tile.min, building.min), glm::max(tile.max, building.max)};
    // The lower bound of 1 prevents a division by zero when neither sprite exists.
    const Vec2 fit = _room / glm::max(whole.Size(), Vec2(1));
    // The tighter direction wins: 200 by 300 in a room of 184 by 182 gives 0.92 and 0.61, so 0.61
    // is used.
    const float scale = std::min({fit.x, fit.y, LargestScale});
    _model.SetLocalScale(scale);
    // Moves the middle of the combined rectangle to the anchor. The offset is scaled too, as it
    // applies outside the model.
    RectTransform::Of(_model).SetAnchoredPosition(-(whole.min + whole.max) / 2.0f * scale);
}

void BuildingPicture::SetLocked(bool locked) {
    for (Image* image : {&_tile, &_building}) {
        image->SetGrey(locked);
        image->SetColor(locked ? LockedTint : Theme::White);
    }
}

} // namespace Mevo
