// A building standing on a slab of the ground that it needs, as large as fits its box.
#pragma once

#include "engine/scene/component.h"
#include "values/element_type.h"
#include "values/grid.h"
#include "widgets/theme/place.h"

namespace Mevo {

class BuildingProperties;
class Image;
struct Sprite;

class BuildingPicture final : public Component {
public:
    /// The place must have a size in points.
    static BuildingPicture& Create(Theme::Parent parent, Theme::Place place);
    explicit BuildingPicture(Vec2 room);

    /// Takes effect with the next `Show`.
    void SetRoom(Vec2 room);
    void Show(const BuildingProperties& props);
    /// For any sprite that stands on the front corner of its footprint.
    void Show(const Sprite* sprite, ElementType surface);
    void SetLocked(bool locked);

private:
    void Show(const Sprite* sprite, ElementType surface, GridSize size);

    Vec2 _room;
    SceneObject& _model;
    Image& _tile;
    Image& _building;
};

} // namespace Mevo
