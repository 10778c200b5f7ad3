/*
 * Looks up three tile sprites by name for each of four surfaces and hands the table to the asset
 * collection.
 */
#include "world/grid/element_sprites.h"

#include "engine/graphics/pictures/sprite.h"

namespace Mevo {

namespace {

// For "water" the names are tile_floor_water, tile_hole_water and tile_ui_water, in the order of
// the struct's fields.
ElementSprites TilesOf(const std::string& surface) {
    return {Sprites::Find("tile_floor_" + surface), Sprites::Find("tile_hole_" + surface),
            Sprites::Find("tile_ui_" + surface)};
}

} // namespace

ElementSpriteAssetCollection::ElementSpriteAssetCollection()
    : DictionaryAssetCollection({{ElementType::Water, TilesOf("water")},
                                 {ElementType::Shore, TilesOf("shore")},
                                 {ElementType::Beach, TilesOf("beach")},
                                 {ElementType::Land, TilesOf("land")}}) {}

} // namespace Mevo
