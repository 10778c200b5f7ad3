// How the icons and plings look: their templates, by the names of their types, and the level badges.
#pragma once

#include "core/components/asset_collection.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/ui/graphic.h"
#include "world/overlays/overlay.h"

#include <deque>
#include <optional>

namespace Mevo {

/// Where a moving icon's rectangle was in the last moment, in the world.
class SightingTrail final : public UIComponent {
public:
    static constexpr double SeenSeconds = 0.2;

    /// The way from where its middle is now to where it was longest ago, or nothing.
    Vec2 Way() const;

private:
    void OnFrame() override;

    struct Sighting {
        double time;
        Vec2 middle;
    };
    std::deque<Sighting> _sightings;
};

/// Takes the taps on a round icon: on its head, the circle across the top of its rectangle, and, with a trail, along
/// the way its head came in the last moment, where the eye that aims a tap still sees it.
class HeadTapArea final : public Graphic {
public:
    /// How wide the tail is, for the radius of the head.
    static constexpr float TailShare = 0.35f;

    explicit HeadTapArea(const SightingTrail* trail = nullptr) : _trail(trail) {}

    bool Catches(Vec2 point) const override;
    /// With a trail, it catches beyond its rectangle, along a way that changes as time passes.
    std::optional<Rect> HitArea() const override { return _trail != nullptr ? std::nullopt : Graphic::HitArea(); }

private:
    const SightingTrail* _trail;
};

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
    /// Whether the level has a shield of its own, which shows its number.
    bool HasShield(int level) const;

private:
    const Sprite* _defaultSprite;
};

} // namespace Mevo
