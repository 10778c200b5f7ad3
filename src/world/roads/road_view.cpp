/*
 * Turns a tile and its four neighbours into the name of a sprite and looks that name up among the
 * sprites collected beforehand. RoadSprites makes its names with the same GetSpriteName, so the
 * list and the lookup agree. After Init, each TileChangedEvent of the road picks the sprite again.
 */
#include "world/roads/road_view.h"

#include "engine/graphics/scene/sprite_renderer.h"
#include "game/roads/road.h"
#include "world/grid/grid_object_view.h"
#include "world/layers.h"

#include <fmt/format.h>

namespace Mevo {

namespace {

// Both flags at once: a tile where a road and a path cross.
constexpr RoadType Crossing = RoadType::Road | RoadType::Path;

std::vector<const Sprite*> RoadSprites() {
    std::vector<const Sprite*> sprites{Sprites::Find("walkwayCrossing01_N_S"), Sprites::Find("walkwayCrossing01_E_W")};
    for (const auto& [type, variation] : {std::pair{RoadType::Road, 1}, {RoadType::Path, 2}}) {
        // Each of the four bits stands for one joined side, in the order of the loop below. For
        // sides = 5, NE and SE are set, which gives "road01_E_S" or "walkway02_E_S". With the two
        // crossings that makes 34 entries.
        for (int sides = 0; sides < 16; ++sides) {
            RoadTile tile{.Center = type, .Variation = variation};
            int bit = 0;
            for (RoadType* side : {&tile.NE, &tile.SW, &tile.SE, &tile.NW})
                if (sides >> bit++ & 1) *side = type;
            sprites.push_back(Sprites::Find(RoadView::GetSpriteName(tile)));
        }
    }
    return sprites;
}

} // namespace

RoadAssetCollection::RoadAssetCollection() : ListAssetCollection(RoadSprites()) {}

RoadView& RoadView::Create(SceneObject& parent) {
    SceneObject& object = parent.CreateChild("Road");
    object.SetLayer(DefaultLayer); // roads stay in sight while the buildings are hidden
    auto& renderer = object.Add<SpriteRenderer>(nullptr, SortingLayers::Roads);
    // The renderer comes first because both other components refer to it. It has no sprite until
    // Init.
    return object.Add<RoadView>(renderer, object.Add<GridObjectView>(&renderer));
}

std::string RoadView::GetSpriteName(const RoadTile& tile) {
    using EnumExtentions::Contains;
    if (tile.Center == Crossing) {
        // One straight line is enough to tell: either the road runs from NW to SE, or the path
        // runs from SW to NE and the road must cross it. Anything else counts as east to west.
        const bool roadRunsNorth = (Contains(tile.NW, RoadType::Road) && Contains(tile.SE, RoadType::Road)) ||
                                   (Contains(tile.SW, RoadType::Path) && Contains(tile.NE, RoadType::Path));
        return fmt::format("walkwayCrossing{:02}{}", tile.Variation, roadRunsNorth ? "_N_S" : "_E_W");
    }

    std::string name = fmt::format("{}{:02}", tile.Center == RoadType::Road ? "road" : "walkway", tile.Variation);
    if (tile.Center != RoadType::Road && tile.Center != RoadType::Path) {
        Log::Warning("Tile type {} does not have a road base name. Using walkway.", tile.Center);
        return name;
    }
    // Contains and not equality, so that a crossing next door joins both a road and a path. The
    // suffixes come in the fixed order N, E, S, W, on which the sprite names rely.
    for (const auto& [neighbour, suffix] :
         {std::pair{tile.NW, "_N"}, {tile.NE, "_E"}, {tile.SE, "_S"}, {tile.SW, "_W"}})
        if (Contains(neighbour, tile.Center)) name += suffix;
    return name;
}

void RoadView::Init(GridView& gridView, Mevo::Road& road) {
    _gridObjectView.Init(gridView, road);
    // Init may come again, even with the same road; without this the view would go on hearing the
    // old one or hear the same one twice.
    if (_road) _road->TileChangedEvent.UnsubscribeAll(this);
    _road = road.shared_from_this();
    road.TileChangedEvent.Subscribe(this, &RoadView::UpdateSprite);
    UpdateSprite();
}

void RoadView::MarkForDemolishing(bool mark) {
    _renderer.SetColor(mark ? DemolishTintColor : Color::White());
}

// A name without a sprite leaves the last picture in place.
void RoadView::UpdateSprite() {
    if (const Sprite* sprite = RoadAssetCollection::Instance()->GetAsset(GetSpriteName(_road->Tile())))
        _renderer.SetSprite(sprite);
}

} // namespace Mevo
