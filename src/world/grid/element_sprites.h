// The tiles that stand for each surface: under a lifted building, and under its picture in the interface.
#pragma once

#include "core/components/asset_collection.h"
#include "values/element_type.h"

namespace Mevo {

struct Sprite;

struct ElementSprites {
    const Sprite* TileFloorSprite = nullptr;
    const Sprite* TileHoleSprite = nullptr;
    const Sprite* TileUISprite = nullptr;
};

class ElementSpriteAssetCollection final
    : public DictionaryAssetCollection<ElementType, ElementSprites, ElementSpriteAssetCollection> {
public:
    ElementSpriteAssetCollection();
};

} // namespace Mevo
