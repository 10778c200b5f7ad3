// One element of road or path, in the shape that fits its neighbours.
#pragma once

#include "core/components/asset_collection.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/math/color.h"

namespace Mevo {

class GridObjectView;
class GridView;
class Road;
class SpriteRenderer;
struct RoadTile;

// Holds only the variations that RoadSprites lists: 1 for roads and crossings, 2 for paths. Tiles
// with another variation need an entry there.
class RoadAssetCollection final : public ListAssetCollection<const Sprite*, RoadAssetCollection> {
public:
    RoadAssetCollection();
};

class RoadView final : public Component {
public:
    static constexpr Color DemolishTintColor{1, 0, 0, 1};

    static RoadView& Create(SceneObject& parent);
    // Depends on the tile alone, so the asset collection can use it without a view.
    static std::string GetSpriteName(const RoadTile& tile);

    RoadView(SpriteRenderer& renderer, GridObjectView& gridObjectView)
        : _renderer(renderer), _gridObjectView(gridObjectView) {}

    // Spelled Mevo::Road because within this class the plain name means the method below.
    void Init(GridView& gridView, Mevo::Road& road);
    // Valid only after Init, since it dereferences _road.
    Mevo::Road& Road() const { return *_road; }
    void MarkForDemolishing(bool mark);

private:
    void UpdateSprite();

    SpriteRenderer& _renderer;
    GridObjectView& _gridObjectView;
    // Shared, so the road lives at least as long as the view shows it.
    std::shared_ptr<Mevo::Road> _road;
};

} // namespace Mevo
