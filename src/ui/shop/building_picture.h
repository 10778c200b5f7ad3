// A building standing on a slab of the ground that it needs, as large as fits its box.
#pragma once

#include "engine/scene/component.h"
#include "widgets/theme/place.h"

namespace Mevo {

class BuildingProperties;
class Image;

class BuildingPicture final : public Component {
public:
    /// The place must have a size in points.
    static BuildingPicture& Create(Theme::Parent parent, Theme::Place place);
    explicit BuildingPicture(Vec2 room);

    void Show(const BuildingProperties& props);
    void SetLocked(bool locked);

private:
    Vec2 _room;
    SceneObject& _model;
    Image& _tile;
    Image& _building;
};

} // namespace Mevo
