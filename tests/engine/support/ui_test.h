// A running engine with an unscaled 1280 by 720 screen canvas, and a player in front of it.
#pragma once

#include "engine/support/engine_test.h"
#include "engine/support/player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <string>

namespace Mevo {

class UITest : public EngineTest {
protected:
    /// A rectangle that catches taps, measured from its parent's bottom left corner, drawn by a `Drawn`.
    template <class Drawn = Graphic>
    static SceneObject& Area(SceneObject& parent, std::string name, Vec2 corner, Vec2 size) {
        SceneObject& object = parent.CreateChild(std::move(name));
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchors({0, 0});
        rect.SetOffsets(corner, corner + size);
        object.Add<Drawn>();
        return object;
    }

    Canvas& canvas = SceneObject::Create("Canvas").Add<Canvas>();
    SceneObject& screen = canvas.Object();
    Player player{*this};
};

} // namespace Mevo
