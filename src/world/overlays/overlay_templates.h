// How the icons and plings look: their templates, by the names of their types, and the level badges.
#pragma once

#include "core/components/asset_collection.h"
#include "engine/graphics/sprite.h"
#include "world/overlays/overlay.h"

namespace Mevo {

class OverlayIcon;
class OverlayPling;

/// World units for each point of the interface of an icon or a pling.
inline constexpr float OverlayScale = 0.85f;

class OverlayIconAssetCollection final
    : public DictionaryAssetCollection<std::string, OverlayTemplate<OverlayIcon>, OverlayIconAssetCollection> {
public:
    OverlayIconAssetCollection();
};

class OverlayPlingAssetCollection final
    : public DictionaryAssetCollection<std::string, OverlayTemplate<OverlayPling>, OverlayPlingAssetCollection> {
public:
    OverlayPlingAssetCollection();
};

class LevelSpriteAssetCollection final : public ListAssetCollection<const Sprite*, LevelSpriteAssetCollection> {
public:
    LevelSpriteAssetCollection();

    const Sprite* GetLevelSprite(int level) const;

private:
    const Sprite* _defaultSprite;
};

} // namespace Mevo
