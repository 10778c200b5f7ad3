// Finds what lies under a point of the screen and delivers the player's input to it. There is one for all scenes.
#pragma once

#include "engine/input/multi_touch_input_module.h"

#include <optional>
#include <vector>

namespace Mevo {

class Physics2DRaycaster;
class TapSurface;

class EventSystem : public Receiver {
public:
    EventSystem();

    static EventSystem& Current();

    /// The frontmost object: screen canvases lie before world canvases, and those before colliders.
    RaycastResult Raycast(Vec2 screenPoint) const;

    /// How far a finger moves before it drags. Until set, seven points (1/72 inch) of the screen.
    int PixelDragThreshold() const;
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

    /// The object that has the keyboard. A press on anything else takes it away.
    SceneObject* Selected() const { return _selected.Get(); }
    void Select(SceneObject* object) { _selected = object; }

    MultiTouchInputModule& InputModule() { return _inputModule; }

    /// Canvases and raycasters enter themselves while they are enabled.
    void Add(TapSurface& canvas) { _canvases.push_back(&canvas); }
    void Remove(TapSurface& canvas) { std::erase(_canvases, &canvas); }
    void Add(Physics2DRaycaster& raycaster) { _raycasters.push_back(&raycaster); }
    void Remove(Physics2DRaycaster& raycaster) { std::erase(_raycasters, &raycaster); }

private:
    std::vector<TapSurface*> _canvases;
    std::vector<Physics2DRaycaster*> _raycasters;
    MultiTouchInputModule _inputModule{*this};
    std::optional<int> _pixelDragThreshold;
    Handle<SceneObject> _selected;
};

} // namespace Mevo
